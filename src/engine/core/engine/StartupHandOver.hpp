// velkor: internal
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// Guards StartupState and StartupAbort; held only to change or test them.
	extern std::mutex StartupMutex;

	/// Notified after each change of the state or the abort flag, and when a window call is queued. Never destroyed:
	/// a std::exit on one thread while the other waits on it would hang in its destructor.
	extern std::condition_variable& StartupCondition;

	/// 0 nothing yet; 1 the system's first initialisation is done; 2 the window exists; 3 every component is ready.
	extern int32 StartupState;

	/// Raised by the side whose start-up step failed; never cleared.
	extern bool StartupAbort;

	/// Raised by the window component's destructor (engine thread), served and cleared by the main thread.
	extern std::atomic<uint8> DestroyWindowRequest;

	/// Sets the state under the mutex and wakes the other side.
	void SetStartupState(int32 state);

	/// Raises the abort flag under the mutex and wakes the other side.
	void AbortStartup();
}
