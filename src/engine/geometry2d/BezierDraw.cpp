/*
 * Strokes a curve by sampling it into a line string over the parameters 0 to 1 and drawing that.
 * The shorter overloads fill in the default style and, if needed, a thickness of 1.0, then end in
 * the overload that takes a style, so a change there reaches them all.
 */
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/LineStyle.hpp"

namespace vlk
{
	const Bezier2& Bezier2::draw(const ColorF& color, const int32 quality) const
	{
		return draw(LineStyle::Default, 1.0, color, quality);
	}

	const Bezier2& Bezier2::draw(const double thickness, const ColorF& color, const int32 quality) const
	{
		return draw(LineStyle::Default, thickness, color, quality);
	}

	const Bezier2& Bezier2::draw(
		const LineStyle& style, const double thickness, const ColorF& color, const int32 quality) const
	{
		getLineString(0.0, 1.0, quality).draw(style, thickness, color);
		// Returning the curve itself lets calls be chained; the sampled line string is a temporary
		// and is gone by now.
		return *this;
	}

	const Bezier3& Bezier3::draw(const ColorF& color, const int32 quality) const
	{
		return draw(LineStyle::Default, 1.0, color, quality);
	}

	const Bezier3& Bezier3::draw(const double thickness, const ColorF& color, const int32 quality) const
	{
		return draw(LineStyle::Default, thickness, color, quality);
	}

	const Bezier3& Bezier3::draw(
		const LineStyle& style, const double thickness, const ColorF& color, const int32 quality) const
	{
		getLineString(0.0, 1.0, quality).draw(style, thickness, color);
		return *this;
	}
}
