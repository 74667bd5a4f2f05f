#include "app/scenes/RestartSequence.hpp"

namespace Tarnwick
{
	void RestartSequence::Update(const double deltaTime)
	{
		if (state == 2)
		{
			return;
		}
		if (state == 0)
		{
			state = 1;
			elapsed = 0.0;
			return;
		}
		elapsed += deltaTime;
		// Truncation toward zero: the last second before the end reads 0 + 1 as well, so 1 stays for two seconds.
		const vlk::int32 left = static_cast<vlk::int32>(countdown - elapsed) + 1;
		if (left <= 0)
		{
			state = 2;
			onEnd();
		}
		else if (left != lastReported)
		{
			lastReported = left;
			onSecond(left);
		}
	}
}
