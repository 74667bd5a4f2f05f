#include "engine/core/VariableSpeedStopwatch.hpp"

namespace vlk
{
	void VariableSpeedStopwatch::setSpeed(const double speed)
	{
		// A NaN on either side counts as a change, so the time is settled before it takes effect.
		if (speed == m_speed)
		{
			return;
		}
		m_accumulated = readTicks();
		m_speed = speed;
	}

	int64 VariableSpeedStopwatch::readTicks() const
	{
		if (!m_isStarted)
		{
			return 0;
		}
		if (m_isPaused)
		{
			return m_accumulated;
		}
		const int64 current = now();
		const double span = static_cast<double>(detail::SaturatingSub(current, m_startTime));
		m_accumulated = detail::SaturatingAdd(m_accumulated, detail::SaturatingToInt64(span * m_speed));
		m_startTime = current;
		return m_accumulated;
	}
}
