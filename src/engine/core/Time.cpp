#include "engine/core/Time.hpp"
#include <ctime>
#include <mutex>

namespace vlk
{
	namespace
	{
		// Performance counter: CLOCK_MONOTONIC in nanoseconds, so its frequency is 1e9 per second.
		constexpr double CounterFrequency = 1e9;

		[[nodiscard]] uint64 ReadCounter() noexcept
		{
			timespec ts{};
			::clock_gettime(CLOCK_MONOTONIC, &ts);
			return static_cast<uint64>(ts.tv_sec) * 1000000000u + static_cast<uint64>(ts.tv_nsec);
		}

		// A function-local static, so that a clock read from another translation unit's static
		// initialiser still sees the start-up reading.
		[[nodiscard]] uint64 StartCounter() noexcept
		{
			static const uint64 start = ReadCounter();
			return start;
		}

		// Taken during static initialisation, before the engine thread starts.
		[[maybe_unused]] const uint64 g_startCounterAtLoad = StartCounter();

		/// (counter - start) * units per tick, truncated; the factor is computed once per unit.
		template <uint64 UnitsPerSecond>
		[[nodiscard]] uint64 Elapsed() noexcept
		{
			static const double factor = static_cast<double>(UnitsPerSecond) / CounterFrequency;
			const uint64 now = ReadCounter();
			const uint64 start = StartCounter();
			const uint64 ticks = (now > start) ? (now - start) : 0;
			return static_cast<uint64>(static_cast<double>(ticks) * factor);
		}

		// 100-nanosecond intervals since 1601-01-01, the system time unit the epoch readers are defined on.
		constexpr uint64 FileTimeEpochOffset = 116444736000000000u;

		[[nodiscard]] uint64 ReadFileTime() noexcept
		{
			timespec ts{};
			::clock_gettime(CLOCK_REALTIME, &ts);
			const int64 intervals = static_cast<int64>(ts.tv_sec) * 10000000 + ts.tv_nsec / 100;
			return static_cast<uint64>(intervals + static_cast<int64>(FileTimeEpochOffset));
		}

		[[nodiscard]] uint64 SinceEpoch(const uint64 divisor) noexcept
		{
			return (ReadFileTime() - FileTimeEpochOffset) / divisor;
		}
	}

	namespace Time
	{
		uint64 GetSec() noexcept
		{
			return Elapsed<1>();
		}

		uint64 GetMillisec() noexcept
		{
			return Elapsed<1000>();
		}

		uint64 GetMicrosec() noexcept
		{
			return Elapsed<1000000>();
		}

		uint64 GetNanosec() noexcept
		{
			return Elapsed<1000000000>();
		}

		uint64 GetSecSinceEpoch() noexcept
		{
			return SinceEpoch(10000000u);
		}

		uint64 GetMillisecSinceEpoch() noexcept
		{
			return SinceEpoch(10000u);
		}

		uint64 GetMicrosecSinceEpoch() noexcept
		{
			return SinceEpoch(10u);
		}

		int32 UTCOffsetMinutes() noexcept
		{
			// tzset() rewrites the global timezone value; serialise readers so that the read pairs with the set.
			static std::mutex mutex;
			const std::lock_guard lock{ mutex };
			::tzset();
			return static_cast<int32>(::timezone / -60);
		}
	}
}
