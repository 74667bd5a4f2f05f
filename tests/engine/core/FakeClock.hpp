#pragma once
#include "engine/core/ClockSource.hpp"

/// A clock that moves only when the test says so.
class FakeClock final : public vlk::IClockSource
{
public:
	[[nodiscard]] vlk::int64 getMicrosec() override { return m_nanosec / 1000; }

	[[nodiscard]] vlk::int64 getNanosec() override { return m_nanosec; }

	void advanceMicrosec(const vlk::int64 us) noexcept { m_nanosec += us * 1000; }

	void advanceNanosec(const vlk::int64 ns) noexcept { m_nanosec += ns; }

private:
	vlk::int64 m_nanosec = 1'000'000'000'000; // not 0, so that a stored start time of 0 would show
};
