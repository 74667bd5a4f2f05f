#include "engine/input/MainThreadCall.hpp"
#include "engine/window/MainThreadQueue.hpp"

namespace vlk::detail
{
	bool RunInputCallOnMainThread(const std::function<void()>& call)
	{
		// The window's call queue: runs at once where no main thread serves it.
		return MainThreadQueue::Get().run(call);
	}
}
