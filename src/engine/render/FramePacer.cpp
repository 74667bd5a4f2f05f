// The frame pacer's deadline step, which the OpenGL renderer and the Direct3D 11 layer's swap chain call from their
// present on the engine thread; its clock and sleep can be replaced, so that tests pace without waiting.
#include "engine/render/FramePacer.hpp"
#include <algorithm>
#include <chrono>
#include <thread>

namespace vlk
{
	FramePacer::FramePacer()
		: FramePacer{
			  [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
			  [](const double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
		  }
	{}

	FramePacer::FramePacer(ClockFunction clock, SleepFunction sleep)
		: m_clock{ std::move(clock) },
		  m_sleep{ std::move(sleep) }
	{}

	void FramePacer::pace(const bool vsync, const double refreshRate)
	{
		if (!vsync)
		{
			m_running = false;
			return;
		}

		const double period = (1.0 / ((refreshRate > 0.0) ? refreshRate : 60.0));
		const double now = m_clock();
		m_next = (m_running ? std::max(now, (m_next + period)) : now);
		m_running = true;

		if (now < m_next)
		{
			m_sleep(m_next - now);
		}
	}
}
