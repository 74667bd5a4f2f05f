#pragma once
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	/// Cubic ease-in-out: 4t^3 below 0.5, 0.5 * (1 - (2 - 2t)^3) + 0.5 above; t is not clamped.
	[[nodiscard]] double EaseInOutCubic(double t) noexcept;

	namespace Math
	{
		/// The C library power function.
		[[nodiscard]] double Pow(double base, double exponent) noexcept;

		/// Exponential approach of a towards b: a + (b - a) * (1 - e^(-lambda * deltaTime)).
		[[nodiscard]] double Damp(double a, double b, double lambda, double deltaTime) noexcept;

		/// Critically damped smoothing of current towards target (velocity is read and updated). The result never
		/// passes the target: a step that would cross it gives the target with velocity 0. maxSpeed limits the
		/// change considered in one step to maxSpeed * smoothTime (a negative maxSpeed counts as 0). A smoothTime
		/// that is not positive gives the target at once.
		[[nodiscard]] double SmoothDamp(double current, double target, double& velocity, double smoothTime,
			const Optional<double>& maxSpeed, double deltaTime) noexcept;
	}
}
