// velkor: internal
#pragma once
#include <functional>

namespace vlk
{
	/// Paces a presenting back end to the display's refresh rate where vertical sync is on but the present does not
	/// wait (no vblank, as under Xvfb): the application's flight model and animations count frames, not seconds.
	///
	/// The pacer keeps a deadline, next = max(now, next + period), and sleeps until it; a late frame moves the
	/// deadline to now instead of catching up with a burst. The renderer finishes the frame before it waits and
	/// swaps after, so frames appear at the deadlines however long each took to draw.
	class FramePacer
	{
	public:
		/// Seconds on a steady clock.
		using ClockFunction = std::function<double()>;

		/// Sleeps for the given seconds.
		using SleepFunction = std::function<void(double)>;

		/// Over the steady clock and the thread's sleep.
		FramePacer();

		FramePacer(ClockFunction clock, SleepFunction sleep);

		/// Waits for the next deadline at `refreshRate` Hz (60 when the rate is 0 or less). With vsync off it returns
		/// at once and forgets the deadline.
		void pace(bool vsync, double refreshRate);

	private:
		ClockFunction m_clock;

		SleepFunction m_sleep;

		double m_next = 0.0;

		bool m_running = false;
	};
}
