/*
 * Draws a circle as a disc, ring, pie, arc or shadow by handing float values to the 2D renderer.
 * The one-colour overloads repeat their colour as inner and outer, and the arc overloads without a
 * style add LineStyle::Default, so each family ends in one overload that does the work. That
 * overload asks detail::ShapeRenderer() for the renderer on every call and draws nothing when it
 * gets null. Each method returns the circle itself, drawn or not, so calls can be chained.
 */
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/detail/ShapeRenderer.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk
{
	const Circle& Circle::draw(const ColorF& color) const
	{
		return draw(color, color);
	}

	const Circle& Circle::draw(const ColorF& innerColor, const ColorF& outerColor) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			// The geometry stays in double up to this call and is narrowed to float only here.
			renderer->addCircle(Float2{ center }, static_cast<float>(r), innerColor.toFloat4(), outerColor.toFloat4());
		}

		return *this;
	}

	const Circle& Circle::drawFrame(const double thickness, const ColorF& color) const
	{
		return drawFrame(thickness, color, color);
	}

	const Circle& Circle::drawFrame(const double thickness, const ColorF& innerColor, const ColorF& outerColor) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			// The radius handed over is the inner edge, half the thickness inside r, so the ring
			// straddles the rim. With r 10 and thickness 4 the call gets radius 8 and width 4,
			// which covers 8 to 12.
			renderer->addCircleFrame(Float2{ center }, static_cast<float>(r - (thickness * 0.5)),
				static_cast<float>(thickness), innerColor.toFloat4(), outerColor.toFloat4());
		}

		return *this;
	}

	const Circle& Circle::drawFrame(const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		return drawFrame(innerThickness, outerThickness, color, color);
	}

	const Circle& Circle::drawFrame(const double innerThickness, const double outerThickness, const ColorF& innerColor,
		const ColorF& outerColor) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			// The two thicknesses are measured from the rim, one inwards and one outwards. With r
			// 10, inner 3 and outer 2 the call gets radius 7 and width 5. Nothing is clamped, so
			// an innerThickness above r passes a negative radius on.
			renderer->addCircleFrame(Float2{ center }, static_cast<float>(r - innerThickness),
				static_cast<float>(innerThickness + outerThickness), innerColor.toFloat4(), outerColor.toFloat4());
		}

		return *this;
	}

	const Circle& Circle::drawPie(const double startAngle, const double angle, const ColorF& color) const
	{
		return drawPie(startAngle, angle, color, color);
	}

	const Circle& Circle::drawPie(
		const double startAngle, const double angle, const ColorF& innerColor, const ColorF& outerColor) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			// Both angles go on as given, neither wrapped nor clamped here; the second is passed
			// as an extent beside the start, not as an end angle.
			renderer->addCirclePie(Float2{ center }, static_cast<float>(r), static_cast<float>(startAngle),
				static_cast<float>(angle), innerColor.toFloat4(), outerColor.toFloat4());
		}

		return *this;
	}

	const Circle& Circle::drawArc(const double startAngle, const double angle, const double innerThickness,
		const double outerThickness, const ColorF& color) const
	{
		return drawArc(LineStyle::Default, startAngle, angle, innerThickness, outerThickness, color, color);
	}

	const Circle& Circle::drawArc(const double startAngle, const double angle, const double innerThickness,
		const double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const
	{
		return drawArc(LineStyle::Default, startAngle, angle, innerThickness, outerThickness, innerColor, outerColor);
	}

	const Circle& Circle::drawArc(const LineStyle& style, const double startAngle, const double angle,
		const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		return drawArc(style, startAngle, angle, innerThickness, outerThickness, color, color);
	}

	const Circle& Circle::drawArc(const LineStyle& style, const double startAngle, const double angle,
		const double innerThickness, const double outerThickness, const ColorF& innerColor,
		const ColorF& outerColor) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			// Uses the same inner radius and total width as the two-thickness drawFrame, so an arc
			// and a frame with equal thicknesses line up.
			renderer->addCircleArc(style, Float2{ center }, static_cast<float>(r - innerThickness),
				static_cast<float>(startAngle), static_cast<float>(angle),
				static_cast<float>(innerThickness + outerThickness), innerColor.toFloat4(), outerColor.toFloat4());
		}

		return *this;
	}

	const Circle& Circle::drawShadow(
		const Vec2& offset, const double blurRadius, const double spread, const ColorF& color) const
	{
		IVelkorRenderer2D* renderer = detail::ShapeRenderer();

		// A negative blur draws nothing, and the null test has to come before the two renderer
		// calls below, which have no check of their own.
		if ((blurRadius < 0.0) || (renderer == nullptr))
		{
			return *this;
		}

		// The spread is added to the radius, so a negative one shrinks the shadow; the circle
		// itself is left unchanged.
		const Circle shadow{ (x + offset.x), (y + offset.y), (r + spread) };

		// The test is strict: with r 10 and spread 2 the shadow's diameter is 24, so a blur of 23
		// is drawn as a circle shadow and a blur of 24 takes the textured square below.
		if (blurRadius < (2 * shadow.r))
		{
			renderer->addCircleShadow(shadow, static_cast<float>(blurRadius), color.toFloat4());
			return *this;
		}

		// A blur as wide as the disc: the whole blurred box is the shadow, laid over a square around it.
		const double half = ((blurRadius + (2 * shadow.r)) * 0.5);
		// Corners run top left, top right, bottom right, bottom left. For blur 24 and shadow
		// radius 12, half is 24 and the square is 48 wide, the diameter plus half the blur on
		// either side.
		const Quad square{ (shadow.x - half), (shadow.y - half), (shadow.x + half), (shadow.y - half),
			(shadow.x + half), (shadow.y + half), (shadow.x - half), (shadow.y + half) };
		renderer->addTexturedQuad(renderer->getBoxShadowTexture(), square.asFloatQuad(),
			FloatRect{ 0.0f, 0.0f, 1.0f, 1.0f }, color.toFloat4());
		return *this;
	}
}
