// velkor: internal
#pragma once
// The time limit of a script call, as a whole:
//
// - The timer thread never writes into a running context but by Suspend and Abort, the two calls the library
//   allows from another thread. At a call's end it sets the deadline's `due` flag and asks the context to suspend,
//   again every few milliseconds until the script's thread has taken the limit over.
// - A call of a module that declares no script class runs with nothing checked per statement: all its states are
//   ours. The script's thread takes the limit over where the execution comes back suspended
//   (ExecuteWithinScriptLimit, in Script::invoke and in the calls a container makes): it installs the line
//   callback there and resumes, and the callback aborts the call at its next cue.
// - A call of a module whose classes have a script destructor or opAssign gets the line callback before it starts
//   (checkFromStart), and it only reads `due` until the end (the timer then sets the flag and nothing else): the library runs those in nested states of its own
//   that it resumes when they come back suspended (a copy's opAssign state also drops an abort passed on to it), and
//   only a callback in them stops them and notes what they were making when the abort lands there. A loop of such a
//   module costs the callback at each cue; one of any other module costs nothing.
// - The callback aborts the call, and again at every cue after, for the nested states the library passes the abort
//   on from. The abort notes where the script was and keeps a reference to each object whose constructor is on the
//   call's stack.
// - Without the callback, a state the library keeps resuming (a constructor it calls for a container, another
//   module's destructor this call released) is aborted by the timer once it runs on past AbortAfterEnd; nothing of
//   a module without script destructors runs when an object it was making goes.
// - A build without line cues has cues only in loops and at calls, so in a build whose code may declare a
//   destructor the JIT entry points become checks at each statement (ScriptAbortPoints): an aborted destructor
//   stops the function that released its object at its next statement.
// - Objects kept by the abort are released without their script destructors once the aborted call's states are
//   cleaned up (their members may never have been made). One that someone else still holds (a constructor that
//   handed out `this`) stays kept until only we hold it: at the end of a later aborted call, a script's release or
//   the engine's end. Their release runs on a context of our own whose line callback stops those destructors at
//   their entry and bounds every other destructor the collection of them runs.
// - A destructor the library runs outside any running state (the collection step at the end of an execution) gets
//   a context from the engine's callbacks (ScriptContextPool): one handed out on a thread while a limited call runs
//   there carries a line callback of that limit, which aborts it once the end has passed, noting what it was
//   making as the call's own abort does. The call then reports the limit.
// - Without a timer thread (it could not start, or was stopped at exit) the callback is installed from the start and
//   reads the clock. In a process forked from one with a timer, a new timer starts at the next limited call.
#include <atomic>
#include <chrono>
#include <vector>
#include "engine/core/Types.hpp"

namespace AngelScript
{
	class asIScriptContext;
	class asIScriptEngine;
	class asIScriptModule;
	class asIScriptObject;
}

namespace vlk::detail
{
	struct ScriptDeadline
	{
		std::chrono::steady_clock::time_point end;

		int64 milliseconds = 0;

		/// Set by the timer thread once the end has passed, before it signals the context.
		std::atomic<bool> due{ false };

		/// Set by the script's thread once it checks the deadline itself: the timer no longer signals.
		std::atomic<bool> taken{ false };

		/// Set by the timer thread when it aborts the call itself (past AbortAfterEnd).
		std::atomic<bool> aborted{ false };

		/// Set before arming: the line callback goes in before the call starts (a module with script classes).
		bool checkFromStart = false;

		/// The line callback installed on the context is this deadline's (the script's thread's to know).
		bool checkInstalled = false;

		/// Without a timer thread the line callback is installed from the start and reads the clock.
		bool byClock = false;

		bool expired = false;

		/// Where the call was when the limit was reached.
		const char* section = nullptr;

		int row = 0;

		/// The context the call runs on, and how many frames of it belong to the states below the call's own.
		AngelScript::asIScriptContext* context = nullptr;

		uint32 baseFrames = 0;

