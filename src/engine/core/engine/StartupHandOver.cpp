// The state the two threads hand the start-up over with (see ProcessMain in ProcessEntry.cpp for the steps).
#include "engine/core/engine/StartupHandOver.hpp"

namespace vlk::detail
{
	std::mutex StartupMutex;
	std::condition_variable& StartupCondition = *new std::condition_variable;
	int32 StartupState = 0;
	bool StartupAbort = false;
	std::atomic<uint8> DestroyWindowRequest{ 0 };

	void SetStartupState(const int32 state)
	{
		{
			std::lock_guard lock{ StartupMutex };
			StartupState = state;
		}
		StartupCondition.notify_all();
	}

	void AbortStartup()
	{
		{
			std::lock_guard lock{ StartupMutex };
			StartupAbort = true;
		}
		StartupCondition.notify_all();
	}
}
