// velkor: internal
#pragma once
#include "engine/core/engine/IVelkorProfiler.hpp"

namespace vlk
{
	class CProfiler : public IVelkorProfiler
	{
	public:
		/// Millisecond clock of the FPS windows; tests replace it to step time.
		using ClockFunction = uint64 (*)();

		CProfiler() noexcept;

		void init() override;

		void endFrame() override;

		void beginPresent() override;

		[[nodiscard]] int32 getFPS() const override;

		[[nodiscard]] String getTitleText() const override;

		[[nodiscard]] const detail::ProfilerStat& getStat() const override;

		/// Replaces the clock (Time::GetMillisec by default).
		void setClockFunction(ClockFunction clock) noexcept;

	private:
		int32 m_frameCounter = 0;

		int32 m_fps = 1;

		uint64 m_windowStart = 0;

		detail::ProfilerStat m_stat;

		ClockFunction m_clock;
	};
}
