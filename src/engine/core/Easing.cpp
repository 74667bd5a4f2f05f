// The easing curves: each EaseIn shape written out, its EaseOut and EaseInOut made from it by the two templates
// (EaseInOutCubic is written out too). Pure functions without state, for the scripts' easing functions and the
// application's fades; any thread may call them.
#include "engine/core/Easing.hpp"
#include <cmath>

namespace vlk
{
	namespace
	{
		constexpr double Pi = 3.141592653589793;

		// In this order of operations the ends come out exact: BounceOut(1) is 1 and BounceOut(0) is 0.
		double BounceOut(const double y) noexcept
		{
			// 2.75 squared, so the first arc reaches 1 at y = 1 / 2.75, where the next one starts
			// from 1 as well.
			constexpr double K = 7.5625;
			if (y < 1.0 / 2.75)
			{
				return K * y * y;
			}
			if (y < 2.0 / 2.75)
			{
				// Measured from the middle of the interval. At either edge d is 0.5 / 2.75 in size
				// and K * d * d is 0.25, so the arc falls from 1 to 0.75 and returns to 1.
				const double d = y - 1.5 / 2.75;
				return d * K * d + 0.75;
			}
			if (y < 2.5 / 2.75)
			{
				const double d = y - 2.25 / 2.75;
				return d * K * d + 0.9375;
			}
			// The last arc has its low point at 0.984375 and comes back to 1 at y = 1; larger y
			// stays on this parabola.
			const double d = y - 2.625 / 2.75;
			return d * K * d + 0.984375;
		}

		using Curve = double (*)(double) noexcept;

		// The curve is a template argument, so each one gets its own function. With EaseInQuad, t
		// = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
		template <Curve In>
		double Out(const double t) noexcept
		{
			return 1.0 - In(1.0 - t);
		}

		// Strict split: 0.5 takes the upper branch.
		template <Curve In>
		double InOut(const double t) noexcept
		{
			if (t < 0.5)
			{
				return In(t + t) * 0.5;
			}
			// With EaseInQuad, t = 0.75 gives (1 - 0.5 * 0.5) * 0.5 + 0.5 = 0.875.
			return (1.0 - In(1.0 - (t + t - 1.0))) * 0.5 + 0.5;
		}
	}

	double EaseInLinear(const double t) noexcept
	{
		return t;
	}

	double EaseInSine(const double t) noexcept
	{
		return 1.0 - std::cos(t * (Pi / 2.0));
	}

	double EaseInQuad(const double t) noexcept
	{
		return t * t;
	}

	double EaseInCubic(const double t) noexcept
	{
		return t * t * t;
	}

	double EaseInQuart(const double t) noexcept
	{
		return (t * t) * (t * t);
	}

	double EaseInQuint(const double t) noexcept
	{
		return (t * t) * (t * t) * t;
	}

	double EaseInExpo(const double t) noexcept
	{
		// The power alone would start at 2^-10, about 0.001, instead of 0; at t = 1 it is 2^0 = 1.
		return (t == 0.0) ? 0.0 : std::pow(2.0, (t - 1.0) * 10.0);
	}

	double EaseInCirc(const double t) noexcept
	{
		// Beyond -1 and 1 the root's argument is negative and the result is NaN.
		return 1.0 - std::sqrt(1.0 - t * t);
	}

	double EaseInBack(const double t) noexcept
	{
		// Negative for t between 0 and 1.70158 / 2.70158, about 0.63; at t = 1 the first factor is
		// 1.
		return (2.70158 * t - 1.70158) * (t * t);
	}

	double EaseInElastic(const double t) noexcept
	{
		// At t = 0 the formula below would give about -0.0005, so the ends are returned outright.
		if (t == 0.0)
		{
			return 0.0;
		}
		if (t == 1.0)
		{
			return 1.0;
		}
		// asin(1) is pi / 2, so s is 0.075, a quarter of the period 0.3. That puts the sine at -1
		// when u = 0, and the negated product at 1.
		const double s = std::asin(1.0) * 0.3 / (2.0 * Pi);
		const double u = t - 1.0;
		return -(std::pow(2.0, 10.0 * u) * std::sin((u - s) * (2.0 * Pi) / 0.3));
	}

	double EaseInBounce(const double t) noexcept
	{
		return 1.0 - BounceOut(1.0 - t);
	}

	double EaseOutLinear(const double t) noexcept
	{
		return Out<&EaseInLinear>(t);
	}

	double EaseOutSine(const double t) noexcept
	{
		return Out<&EaseInSine>(t);
	}

	double EaseOutQuad(const double t) noexcept
	{
		return Out<&EaseInQuad>(t);
	}

	double EaseOutCubic(const double t) noexcept
	{
		return Out<&EaseInCubic>(t);
	}

	double EaseOutQuart(const double t) noexcept
	{
		return Out<&EaseInQuart>(t);
	}

	double EaseOutQuint(const double t) noexcept
	{
		return Out<&EaseInQuint>(t);
	}

	double EaseOutExpo(const double t) noexcept
	{
		return Out<&EaseInExpo>(t);
	}

	double EaseOutCirc(const double t) noexcept
	{
		return Out<&EaseInCirc>(t);
	}

	double EaseOutBack(const double t) noexcept
	{
		return Out<&EaseInBack>(t);
	}

	double EaseOutElastic(const double t) noexcept
	{
		return Out<&EaseInElastic>(t);
	}

	double EaseOutBounce(const double t) noexcept
	{
		// Mirrors a curve that is itself a mirror, which gives BounceOut(t) back up to rounding.
		return Out<&EaseInBounce>(t);
	}

	double EaseInOutLinear(const double t) noexcept
	{
		return InOut<&EaseInLinear>(t);
	}

	double EaseInOutSine(const double t) noexcept
	{
		return InOut<&EaseInSine>(t);
	}

	double EaseInOutQuad(const double t) noexcept
	{
		return InOut<&EaseInQuad>(t);
	}

	double EaseInOutCubic(const double t) noexcept
	{
		if (t < 0.5)
		{
			return 4.0 * t * t * t;
		}
		// u falls from 1 at t = 0.5 to 0 at t = 1, so the two branches meet at 0.5. At t = 0.75, u
		// is 0.5 and the result 0.9375.
		const double u = 2.0 - 2.0 * t;
		return 0.5 * (1.0 - u * u * u) + 0.5;
	}

	double EaseInOutQuart(const double t) noexcept
	{
		return InOut<&EaseInQuart>(t);
	}

	double EaseInOutQuint(const double t) noexcept
	{
		return InOut<&EaseInQuint>(t);
	}

	double EaseInOutExpo(const double t) noexcept
	{
		return InOut<&EaseInExpo>(t);
	}

	double EaseInOutCirc(const double t) noexcept
	{
		return InOut<&EaseInCirc>(t);
	}

	double EaseInOutBack(const double t) noexcept
	{
		// Dips below 0 early in the first half and rises above 1 late in the second.
		return InOut<&EaseInBack>(t);
	}

	double EaseInOutElastic(const double t) noexcept
	{
		return InOut<&EaseInElastic>(t);
	}

	double EaseInOutBounce(const double t) noexcept
	{
		return InOut<&EaseInBounce>(t);
	}
}
