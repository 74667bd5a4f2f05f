#include "engine/core/Math.hpp"
#include <algorithm>
#include <cmath>

namespace vlk
{
	double EaseInOutCubic(const double t) noexcept
	{
		if (t < 0.5)
		{
			return 4.0 * t * t * t;
		}
		const double u = 2.0 - 2.0 * t;
		return 0.5 * (1.0 - u * u * u) + 0.5;
	}

	namespace Math
	{
		double Pow(const double base, const double exponent) noexcept
		{
			return std::pow(base, exponent);
		}

		double Damp(const double a, const double b, const double lambda, const double deltaTime) noexcept
		{
			return a + (b - a) * (1.0 - std::exp(-lambda * deltaTime));
		}

		double SmoothDamp(const double current, const double target, double& velocity, const double smoothTime,
			const Optional<double>& maxSpeed, const double deltaTime) noexcept
		{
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
				const double maxChange = std::max(*maxSpeed, 0.0) * smoothTime;
				change = std::clamp(change, -maxChange, maxChange);
			}

			const double temp = (velocity + omega * change) * deltaTime;
			velocity = (velocity - omega * temp) * k;
			double output = (current - change) + (change + temp) * k;

			if ((target - current > 0.0) == (output > target))
			{
				// Never past the target. The velocity is 0 here, also for a zero time step (0 / 0 otherwise).
				output = target;
				velocity = 0.0;
			}
			return output;
		}
	}
}
