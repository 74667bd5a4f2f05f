/*
 * Computes elapsed ticks as the accumulated count plus, while running, the time since m_startTime.
 */
#include "engine/core/Stopwatch.hpp"

namespace vlk
{
	int64 Stopwatch::readTicks() const
	{
		if (!m_isStarted)
		{
			return 0;
		}
		if (m_isPaused)
		{
			return m_accumulated;
		}
		return detail::SaturatingAdd(m_accumulated, detail::SaturatingSub(now(), m_startTime));
	}
}
