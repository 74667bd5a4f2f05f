#pragma once

// The easing curves: eleven EaseIn shapes, each mirrored as EaseOut(t) = 1 - EaseIn(1 - t) and joined as EaseInOut:
// EaseIn(2t) / 2 below t = 0.5, (1 - EaseIn(1 - (2t - 1))) / 2 + 1/2 from 0.5 on (the split is strict). No curve
// clamps t: outside [0, 1] the formulas are evaluated as they stand.
namespace vlk
{
	/// t.
	[[nodiscard]] double EaseInLinear(double t) noexcept;
	/// 1 - cos(t * pi / 2).
	[[nodiscard]] double EaseInSine(double t) noexcept;
	/// t^2.
	[[nodiscard]] double EaseInQuad(double t) noexcept;
	/// t^3.
	[[nodiscard]] double EaseInCubic(double t) noexcept;
	/// t^4.
	[[nodiscard]] double EaseInQuart(double t) noexcept;
	/// t^5.
	[[nodiscard]] double EaseInQuint(double t) noexcept;
	/// 2^(10 (t - 1)), and exactly 0 at t = 0.
	[[nodiscard]] double EaseInExpo(double t) noexcept;
	/// 1 - sqrt(1 - t^2).
	[[nodiscard]] double EaseInCirc(double t) noexcept;
	/// (2.70158 t - 1.70158) t^2: dips below 0 before rising to 1.
	[[nodiscard]] double EaseInBack(double t) noexcept;
	/// A decaying sine of period 0.3 growing towards 1; exactly 0 and 1 at the ends.
	[[nodiscard]] double EaseInElastic(double t) noexcept;
	/// Four bounces of growing height; exactly 0 and 1 at the ends.
	[[nodiscard]] double EaseInBounce(double t) noexcept;

	[[nodiscard]] double EaseOutLinear(double t) noexcept;
	[[nodiscard]] double EaseOutSine(double t) noexcept;
	[[nodiscard]] double EaseOutQuad(double t) noexcept;
	[[nodiscard]] double EaseOutCubic(double t) noexcept;
	[[nodiscard]] double EaseOutQuart(double t) noexcept;
	[[nodiscard]] double EaseOutQuint(double t) noexcept;
	[[nodiscard]] double EaseOutExpo(double t) noexcept;
	[[nodiscard]] double EaseOutCirc(double t) noexcept;
	[[nodiscard]] double EaseOutBack(double t) noexcept;
	[[nodiscard]] double EaseOutElastic(double t) noexcept;
	[[nodiscard]] double EaseOutBounce(double t) noexcept;

	[[nodiscard]] double EaseInOutLinear(double t) noexcept;
	[[nodiscard]] double EaseInOutSine(double t) noexcept;
	[[nodiscard]] double EaseInOutQuad(double t) noexcept;
	/// Cubic ease-in-out: 4t^3 below 0.5, 0.5 * (1 - (2 - 2t)^3) + 0.5 above. Written out rather than joined from
	/// EaseInCubic; the two agree on [0, 1] up to rounding.
	[[nodiscard]] double EaseInOutCubic(double t) noexcept;
	[[nodiscard]] double EaseInOutQuart(double t) noexcept;
	[[nodiscard]] double EaseInOutQuint(double t) noexcept;
	[[nodiscard]] double EaseInOutExpo(double t) noexcept;
	[[nodiscard]] double EaseInOutCirc(double t) noexcept;
	[[nodiscard]] double EaseInOutBack(double t) noexcept;
	[[nodiscard]] double EaseInOutElastic(double t) noexcept;
	[[nodiscard]] double EaseInOutBounce(double t) noexcept;
}
