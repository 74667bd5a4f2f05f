#include "engine/input/InputState.hpp"

namespace vlk
{
	void InputState::update(const bool now)
	{
		const bool previous = pressed;
		pressed = now;
		cleared = false;

		if (!previous && now)
		{
			down = true;
			up = false;
			// The duration keeps the previous update's value: the last press's length right after a release.
			stopwatch.restart();
		}
		else if (previous && !now)
		{
			down = false;
			up = true;
			pressedDuration = stopwatch.elapsed();
			stopwatch.reset();
		}
		else
		{
			down = false;
			up = false;
			pressedDuration = now ? stopwatch.elapsed() : Duration{ 0.0 };
		}
	}

	void InputState::reset() noexcept
	{
		pressedDuration = Duration{ 0.0 };
		stopwatch.reset();
		up = false;
		pressed = false;
		down = false;
		cleared = false;
	}
}
