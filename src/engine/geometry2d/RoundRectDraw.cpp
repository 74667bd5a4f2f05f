/*
 * Draws the rounded rectangle, its frame and its shadow by passing adjusted geometry to the 2D
 * renderer. When ShapeRenderer gives a null pointer, these methods submit nothing themselves. The
 * frame and shadow methods work out their radii first and hand square-cornered cases to RectF.
 * Each method returns the shape itself, so calls can be chained.
 */
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/detail/DrawArguments.hpp"
#include "engine/geometry2d/detail/ShapeRenderer.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk
{
	const RoundRect& RoundRect::draw(const ColorF& color) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			renderer->addRoundRect(rect.asFloatRect(), static_cast<float>(w), static_cast<float>(h),
				static_cast<float>(r), color.toFloat4());
		}

		return *this;
	}

	const RoundRect& RoundRect::drawFrame(const double thickness, const ColorF& color) const
	{
		// Half the thickness goes to each side of the outline: 4 means 2 inwards and 2 outwards.
		// The other overload rejects zero and negative values.
		return drawFrame((thickness * 0.5), (thickness * 0.5), color);
	}

	const RoundRect& RoundRect::drawFrame(
		const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		if ((w <= 0.0) || (h <= 0.0) || (innerThickness < 0.0) || (outerThickness < 0.0) ||
			((innerThickness == 0.0) && (outerThickness == 0.0)))
		{
			return *this;
		}

		if (r <= 0.0)
		{
			rect.drawFrame(innerThickness, outerThickness, color);
			return *this;
		}

		const RectF outerRect = rect.stretched(outerThickness);
		// Adding the thickness to the radius keeps the arc centres in place, so the band has an
		// even width round the corners. A 100 x 60 shape with r = 10 and 4 on both sides gives an
		// outer 108 x 68 with radius 14 and an inner 92 x 52 with radius 6.
		const RoundRect outer{ outerRect,
			detail::Min((detail::Min(outerRect.w, outerRect.h) * 0.5), (r + outerThickness)) };
		const RectF innerRect = rect.stretched(-innerThickness);

		if ((innerRect.w > 0.0) && (innerRect.h > 0.0))
		{
			const double half = (detail::Min(innerRect.w, innerRect.h) * 0.5);
			const double shrunk = (r - innerThickness);
			// An inner thickness beyond r would make the radius negative, so the inner edge gets
			// square corners: r = 3 less 5 becomes 0.
			const double innerRadius = ((shrunk > half) ? half : ((shrunk < 0.0) ? 0.0 : shrunk));

			if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
			{
				renderer->addRoundRectFrame(outer, RoundRect{ innerRect, innerRadius }, color.toFloat4());
			}

			return *this;
		}

		// The band would close: the grown rounded rectangle is filled.
		outer.draw(color);
		return *this;
	}

	const RoundRect& RoundRect::drawShadow(
		const Vec2& offset, const double blurRadius, const double spread, const ColorF& color, const bool fill) const
	{
		if (blurRadius < 0.0)
		{
			return *this;
		}

		if (r == 0.0)
		{
			rect.drawShadow(offset, blurRadius, spread, color, fill);
			return *this;
		}

		const RectF shadowRect{ ((offset.x + x) - spread), ((offset.y + y) - spread), (w + (2 * spread)),
			(h + (2 * spread)) };
		// The radius grows with the spread, up to half the shorter side. An 80 x 40 shape with r =
		// 8 and spread 10 casts a 100 x 60 shadow with radius 18.
		const RoundRect shadow{ shadowRect,
			detail::Min((detail::Min(shadowRect.w, shadowRect.h) * 0.5), (r + spread)) };
		// The blur is limited to the shadow's shorter side, so 90 on a 100 x 60 shadow becomes 60.
		const double blur = detail::Min(detail::Min(shadowRect.w, shadowRect.h), blurRadius);

		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			renderer->addRoundRectShadow(shadow, static_cast<float>(blur), color.toFloat4(), fill);
		}

		return *this;
	}
}
