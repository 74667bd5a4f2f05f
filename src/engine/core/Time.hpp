#pragma once
#include "engine/core/Types.hpp"

namespace vlk::Time
{
	/// Whole seconds on the monotonic clock since the process started.
	[[nodiscard]] uint64 GetSec() noexcept;

	/// Whole milliseconds on the monotonic clock since the process started.
	[[nodiscard]] uint64 GetMillisec() noexcept;

	/// Whole microseconds on the monotonic clock since the process started.
	[[nodiscard]] uint64 GetMicrosec() noexcept;

	/// Whole nanoseconds on the monotonic clock since the process started.
	[[nodiscard]] uint64 GetNanosec() noexcept;

	/// Whole seconds of UTC wall-clock time since 1970-01-01 00:00.
	[[nodiscard]] uint64 GetSecSinceEpoch() noexcept;

	/// Whole milliseconds of UTC wall-clock time since 1970-01-01 00:00.
	[[nodiscard]] uint64 GetMillisecSinceEpoch() noexcept;

	/// Whole microseconds of UTC wall-clock time since 1970-01-01 00:00.
	[[nodiscard]] uint64 GetMicrosecSinceEpoch() noexcept;

	/// The local standard time zone's offset in minutes east of UTC, without daylight saving.
	/// The TZ environment variable is read again on every call.
	[[nodiscard]] int32 UTCOffsetMinutes() noexcept;
}
