/*
 * Sends segments to the 2D renderer and builds arrows from them. The plain overloads fill in the
 * default style, a thickness of 1 or a repeated colour and end in the one overload that calls
 * addLine. Arrows take another route: Shape2D builds a shape from the two ends, and that shape
 * draws itself.
 */
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/geometry2d/detail/ShapeRenderer.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk
{
	const Line& Line::draw(const ColorF& color) const
	{
		return draw(LineStyle::Default, 1.0, color, color);
	}

	const Line& Line::draw(const ColorF& colorBegin, const ColorF& colorEnd) const
	{
		return draw(LineStyle::Default, 1.0, colorBegin, colorEnd);
	}

	const Line& Line::draw(const double thickness, const ColorF& color) const
	{
		return draw(LineStyle::Default, thickness, color, color);
	}

	const Line& Line::draw(const double thickness, const ColorF& colorBegin, const ColorF& colorEnd) const
	{
		return draw(LineStyle::Default, thickness, colorBegin, colorEnd);
	}

	const Line& Line::draw(const LineStyle& style, const double thickness, const ColorF& color) const
	{
		return draw(style, thickness, color, color);
	}

	const Line& Line::draw(
		const LineStyle& style, const double thickness, const ColorF& colorBegin, const ColorF& colorEnd) const
	{
		// With no renderer the call does nothing, yet still returns the line for chaining.
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			// Coordinates and thickness are narrowed from double to float here; the first colour
			// belongs to begin, the second to end.
			renderer->addLine(style, Float2{ begin }, Float2{ end }, static_cast<float>(thickness),
				{ colorBegin.toFloat4(), colorEnd.toFloat4() });
		}

		return *this;
	}

	const Line& Line::drawArrow(const double width, const Vec2& headSize, const ColorF& color) const
	{
		Shape2D::Arrow(begin, end, width, headSize).draw(color);
		return *this;
	}

	const Line& Line::drawDoubleHeadedArrow(const double width, const Vec2& headSize, const ColorF& color) const
	{
		Shape2D::DoubleHeadedArrow(begin, end, width, headSize).draw(color);
		return *this;
	}
}
