/*
 * Computes repeating waveforms as pure functions of a period and a time. Each one reduces the time
 * with fmod first; the triangle and jump forms then share Folded, which mirrors the second half
 * period onto the first. The 1_1 forms use the same shapes over the range from -1 to 1.
 */
#include "engine/core/Periodic.hpp"
#include <cmath>

namespace vlk::Periodic
{
	namespace
	{
		// 1 / (2 * pi), so dividing by period * InvTwoPi turns a time into an angle in radians.
		constexpr double InvTwoPi = 0.15915494309189535;

		/// r / (p / 2): 0 to 2 over one period.
		[[nodiscard]] double HalfPeriods(const double period, const double t) noexcept
		{
			return std::fmod(t, period) / (period * 0.5);
		}

		/// Up from 0 to 1 over the first half period, back to 0 over the second.
		[[nodiscard]] double Folded(const double period, const double t) noexcept
		{
			const double s = HalfPeriods(period, t);
			// With period 4, t = 3 gives s = 1.5 and a result of 0.5, the same as t = 1.
			return (s <= 1.0) ? s : (2.0 - s);
		}
	}

	double Sine0_1(const double period, const double t) noexcept
	{
		return std::sin(std::fmod(t, period) / (period * InvTwoPi)) * 0.5 + 0.5;
	}

	double Sine1_1(const double period, const double t) noexcept
	{
		return std::sin(std::fmod(t, period) / (period * InvTwoPi));
	}

	double Square0_1(const double period, const double t) noexcept
	{
		// The high half excludes its end: at exactly half a period the value is already low.
		return (std::fmod(t, period) < period * 0.5) ? 1.0 : 0.0;
	}

	double Square1_1(const double period, const double t) noexcept
	{
		return (std::fmod(t, period) < period * 0.5) ? 1.0 : -1.0;
	}

	double Triangle0_1(const double period, const double t) noexcept
	{
		return Folded(period, t);
	}

	double Triangle1_1(const double period, const double t) noexcept
	{
		return Folded(period, t) * 2.0 - 1.0;
	}

	double Sawtooth0_1(const double period, const double t) noexcept
	{
		return std::fmod(t, period) / period;
	}

	double Sawtooth1_1(const double period, const double t) noexcept
	{
		return std::fmod(t, period) / period * 2.0 - 1.0;
	}

	double Jump0_1(const double period, const double t) noexcept
	{
		const double q = Folded(period, t);
		// Equals 1 - (1 - q)^2, a parabola that starts steeply and flattens at the top: q = 0.5
		// gives 0.75.
		return 2.0 * q - q * q;
	}

	double Jump1_1(const double period, const double t) noexcept
	{
		const double q = Folded(period, t);
		return (2.0 * q - q * q) * 2.0 - 1.0;
	}
}
