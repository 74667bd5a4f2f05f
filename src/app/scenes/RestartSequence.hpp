#pragma once
#include <functional>
#include "engine/core/Types.hpp"

namespace Tarnwick
{
	/// The countdown that runs while the drone is out of the field and, unless it comes back, puts it back.
	class RestartSequence
	{
	public:
		/// 2 idle, 0 start requested, 1 counting.
		vlk::int32 state = 2;
		/// Seconds since counting began.
		double elapsed = 0.0;
		double countdown = 20.0;
		/// The last value passed to onSecond; neither a cancel nor a start clears it.
		vlk::int32 lastReported = -1;

		std::function<void(vlk::int32)> onSecond = [](vlk::int32) {};
		std::function<void()> onEnd = [] {};

		/// Asks for a countdown; it begins with the next step.
		void Start() noexcept { state = 0; }

		/// Stops a requested or running countdown.
		void Cancel() noexcept { state = 2; }

		void Update(double deltaTime);
	};
}
