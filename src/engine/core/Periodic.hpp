#pragma once
#include "engine/core/Duration.hpp"

namespace vlk::Scene
{
	// The scene clock, the default time of the waveforms.
	[[nodiscard]] double Time();
}

// Periodic waveforms of a time t in seconds (the scene time by default) with period p, from r = fmod(t, p) (which keeps the sign of t).
// The forms named 0_1 run from 0 to 1, those named 1_1 from -1 to 1. A period of 0 gives NaN.
namespace vlk::Periodic
{
	[[nodiscard]] double Sine0_1(double period, double t = Scene::Time()) noexcept;
	[[nodiscard]] double Sine1_1(double period, double t = Scene::Time()) noexcept;
	[[nodiscard]] double Square0_1(double period, double t = Scene::Time()) noexcept;
	[[nodiscard]] double Square1_1(double period, double t = Scene::Time()) noexcept;
	[[nodiscard]] double Triangle0_1(double period, double t = Scene::Time()) noexcept;
	[[nodiscard]] double Triangle1_1(double period, double t = Scene::Time()) noexcept;
	[[nodiscard]] double Sawtooth0_1(double period, double t = Scene::Time()) noexcept;
	[[nodiscard]] double Sawtooth1_1(double period, double t = Scene::Time()) noexcept;
	[[nodiscard]] double Jump0_1(double period, double t = Scene::Time()) noexcept;
	[[nodiscard]] double Jump1_1(double period, double t = Scene::Time()) noexcept;

	[[nodiscard]] inline double Sine0_1(const Duration& period, const double t = Scene::Time()) noexcept
	{
		return Sine0_1(period.count(), t);
	}
	[[nodiscard]] inline double Sine1_1(const Duration& period, const double t = Scene::Time()) noexcept
	{
		return Sine1_1(period.count(), t);
	}
	[[nodiscard]] inline double Square0_1(const Duration& period, const double t = Scene::Time()) noexcept
	{
		return Square0_1(period.count(), t);
	}
	[[nodiscard]] inline double Square1_1(const Duration& period, const double t = Scene::Time()) noexcept
	{
		return Square1_1(period.count(), t);
	}
	[[nodiscard]] inline double Triangle0_1(const Duration& period, const double t = Scene::Time()) noexcept
	{
		return Triangle0_1(period.count(), t);
	}
	[[nodiscard]] inline double Triangle1_1(const Duration& period, const double t = Scene::Time()) noexcept
	{
		return Triangle1_1(period.count(), t);
	}
	[[nodiscard]] inline double Sawtooth0_1(const Duration& period, const double t = Scene::Time()) noexcept
	{
		return Sawtooth0_1(period.count(), t);
	}
	[[nodiscard]] inline double Sawtooth1_1(const Duration& period, const double t = Scene::Time()) noexcept
	{
		return Sawtooth1_1(period.count(), t);
	}
	[[nodiscard]] inline double Jump0_1(const Duration& period, const double t = Scene::Time()) noexcept
	{
		return Jump0_1(period.count(), t);
	}
	[[nodiscard]] inline double Jump1_1(const Duration& period, const double t = Scene::Time()) noexcept
	{
		return Jump1_1(period.count(), t);
	}
}
