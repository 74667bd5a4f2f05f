#pragma once
#include "engine/core/Duration.hpp"
#include "engine/core/TimeUnitReaders.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	class IClockSource;

	/// A countdown in microseconds. The remaining time R is the duration until the timer starts, then the
	/// remaining time stored at the last (re)start minus the time run since, never below 0. A running timer
	/// reaches zero by itself and stays running with R = 0.
	class Timer : public detail::TimeUnitReaders<Timer, 1>
	{
	public:
		Timer() = default;

		explicit Timer(const Duration& duration, bool startImmediately = false, IClockSource* clock = nullptr);

		[[nodiscard]] bool isStarted() const noexcept { return m_isStarted; }

		[[nodiscard]] bool isPaused() const noexcept { return m_isStarted && m_isPaused; }

		/// Started, not paused and not at zero.
		[[nodiscard]] bool isRunning() const;

		[[nodiscard]] bool reachedZero() const;

		/// Counts down from the stored remaining time; a running timer is left alone.
		void start();

		/// Holds the remaining time.
		void pause();

		/// Continues a started, paused timer.
		void resume();

		/// Back to the full duration; neither started nor paused.
		void reset() noexcept;

		/// Runs again from the full duration.
		void restart();

		/// Runs from the given duration, which becomes the timer's duration.
		void restart(const Duration& duration);

		/// New duration and remaining time; the flags stay as they are.
		void set(const Duration& duration);

		/// New remaining time from now; duration and flags stay as they are.
		void setRemaining(const Duration& remaining);

		[[nodiscard]] Duration duration() const noexcept
		{
			return Duration{ static_cast<double>(m_durationMicrosec) / 1000000.0 };
		}

		[[nodiscard]] Duration remaining() const { return Duration{ seconds() }; }

		/// The remaining microseconds. Unlike the stopwatches, whose us() keeps the low 32 bits, a timer's is the
		/// whole count, as us64().
		[[nodiscard]] int64 us() const { return us64(); }

		/// 1 at the start, 0 at the end; 0 for a zero duration.
		[[nodiscard]] double progress1_0() const;

		/// 0 at the start, 1 at the end; 1 for a zero duration.
		[[nodiscard]] double progress0_1() const;

	private:
		friend class detail::TimeUnitReaders<Timer, 1>;

		/// Remaining microseconds, never below 0.
		[[nodiscard]] int64 readTicks() const;

		[[nodiscard]] int64 now() const;

		int64 m_durationMicrosec = 0;

		int64 m_startTimeMicrosec = 0;

		int64 m_remainingMicrosec = 0;

		IClockSource* m_clock = nullptr;

		bool m_isStarted = false;

		bool m_isPaused = true;
	};
}
