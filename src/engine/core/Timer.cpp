/*
 * Counts down by storing the remaining microseconds with the clock reading they were stored at,
 * and works out the current value only when asked. readTicks() does that subtraction, and the
 * zero, progress and unit readers all go through it. Nothing fires at zero, so callers have to
 * poll. While the timer runs, the stored pair must change together, or time already run is
 * deducted twice.
 */
#include "engine/core/Timer.hpp"
#include <algorithm>
#include "engine/core/ClockSource.hpp"
#include "engine/core/Time.hpp"

namespace vlk
{
	Timer::Timer(const Duration& duration, const bool startImmediately, IClockSource* clock)
		: m_durationMicrosec{ detail::ToMicrosec(duration) },
		  m_remainingMicrosec{ m_durationMicrosec },
		  m_clock{ clock }
	{
		if (startImmediately)
		{
			start();
		}
	}

	bool Timer::isRunning() const
	{
		return m_isStarted && !m_isPaused && (readTicks() != 0);
	}

	bool Timer::reachedZero() const
	{
		return readTicks() == 0;
	}

	void Timer::start()
	{
		// Tests the flags rather than isRunning(), so a timer that has run down to zero is left
		// alone too; restart() runs it again.
		if (m_isStarted && !m_isPaused)
		{
			return;
		}
		m_isStarted = true;
		m_isPaused = false;
		m_startTimeMicrosec = now();
	}

	void Timer::pause()
	{
		// Read before the flag is set: once a started timer is paused, readTicks() returns the old
		// stored value.
		m_remainingMicrosec = readTicks();
		m_isPaused = true;
	}

	void Timer::resume()
	{
		if (!isPaused())
		{
			return;
		}
		m_isPaused = false;
		m_startTimeMicrosec = now();
	}

	void Timer::reset() noexcept
	{
		m_remainingMicrosec = m_durationMicrosec;
		m_isStarted = false;
		m_isPaused = false;
	}

	void Timer::restart()
	{
		// Through seconds and back, which can lose a microsecond (249 becomes 248).
		m_remainingMicrosec =
			detail::SaturatingToInt64((static_cast<double>(m_durationMicrosec) / 1000000.0) * 1000000.0);
		// Needed for a running timer, where start() returns early.
		m_startTimeMicrosec = now();
		start();
	}

	void Timer::restart(const Duration& duration)
	{
		reset();
		m_durationMicrosec = m_remainingMicrosec = detail::ToMicrosec(duration);
		m_startTimeMicrosec = now();
		start();
	}

	void Timer::set(const Duration& duration)
	{
		m_durationMicrosec = m_remainingMicrosec = detail::ToMicrosec(duration);
		m_startTimeMicrosec = now();
	}

	void Timer::setRemaining(const Duration& remaining)
	{
		m_remainingMicrosec = detail::ToMicrosec(remaining);
		m_startTimeMicrosec = now();
	}

	double Timer::progress1_0() const
	{
		if (m_durationMicrosec == 0)
		{
			return 0.0;
		}
		// Exceeds 1 after setRemaining() above the duration: 15 s left of 10 s gives 1.5.
		return static_cast<double>(readTicks()) / static_cast<double>(m_durationMicrosec);
	}

	double Timer::progress0_1() const
	{
		if (m_durationMicrosec == 0)
		{
			return 1.0;
		}
		return 1.0 - static_cast<double>(readTicks()) / static_cast<double>(m_durationMicrosec);
	}

	int64 Timer::readTicks() const
	{
		if (!m_isStarted)
		{
			return std::max<int64>(m_durationMicrosec, 0);
		}
		if (m_isPaused)
		{
			return std::max<int64>(m_remainingMicrosec, 0);
		}
		// With 5000000 stored at 2000000, a clock reading of 3500000 leaves 3500000.
		return std::max<int64>(
			detail::SaturatingSub(m_remainingMicrosec, detail::SaturatingSub(now(), m_startTimeMicrosec)), 0);
	}

	int64 Timer::now() const
	{
		return m_clock ? m_clock->getMicrosec() : static_cast<int64>(Time::GetMicrosec());
	}
}
