// velkor: internal
#pragma once
#include <functional>

namespace vlk::detail
{
	/// Runs an input component's SDL work on the main thread and waits for it; false when it did not run.
	bool RunInputCallOnMainThread(const std::function<void()>& call);
}
