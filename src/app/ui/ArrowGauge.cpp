/*
 * Draws the dial first, then an arrow whose shape depends on the share of maxValue. Below half,
 * the arrow grows in length and width; from half on, its tip and width stay fixed while its tail
 * shortens to make room for bars.
 */
#include "app/ui/ArrowGauge.hpp"
#include <algorithm>
#include <cmath>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/2d/Transformer2D.hpp"

namespace Tarnwick
{
	void ArrowGauge::DrawArrowGauge(const vlk::Vec2& p, const vlk::Vec2& s, const double angle, const double value)
	{
		position = p;
		size = s;
		const vlk::Vec2 c = p + s / 2.0;
		const double r = s.x / 2.0;
		const double o = enabled ? 1.0 : 0.3;
		vlk::Circle{ c, r }.draw(vlk::ColorF{ 0.0, 0.0, 0.0, o });

		// No wind gives a NaN angle: nothing of it may reach a matrix or a vertex.
		const double ratio = value / maxValue;
		// A maxValue of zero also ends here through the ratio, and so does a value of zero or
		// less.
		if (!std::isfinite(angle) || !std::isfinite(ratio) || !(ratio > 0.0))
		{
			return;
		}
		double length = 0.0;
		double width = 20.0;
		double tip = 0.8 * r;
		double bars = 0.0;
		if (ratio < 0.5)
		{
			const double k = std::min(1.0, 2.0 * ratio);
			length = k * 0.8 * r;
			width = 20.0 * k;
			tip = length;
		}
		else
		{
			// One bar per further tenth: 17 of 20 gives a ratio of 0.85, so 3 bars and a tail of
			// 0.32 r.
			bars = std::min(MaxBars, std::floor((ratio - 0.5) / 0.1));
			length = 0.8 * r * (1.0 - 0.2 * bars);
		}

		// Everything below is laid out pointing up and turned about the dial's centre.
		const vlk::Transformer2D rotation{ vlk::Mat3x2::Rotate(float(angle), vlk::Float2{ float(c.x), float(c.y) }),
			vlk::TransformCursor::No };
		const vlk::ColorF white{ 1.0, 1.0, 1.0, o };
		vlk::Triangle{
			vlk::Vec2{ c.x, c.y - tip }, vlk::Vec2{ c.x - width / 2.0, c.y + length },
			vlk::Vec2{ c.x + width / 2.0, c.y + length }
		}.draw(white);
		const int count = int(bars);
		for (int i = 0; i < count; ++i)
		{
			// Bars stack inwards from 0.8 r in steps of 0.16 r, exactly what each one takes off
			// the tail, so they never touch the arrow.
			const double bottom = c.y + 0.8 * r - 0.16 * r * i;
			vlk::RectF{ c.x - width / 2.0, bottom - 0.1 * r, width, 0.1 * r }.draw(white);
		}
	}
}
