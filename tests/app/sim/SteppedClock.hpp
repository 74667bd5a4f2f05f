#pragma once
// The scene clock of the running engine moved by hand: Scene::DeltaTime() and Scene::Time() follow the steps.
#include <cmath>
#include "engine/core/engine/CScene.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/VelkorEngine.hpp"

namespace Tarnwick::test
{
	class SteppedClock
	{
	public:
		/// Starts the clock: the first frame has delta 0 and time 0.
		SteppedClock()
		{
			Now() = 1'000'000'000;
			static_cast<vlk::CScene*>(VELKOR_ENGINE(Scene))->setClockFunction(&Read);
			VELKOR_ENGINE(Scene)->update();
		}

		~SteppedClock()
		{
			static_cast<vlk::CScene*>(VELKOR_ENGINE(Scene))->setClockFunction(nullptr);
			vlk::Scene::SetMaxDeltaTime(vlk::Scene::DefaultMaxDeltaTime);
		}

		SteppedClock(const SteppedClock&) = delete;
		SteppedClock& operator=(const SteppedClock&) = delete;

		/// One frame whose Scene::DeltaTime() is exactly `seconds`: the clock moves a little further and the
		/// maximum delta time cuts it to the value (a whole number of nanoseconds could not hold 1/60).
		static void Step(const double seconds)
		{
			vlk::Scene::SetMaxDeltaTime(seconds);
			Now() += vlk::uint64(std::llround(seconds * 1e9)) + 1000;
			VELKOR_ENGINE(Scene)->update();
		}

	private:
		static vlk::uint64& Now()
		{
			static vlk::uint64 now = 0;
			return now;
		}

		static vlk::uint64 Read() { return Now(); }
	};
}
