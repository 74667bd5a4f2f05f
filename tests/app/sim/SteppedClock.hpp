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
		/// Starts the clock: the first frame has delta 0 and time 0. Steps up to `maxDelta` are taken whole.
		explicit SteppedClock(const double maxDelta = 0.1)
		{
			Now() = 1'000'000'000;
			static_cast<vlk::CScene*>(VELKOR_ENGINE(Scene))->setClockFunction(&Read);
			vlk::Scene::SetMaxDeltaTime(maxDelta);
			VELKOR_ENGINE(Scene)->update();
		}

		~SteppedClock() { static_cast<vlk::CScene*>(VELKOR_ENGINE(Scene))->setClockFunction(nullptr); }

		SteppedClock(const SteppedClock&) = delete;
		SteppedClock& operator=(const SteppedClock&) = delete;

		/// One frame of `seconds`, rounded to whole nanoseconds.
		static void Step(const double seconds)
		{
			Now() += vlk::uint64(std::llround(seconds * 1e9));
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
