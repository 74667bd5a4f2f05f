// velkor: internal
#pragma once
#include <chrono>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// Events polled per pass at most; queued window calls run after every pass, so a flood never starves them.
	inline constexpr int32 MaxEventsPerPass = 100;

	/// What the main thread's pump has done so far.
	struct PumpStatistics
	{
		uint64 passes = 0;

		uint64 events = 0;

		/// Events of the application's own types (SDL_USEREVENT and above).
		uint64 userEvents = 0;

		uint32 maxEventsPerPass = 0;
	};

	[[nodiscard]] PumpStatistics GetPumpStatistics() noexcept;

	/// Main thread: polls at most MaxEventsPerPass events, stopping at the first empty poll, and translates them.
	/// Returns how many it polled.
	int32 PumpEventPass();

	/// Main thread: destroys the window when the window component asked for it, then clears the request.
	void ServeDestroyWindowRequest();

	/// Main thread: one pass of the run loop without its sleep: events, the destroy request, the queued window
	/// calls and the per-pass publishing.
	void RunPumpPass();

	/// Main thread: the queued window calls alone (the start-up waits and the abort loop).
	void ServeWindowCalls();

	/// Main thread: a pass without the per-pass publishing, for the run loop's passes between two engine frames
	/// (the engine thread reads what is published only once a frame). Returns how many events it polled.
	int32 RunIdlePass();

	/// The longest the run loop sleeps between two passes while nobody wakes it (no frame, no queued call, no
	/// event in the last pass).
	inline constexpr std::chrono::milliseconds IdlePassInterval{ 100 };

	/// The sleep after a pass that polled events: a flood is drained at about a thousand passes a second.
	inline constexpr std::chrono::milliseconds BusyPassInterval{ 1 };

	/// Asks the main thread for its next full pass now: the engine thread at every frame, a queued call, a window
	/// request, the engine's end.
	void WakeMainThread() noexcept;

	/// Main thread: sleeps until WakeMainThread() has been called since the last wait (true), or `limit` has passed
	/// (false).
	bool WaitForMainThreadWake(std::chrono::milliseconds limit);
}