		/// The timer's: when it signals next, and whether it has signalled at all.
		std::chrono::steady_clock::time_point nextSignal;

		bool signalled = false;

		/// Objects whose constructors had not finished when the call was aborted, each with a reference of ours.
		std::vector<AngelScript::asIScriptObject*> unmade;

		/// The limited call this one runs within on the same thread, put back when it is disarmed.
		ScriptDeadline* previousOnThread = nullptr;
	};

	/// The user data key of the innermost limited call's deadline.
	inline constexpr uint64 ScriptDeadlineKey = 3002;

	/// How long past its end a call without the callback from the start may run in a state the library resumes
	/// before the timer aborts it.
	inline constexpr std::chrono::milliseconds AbortAfterEnd{ 1000 };

	/// Whether a call of `module` needs the line callback from its start: a class of it has a script destructor or
	/// opAssign.
	[[nodiscard]] bool ScriptDeadlineCheckedFromStart(AngelScript::asIScriptModule* module);

	/// Starts the deadline of a call on its context (the call's `end`, `context` and `baseFrames` set). An end
	/// already past installs the line callback at once.
	void ArmScriptDeadline(ScriptDeadline& deadline);

	/// Ends it after the call: the timer forgets it, and the context keeps a line callback only for an outer limit
	/// that has run out. Gives whether the timer signalled the context (a signal may still be pending there).
	bool DisarmScriptDeadline(ScriptDeadline& deadline, ScriptDeadline* outer) noexcept;

	/// Whether the deadline's end has passed.
	[[nodiscard]] bool ScriptDeadlinePassed(const ScriptDeadline& deadline);

	/// Execute on a context that may carry a deadline: a suspension the timer asked for is taken over here (the
	/// line callback goes in and the call resumes, to be aborted at its next cue), and an abort of the timer's is
	/// noted as the limit's. Gives what Execute gives.
	int ExecuteWithinScriptLimit(AngelScript::asIScriptContext* context);

	/// Past its end: marks the deadline expired where the script is (the first time), keeps the objects the call
	/// is still constructing, and aborts the call.
	void ExpireScriptDeadline(AngelScript::asIScriptContext* context, ScriptDeadline* deadline) noexcept;

	/// Once the aborted call's states are cleaned up: releases the objects kept by ExpireScriptDeadline without
	/// running their script destructors (their members may never have been made). Never throws.
	void ReleaseUnmadeObjects(AngelScript::asIScriptEngine* engine, ScriptDeadline& deadline) noexcept;

	/// Releases, as above, the kept objects that nobody else holds any more (after a script's release).
	void ReleaseKeptUnmadeObjects(AngelScript::asIScriptEngine* engine) noexcept;

	/// At the engine's end, once its scripts are gone: releases what it can and forgets the rest.
	void EndUnmadeObjectsOf(AngelScript::asIScriptEngine* engine) noexcept;

	/// How many unmade objects are kept because someone else still holds them.
	[[nodiscard]] std::size_t KeptUnmadeObjectCount() noexcept;

	/// Makes the release of unmade objects fail as a context that cannot be prepared would (true), or not.
	void FailUnmadeObjectReleaseForTest(bool fail) noexcept;

	/// System::Sleep for a script: a call with a time limit wakes at the limit and is aborted there, rather than
	/// sleeping on past it. Negative times return at once, as the engine's own Sleep does.
	void SleepWithinScriptLimit(int32 milliseconds);

	/// Gives `engine` context callbacks whose contexts, handed out while a limited call runs on the thread, carry
	/// that call's limit. Returned contexts are kept for reuse.
	void StartScriptContextPool(AngelScript::asIScriptEngine* engine);

	/// Before the engine's shutdown: releases the kept contexts and puts the library's own pooling back.
	void EndScriptContextPool(AngelScript::asIScriptEngine* engine) noexcept;

	/// Stops and joins the timer thread (also done at exit); limits armed afterwards read the clock instead.
	void StopScriptDeadlineTimer() noexcept;
}
