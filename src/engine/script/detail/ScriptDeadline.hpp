// velkor: internal
#pragma once
// The time limit of a script call, kept in the running context's user data, and a sleep that keeps to it.
#include <chrono>
#include "engine/core/Types.hpp"

namespace AngelScript
{
	class asIScriptContext;
}

namespace vlk::detail
{
	struct ScriptDeadline
	{
		std::chrono::steady_clock::time_point end;

		int64 milliseconds = 0;

		bool expired = false;

		/// Where the call was when the limit was reached.
		const char* section = nullptr;

		int row = 0;
	};

	/// The user data key of the innermost limited call's deadline.
	inline constexpr uint64 ScriptDeadlineKey = 3002;

	/// Past its end: marks the deadline expired where the script is (the first time) and aborts the call.
	void ExpireScriptDeadline(AngelScript::asIScriptContext* context, ScriptDeadline* deadline);

	/// System::Sleep for a script: a call with a time limit wakes at the limit and is aborted there, rather than
	/// sleeping on past it. Negative times return at once, as the engine's own Sleep does.
	void SleepWithinScriptLimit(int32 milliseconds);
}
