// velkor: internal
#pragma once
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
}
