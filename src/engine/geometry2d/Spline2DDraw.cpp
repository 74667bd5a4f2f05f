/*
 * Draws a spline as a polyline. The shorter overloads fill in the default style, and the first
 * also a thickness of 1, before calling the full one, which samples the curve and draws it closed
 * or open.
 */
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Spline2D.hpp"

namespace vlk
{
	const Spline2D& Spline2D::draw(const ColorF& color, const int32 quality) const
	{
		return draw(LineStyle::Default, 1.0, color, quality);
	}

	const Spline2D& Spline2D::draw(const double thickness, const ColorF& color, const int32 quality) const
	{
		return draw(LineStyle::Default, thickness, color, quality);
	}

	const Spline2D& Spline2D::draw(
		const LineStyle& style, const double thickness, const ColorF& color, const int32 quality) const
	{
		if (isEmpty())
		{
			return *this;
		}

		// A ring of 3 pieces at quality 24 gives 73 points here, and 72 once the repeat is
		// dropped.
		LineString points = asLineString(quality);

		if (isRing())
		{
			// The ring's repeated first point would make a zero-length closing side.
			points.pop_back();
			points.drawClosed(style, thickness, color);
		}
		else
		{
			points.draw(style, thickness, color);
		}

		return *this;
	}
}
