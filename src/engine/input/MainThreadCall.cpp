#include "engine/input/MainThreadCall.hpp"

namespace vlk::detail
{
	bool RunInputCallOnMainThread(const std::function<void()>& call)
	{
		// Until the process entry serves a call queue, the engine runs on one thread.
		call();
		return true;
	}
}
