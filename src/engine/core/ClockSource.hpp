#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// A time source for the measuring types (Stopwatch, VariableSpeedStopwatch, Timer) in place of the
	/// engine's monotonic clock, so that a caller (or a test) decides what "now" is. The measuring types keep a
	/// plain pointer to it: the clock must outlive them and every copy of them.
	class IClockSource
	{
	public:
		virtual ~IClockSource() = default;

		[[nodiscard]] virtual int64 getMicrosec() = 0;

		[[nodiscard]] virtual int64 getNanosec() = 0;
	};
}
