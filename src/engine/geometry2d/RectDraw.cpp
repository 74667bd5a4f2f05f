/*
 * Draws rectangles as fills, vertical gradients, frames and soft shadows by handing float edges
 * and colours to the 2D renderer. The renderer is fetched anew for each submission, and nothing is
 * drawn when the pointer is null. Single-colour frames are filtered first and then pass through
 * the shaded overload, which submits unchecked. Integer rectangles submit their own fills and use
 * a temporary RectF for the rest. Each draw method returns the rectangle it was called on, so
 * calls can be chained.
 */
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/detail/DrawArguments.hpp"
#include "engine/geometry2d/detail/ShapeRenderer.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk
{
	namespace
	{
		void DrawFilled(const FloatRect& rect, const ColorF& color)
		{
			if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
			{
				renderer->addRect(rect, color.toFloat4());
			}
		}

		void DrawGradient(const FloatRect& rect, const ColorF& topColor, const ColorF& bottomColor)
		{
			if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
			{
				const Float4 top = topColor.toFloat4();
				const Float4 bottom = bottomColor.toFloat4();
				// Corner colours go in the order tl, tr, br, bl, so the first two belong to the
				// top edge.
				renderer->addRect(rect, { top, top, bottom, bottom });
			}
		}
	}

	const RectF& RectF::draw(const ColorF& color) const
	{
		DrawFilled(asFloatRect(), color);
		return *this;
	}

	const RectF& RectF::draw(const ColorF& topColor, const ColorF& bottomColor) const
	{
		DrawGradient(asFloatRect(), topColor, bottomColor);
		return *this;
	}

	const RectF& RectF::drawFrame(const double thickness, const ColorF& color) const
	{
		return drawFrame((thickness * 0.5), (thickness * 0.5), color);
	}

	const RectF& RectF::drawFrame(const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		// These tests must come first, because the shaded overload called below accepts any size
		// or thickness.
		if ((w <= 0.0) || (h <= 0.0) || (innerThickness < 0.0) || (outerThickness < 0.0) ||
			((innerThickness == 0.0) && (outerThickness == 0.0)))
		{
			return *this;
		}

		// An inner band that reaches the middle leaves no hole: the grown rectangle is filled instead.
		if ((innerThickness >= (w * 0.5)) || (innerThickness >= (h * 0.5)))
		{
			// For w = 100, h = 20 and an inner thickness of 10, the hole's top and bottom would
			// meet at y + 10, so one fill grown by the outer thickness covers everything.
			DrawFilled(stretched(outerThickness).asFloatRect(), color);
			return *this;
		}

		return drawFrame(innerThickness, outerThickness, color, color);
	}

	const RectF& RectF::drawFrame(const double thickness, const ColorF& innerColor, const ColorF& outerColor) const
	{
		return drawFrame((thickness / 2), (thickness / 2), innerColor, outerColor);
	}

	const RectF& RectF::drawFrame(const double innerThickness, const double outerThickness, const ColorF& innerColor,
		const ColorF& outerColor) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			// The rectangle passed is the edge of the hole, and the thickness is measured outwards
			// from it. With x = 10, w = 100, inner 2 and outer 3, the hole runs from 12 to 108 and
			// the 5 wide band ends at 7 and 113.
			renderer->addRectFrame(detail::ToFloatRect((x + innerThickness), (y + innerThickness),
									   ((x + w) - innerThickness), ((y + h) - innerThickness)),
				static_cast<float>(innerThickness + outerThickness), innerColor.toFloat4(), outerColor.toFloat4());
		}

		return *this;
	}

	const RectF& RectF::drawShadow(
		const Vec2& offset, const double blurRadius, const double spread, const ColorF& color, const bool fill) const
	{
		if (blurRadius < 0.0)
		{
			return *this;
		}

		const RectF shadow{ ((x + offset.x) - spread), ((y + offset.y) - spread), (w + (2 * spread)),
			(h + (2 * spread)) };
		// The blur is capped at the shadow's shorter side after spreading: a 100 by 20 rectangle
		// with spread 5 gives 110 by 30, so a blur of 50 becomes 30.
		const double blur = detail::Min(detail::Min(shadow.w, shadow.h), blurRadius);

		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			renderer->addRectShadow(shadow.asFloatRect(), static_cast<float>(blur), color.toFloat4(), fill);
		}

		return *this;
	}

	// The integer rectangle sums its right and bottom edges in int32 for the fills; its frames and shadows are
	// formed in double from the exact fields, which is what the RectF forms do.

	const Rect& Rect::draw(const ColorF& color) const
	{
		DrawFilled(asFloatRect(), color);
		return *this;
	}

	const Rect& Rect::draw(const ColorF& topColor, const ColorF& bottomColor) const
	{
		DrawGradient(asFloatRect(), topColor, bottomColor);
		return *this;
	}

	const Rect& Rect::drawFrame(const double thickness, const ColorF& color) const
	{
		// The reference returned by the temporary RectF dies with this statement, so the integer
		// rectangle itself is returned instead.
		RectF{ *this }.drawFrame(thickness, color);
		return *this;
	}

	const Rect& Rect::drawFrame(const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		RectF{ *this }.drawFrame(innerThickness, outerThickness, color);
		return *this;
	}

	const Rect& Rect::drawFrame(const double thickness, const ColorF& innerColor, const ColorF& outerColor) const
	{
		RectF{ *this }.drawFrame(thickness, innerColor, outerColor);
		return *this;
	}

	const Rect& Rect::drawFrame(const double innerThickness, const double outerThickness, const ColorF& innerColor,
		const ColorF& outerColor) const
	{
		RectF{ *this }.drawFrame(innerThickness, outerThickness, innerColor, outerColor);
		return *this;
	}

	const Rect& Rect::drawShadow(
		const Vec2& offset, const double blurRadius, const double spread, const ColorF& color, const bool fill) const
	{
		RectF{ *this }.drawShadow(offset, blurRadius, spread, color, fill);
		return *this;
	}
}
