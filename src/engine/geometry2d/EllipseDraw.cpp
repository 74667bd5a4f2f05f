/*
 * Hands filled and framed ellipses to the 2D renderer in single precision, the shorter overloads
 * forwarding to the fuller ones; without a renderer nothing is drawn and the ellipse is still
 * returned for chaining.
 */
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/detail/ShapeRenderer.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk
{
	const Ellipse& Ellipse::draw(const ColorF& color) const
	{
		return draw(color, color);
	}

	const Ellipse& Ellipse::draw(const ColorF& innerColor, const ColorF& outerColor) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			renderer->addEllipse(Float2{ center }, static_cast<float>(a), static_cast<float>(b), innerColor.toFloat4(),
				outerColor.toFloat4());
		}

		return *this;
	}

	const Ellipse& Ellipse::drawFrame(const double thickness, const ColorF& color) const
	{
		return drawFrame((thickness * 0.5), (thickness * 0.5), color);
	}

	const Ellipse& Ellipse::drawFrame(
		const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			const Float4 c = color.toFloat4();
			// The axes shrink by the inner part, and the width is both parts together: a = 50, b =
			// 30 with parts 2 and 2 pass 48, 28 and 4.
			renderer->addEllipseFrame(Float2{ center }, static_cast<float>(a - innerThickness),
				static_cast<float>(b - innerThickness), static_cast<float>(innerThickness + outerThickness), c, c);
		}

		return *this;
	}
}
