/*
 * Draws a quad filled or as a frame. Fills pass the float corners and one or four colours to the
 * 2D renderer, while frames become a closed line through the corners. The calls return the quad
 * itself, so they can be chained.
 */
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/detail/ShapeRenderer.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk
{
	namespace
	{
		void DrawOutline(const Quad& quad, const double thickness, const bool keepSharpCorners, const ColorF& color)
		{
			const Vec2 points[4] = { quad.p0, quad.p1, quad.p2, quad.p3 };
			detail::DrawLineString(LineStyle::Default, points, 4, thickness, keepSharpCorners, color, true);
		}
	}

	const Quad& Quad::draw(const ColorF& color) const
	{
		// Without a renderer nothing is drawn, and the quad is still returned.
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			renderer->addQuad(asFloatQuad(), color.toFloat4());
		}

		return *this;
	}

	const Quad& Quad::draw(const ColorF& color0, const ColorF& color1, const ColorF& color2, const ColorF& color3) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			renderer->addQuad(
				asFloatQuad(), { color0.toFloat4(), color1.toFloat4(), color2.toFloat4(), color3.toFloat4() });
		}

		return *this;
	}

	const Quad& Quad::drawFrame(const double thickness, const ColorF& color) const
	{
		DrawOutline(*this, thickness, false, color);
		return *this;
	}

	// With inner 2 and outer 6 the sides move out by 2 and the line is 8 thick, reaching 2 - 4 =
	// -2 inwards and 2 + 4 = 6 outwards.
	const Quad& Quad::drawFrame(const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		// The outline is centred on the sides, so the band is moved out by half the difference.
		DrawOutline(stretched((outerThickness - innerThickness) * 0.5), (innerThickness + outerThickness),
			(outerThickness == 0.0), color);
		return *this;
	}
}
