// velkor: internal
#pragma once
// The time limit of a script call, kept in the running context's user data, and a sleep that keeps to it. A call
// runs without a line callback until its end has passed: a timer thread then installs the callback, which aborts
// the call at its next cue (and at every cue after, for the nested states the library runs). Objects whose
// constructors were running when the call was aborted are kept from their destructors (see ReleaseUnmadeObjects).
#include <atomic>
#include <chrono>
#include <vector>
#include "engine/core/Types.hpp"

namespace AngelScript
{
	class asIScriptContext;
	class asIScriptEngine;
	class asIScriptObject;
}

namespace vlk::detail
{
	struct ScriptDeadline
	{
		std::chrono::steady_clock::time_point end;

		int64 milliseconds = 0;

		/// Set once the end has passed (by the timer thread); the line callback reads only this.
		std::atomic<bool> due{ false };

		/// Set by the line callback when it has seen the deadline due, so that the timer stops installing it again.
		std::atomic<bool> seen{ false };

		/// Without a timer thread the line callback is installed from the start and reads the clock.
		bool byClock = false;

		bool expired = false;

		/// Where the call was when the limit was reached.
		const char* section = nullptr;

		int row = 0;

		/// The context the call runs on, and how many frames of it belong to the states below the call's own.
		AngelScript::asIScriptContext* context = nullptr;

		uint32 baseFrames = 0;

		/// When the timer installs the callback (again): the end, then at intervals until the callback has run.
		std::chrono::steady_clock::time_point nextInstall;

		/// Objects whose constructors had not finished when the call was aborted, each with a reference of ours.
		std::vector<AngelScript::asIScriptObject*> unmade;
	};

	/// The user data key of the innermost limited call's deadline.
	inline constexpr uint64 ScriptDeadlineKey = 3002;

	/// Starts the deadline of a call on its context (the call's `end`, `context` and `baseFrames` set). An end
	/// already past installs the line callback at once.
	void ArmScriptDeadline(ScriptDeadline& deadline);

	/// Ends it after the call: the timer forgets it, and the context keeps a line callback only for an outer limit
	/// that has run out.
	void DisarmScriptDeadline(ScriptDeadline& deadline, ScriptDeadline* outer);

	/// Whether the deadline's end has passed.
	[[nodiscard]] bool ScriptDeadlinePassed(const ScriptDeadline& deadline);

	/// Past its end: marks the deadline expired where the script is (the first time), keeps the objects the call
	/// is still constructing, and aborts the call.
	void ExpireScriptDeadline(AngelScript::asIScriptContext* context, ScriptDeadline* deadline);

	/// Once the aborted call's states are cleaned up: releases the objects kept by ExpireScriptDeadline without
	/// running their script destructors (their members may never have been made).
	void ReleaseUnmadeObjects(AngelScript::asIScriptEngine* engine, ScriptDeadline& deadline);

	/// System::Sleep for a script: a call with a time limit wakes at the limit and is aborted there, rather than
	/// sleeping on past it. Negative times return at once, as the engine's own Sleep does.
	void SleepWithinScriptLimit(int32 milliseconds);

	/// Stops and joins the timer thread (also done at exit); limits armed afterwards read the clock instead.
	void StopScriptDeadlineTimer() noexcept;
}
