#pragma once
#include "engine/core/ClockSource.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TimeUnitReaders.hpp"
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// The stored times and flag rules of the stopwatches, in ticks of 1 / (TicksPerMicrosec * 1e6) seconds on
	/// the clock source (or the engine's monotonic clock). Derived provides `int64 readTicks() const`, the
	/// elapsed ticks. A fresh or reset stopwatch is not started and paused; `start` acts whenever it is paused.
	template <class Derived, int64 TicksPerMicrosec>
	class StopwatchBase : public TimeUnitReaders<Derived, TicksPerMicrosec>
	{
	public:
		[[nodiscard]] bool isStarted() const noexcept { return m_isStarted; }

		[[nodiscard]] bool isPaused() const noexcept { return m_isStarted && m_isPaused; }

		[[nodiscard]] bool isRunning() const noexcept { return m_isStarted && !m_isPaused; }

		/// Starts or continues a paused (or never started) stopwatch; a running one keeps its start time.
		void start()
		{
			if (!m_isPaused)
			{
				return;
			}
			m_isStarted = true;
			m_isPaused = false;
			m_startTime = now();
		}

		/// Keeps the elapsed time and stops counting; the started flag is unchanged.
		void pause()
		{
			m_accumulated = static_cast<const Derived&>(*this).readTicks();
			m_isPaused = true;
		}

		/// Continues a started, paused stopwatch.
		void resume()
		{
			if (!isPaused())
			{
				return;
			}
			m_isPaused = false;
			m_startTime = now();
		}

		/// Back to 0, not started.
		void reset() noexcept
		{
			m_accumulated = 0;
			m_isStarted = false;
			m_isPaused = true;
		}

		/// From 0, running.
		void restart()
		{
			m_accumulated = 0;
			m_isStarted = true;
			m_isPaused = false;
			m_startTime = now();
		}

		/// Running from the given time.
		void set(const Duration& time)
		{
			m_accumulated = ToTicks(time);
			m_isStarted = true;
			m_isPaused = false;
			m_startTime = now();
		}

		/// The elapsed time: 0 when not started, the held time while paused.
		[[nodiscard]] Duration elapsed() const { return Duration{ this->seconds() }; }

	protected:
		StopwatchBase() = default;

		StopwatchBase(const bool startImmediately, IClockSource* clock)
			: m_clock{ clock }
		{
			if (startImmediately)
			{
				start();
			}
		}

		/// Started and paused at the given time; running from it when startImmediately is true.
		StopwatchBase(const Duration& time, const bool startImmediately, IClockSource* clock)
			: m_accumulated{ ToTicks(time) },
			  m_clock{ clock },
			  m_isStarted{ true }
		{
			m_startTime = now();
			if (startImmediately)
			{
				m_isPaused = false;
				m_startTime = now();
			}
		}

		[[nodiscard]] int64 now() const
		{
			if constexpr (TicksPerMicrosec == 1)
			{
				return m_clock ? m_clock->getMicrosec() : static_cast<int64>(Time::GetMicrosec());
			}
			else
			{
				static_assert(TicksPerMicrosec == 1000, "microsecond or nanosecond ticks");
				return m_clock ? m_clock->getNanosec() : static_cast<int64>(Time::GetNanosec());
			}
		}

		/// Truncated and saturated (NaN gives 0).
		[[nodiscard]] static int64 ToTicks(const Duration& time) noexcept
		{
			return SaturatingToInt64(time.count() * (TicksPerMicrosec * 1000000.0));
		}

		// Reading a variable-speed stopwatch brings these up to date, hence mutable.
		mutable int64 m_startTime = 0;

		mutable int64 m_accumulated = 0;

		IClockSource* m_clock = nullptr;

		bool m_isStarted = false;

		bool m_isPaused = true;
	};
}
