#pragma once
#include "engine/geometry2d/Vector2D.hpp"

namespace Tarnwick
{
	/// A dark dial with an arrow turned to a direction whose length, and past half the maximum the number of
	/// bars behind it, shows a strength.
	struct ArrowGauge
	{
		bool enabled = true;
		/// Top-left corner.
		vlk::Vec2 position{ 0.0, 0.0 };
		vlk::Vec2 size{ 100.0, 100.0 };
		double maxValue = 20.0;

		/// Stores position and size and draws; angle in radians, 0 pointing up the screen. A non-finite angle or
		/// value draws the dial only.
		void DrawArrowGauge(const vlk::Vec2& position, const vlk::Vec2& size, double angle, double value);

		/// No single frame needs more; keeps a huge value from becoming a huge loop.
		static constexpr double MaxBars = 1000.0;
	};
}
