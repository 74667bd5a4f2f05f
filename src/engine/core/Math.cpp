/*
 * Moves values smoothly towards a target, either by plain exponential decay or by a damped spring
 * that also carries a velocity. The scalar functions hold their own formulas, while the vector
 * overloads share two templates that repeat the same steps with vector arithmetic. Nothing is
 * stored between calls: the caller keeps the velocity and passes it back at each step.
 */
#include "engine/core/Math.hpp"
#include <algorithm>
#include <cmath>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"

namespace vlk
{
	namespace Math
	{
		double Pow(const double base, const double exponent) noexcept
		{
			return std::pow(base, exponent);
		}

		double Damp(const double a, const double b, const double lambda, const double deltaTime) noexcept
		{
			// The remaining gap shrinks by the factor e^(-lambda * deltaTime), so two half steps
			// end where one full step does. With lambda * deltaTime = 0.693, a gap of 10 becomes
			// about 5.
			return a + (b - a) * (1.0 - std::exp(-lambda * deltaTime));
		}

		double SmoothDamp(const double current, const double target, double& velocity, const double smoothTime,
			const Optional<double>& maxSpeed, const double deltaTime) noexcept
		{
			// Written as a negation so that NaN is caught as well as zero and negative values,
			// before the division below.
			if (!(smoothTime > 0.0))
			{
				velocity = 0.0;
				return target;
			}

			const double omega = 2.0 / smoothTime;
			const double x = omega * deltaTime;
			// Cubic approximation of e^-x.
			const double k = 1.0 / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x);

			double change = current - target;
			if (maxSpeed)
			{
				// The limit is kept at 0 or above because std::clamp needs its lower bound not to
				// exceed the upper one. With maxSpeed 2 and smoothTime 0.5, a change of 10 is cut
				// to 1.
				const double maxChange = std::max(*maxSpeed, 0.0) * smoothTime;
				change = std::clamp(change, -maxChange, maxChange);
			}

			// This needs the old velocity, so it must come before the update on the next line.
			const double temp = (velocity + omega * change) * deltaTime;
			velocity = (velocity - omega * temp) * k;
			// current - change is the target itself, or a nearer point when the change was
			// limited; the rest is the decayed distance from it.
			double output = (current - change) + (change + temp) * k;

			// One comparison serves both directions: rising from 0 to 10, an output of 10.2 makes
			// both sides true; falling from 10 to 0, an output of -0.2 makes both false.
			if ((target - current > 0.0) == (output > target))
			{
				// Never past the target. The velocity is 0 here, also for a zero time step (0 / 0 otherwise).
				output = target;
				velocity = 0.0;
			}
			return output;
		}
		namespace
		{
			template <class Vec>
			[[nodiscard]] Vec DampVector(
				const Vec& a, const Vec& b, const double lambda, const double deltaTime) noexcept
			{
				return a + (b - a) * (1.0 - std::exp(-lambda * deltaTime));
			}

			// The same steps as the scalar SmoothDamp, so a change to the formula has to be made
			// in both. Vec needs a dot product besides addition, subtraction and scaling.
			template <class Vec>
			[[nodiscard]] Vec SmoothDampVector(const Vec& current, const Vec& target, Vec& velocity,
				const double smoothTime, const Optional<double>& maxSpeed, const double deltaTime) noexcept
			{
				if (!(smoothTime > 0.0))
				{
					velocity = Vec{};
					return target;
				}

				const double omega = 2.0 / smoothTime;
				const double x = omega * deltaTime;
				const double k = 1.0 / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x);

				Vec change = current - target;
				if (maxSpeed)
				{
					// The whole change is shortened, so its direction stays.
					const double maxChange = std::max(*maxSpeed, 0.0) * smoothTime;
					const double lengthSq = change.dot(change);
					// Comparing squares saves a root and keeps a zero change out of the division
					// below, since 0 is never greater than the squared limit.
					if (lengthSq > maxChange * maxChange)
					{
						// A change of (3, 4) has length 5, so a limit of 2.5 turns it into (1.5,
						// 2).
						change = change * (maxChange / std::sqrt(lengthSq));
					}
				}

				const Vec temp = (velocity + change * omega) * deltaTime;
				velocity = (velocity - temp * omega) * k;
				Vec output = (current - change) + (change + temp) * k;

				// Positive when the output lies beyond the target along the direction of travel:
				// from (0, 0) to (10, 0), an output of (10.5, 1) gives 10 * 0.5 = 5 and ends at
				// the target.
				if ((target - current).dot(output - target) > 0.0)
				{
					output = target;
					velocity = Vec{};
				}
				return output;
			}
		}

		// The overloads below keep the templates private to this source file.
		Vec2 Damp(const Vec2& a, const Vec2& b, const double lambda, const double deltaTime) noexcept
		{
			return DampVector(a, b, lambda, deltaTime);
		}

		Vec3 Damp(const Vec3& a, const Vec3& b, const double lambda, const double deltaTime) noexcept
		{
			return DampVector(a, b, lambda, deltaTime);
		}

		Vec4 Damp(const Vec4& a, const Vec4& b, const double lambda, const double deltaTime) noexcept
		{
			return DampVector(a, b, lambda, deltaTime);
		}

		Vec2 SmoothDamp(const Vec2& current, const Vec2& target, Vec2& velocity, const double smoothTime,
			const Optional<double>& maxSpeed, const double deltaTime) noexcept
		{
			return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
		}

		Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, const double smoothTime,
			const Optional<double>& maxSpeed, const double deltaTime) noexcept
		{
			return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
		}

		Vec4 SmoothDamp(const Vec4& current, const Vec4& target, Vec4& velocity, const double smoothTime,
			const Optional<double>& maxSpeed, const double deltaTime) noexcept
		{
			return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
		}
	}
}
