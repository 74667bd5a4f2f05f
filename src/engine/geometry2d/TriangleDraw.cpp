/*
 * Sends a triangle to the 2D renderer, filled or as an outline. The fills narrow the corners to
 * Float2 and draw nothing when detail::ShapeRenderer() returns null, while both frames go through
 * DrawOutline to the shared line-string drawing. Each member returns the triangle itself, so calls
 * can be chained.
 */
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/detail/ShapeRenderer.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk
{
	namespace
	{
		// The final true closes the string, so p0 is not repeated as a fourth point.
		void DrawOutline(
			const Triangle& triangle, const double thickness, const bool keepSharpCorners, const ColorF& color)
		{
			const Vec2 points[3] = { triangle.p0, triangle.p1, triangle.p2 };
			detail::DrawLineString(LineStyle::Default, points, 3, thickness, keepSharpCorners, color, true);
		}
	}

	const Triangle& Triangle::draw(const ColorF& color) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			renderer->addTriangle({ Float2{ p0 }, Float2{ p1 }, Float2{ p2 } }, color.toFloat4());
		}

		return *this;
	}

	const Triangle& Triangle::draw(const ColorF& color0, const ColorF& color1, const ColorF& color2) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			renderer->addTriangle({ Float2{ p0 }, Float2{ p1 }, Float2{ p2 } },
				{ color0.toFloat4(), color1.toFloat4(), color2.toFloat4() });
		}

		return *this;
	}

	const Triangle& Triangle::drawFrame(const double thickness, const ColorF& color) const
	{
		DrawOutline(*this, thickness, false, color);
		return *this;
	}

	// Inner 1 and outer 3 move the edges out by 1 and draw 4 thick, covering 1 inwards to 3
	// outwards.
	const Triangle& Triangle::drawFrame(
		const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		// The outline is centred on the edges, so the band is moved out by half the difference.
		DrawOutline(stretched((outerThickness - innerThickness) * 0.5), (innerThickness + outerThickness),
			(outerThickness == 0.0), color);
		return *this;
	}
}
