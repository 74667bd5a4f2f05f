/*
 * Advances the frame counter and the scene clock together, once per update, from a replaceable
 * nanosecond clock.
 */
#include "engine/core/engine/CScene.hpp"
#include <algorithm>
#include "engine/core/Time.hpp"

namespace vlk
{
	namespace detail
	{
		void SceneClock::update(const uint64 now) noexcept
		{
			// A zero timestamp marks the first step, which has nothing to measure from and gives
			// 0; later, 16,000,000 ns give 0.016 s.
			const double measured = (lastTimestamp != 0) ? (static_cast<double>(now - lastTimestamp) / 1e9) : 0.0;
			lastTimestamp = now;
			// The capped step is also what time adds up, so a long stall moves the scene on by
			// maxDeltaTime at most.
			deltaTime = std::min(maxDeltaTime, measured);
			time += deltaTime;
		}
	}

	CScene::CScene() noexcept
		: m_clockFunction{ &Time::GetNanosec }
	{}

	void CScene::update()
	{
		m_frameCounter.update();
		m_clock.update(m_clockFunction());
	}

	detail::FrameCounter& CScene::getFrameCounter()
	{
		return m_frameCounter;
	}

	detail::SceneClock& CScene::getClock()
	{
		return m_clock;
	}

	void CScene::setClockFunction(const detail::NanosecClockFunction clock) noexcept
	{
		m_clockFunction = clock ? clock : &Time::GetNanosec;
	}
}
