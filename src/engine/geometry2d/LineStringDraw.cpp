/*
 * Sends a line string to the 2D renderer as one addLineString call, open or closed. The short
 * overloads fill in the default style and, where none is given, a thickness of 1, then pass on to
 * the overload that takes a style. Each of them returns the line string itself, so calls can be
 * chained.
 */
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/detail/ShapeRenderer.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk
{
	namespace detail
	{
		void DrawLineString(const LineStyle& style, const Vec2* points, const size_t count, const double thickness,
			const bool keepSharpCorners, const ColorF& color, const bool closed)
		{
			// With no renderer the call draws nothing and reports no error.
			if (IVelkorRenderer2D* renderer = ShapeRenderer())
			{
				renderer->addLineString(style, points, count, none, static_cast<float>(thickness), keepSharpCorners,
					color.toFloat4(), closed);
			}
		}
	}

	const LineString& LineString::draw(const ColorF& color) const
	{
		return draw(LineStyle::Default, 1.0, color);
	}

	const LineString& LineString::draw(const double thickness, const ColorF& color) const
	{
		return draw(LineStyle::Default, thickness, color);
	}

	const LineString& LineString::draw(const LineStyle& style, const double thickness, const ColorF& color) const
	{
		// An open line goes out with whatever count it has, even 0 or 1.
		detail::DrawLineString(style, data(), size(), thickness, false, color, false);
		return *this;
	}

	const LineString& LineString::drawClosed(const ColorF& color) const
	{
		return drawClosed(LineStyle::Default, 1.0, color);
	}

	const LineString& LineString::drawClosed(const double thickness, const ColorF& color) const
	{
		return drawClosed(LineStyle::Default, thickness, color);
	}

	const LineString& LineString::drawClosed(const LineStyle& style, const double thickness, const ColorF& color) const
	{
		// back() and front() below need at least one point, and a single point has no side to
		// close.
		if (size() < 2)
		{
			return *this;
		}

		// The ring closes itself: a last point that repeats the first would make a zero-length closing side.
		const size_t count = ((back() == front()) ? (size() - 1) : size());
		// Points A B C A go out with a count of 3, and two equal points with a count of 1.
		detail::DrawLineString(style, data(), count, thickness, false, color, true);
		return *this;
	}
}
