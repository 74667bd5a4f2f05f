#pragma once
#include "engine/core/Duration.hpp"
#include "engine/core/StopwatchBase.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	class IClockSource;

	/// Measures elapsed time in microseconds on the engine's monotonic clock (or on a given clock source).
	/// A fresh or reset stopwatch is not started and paused; `start` acts whenever it is paused.
	class Stopwatch : public detail::StopwatchBase<Stopwatch, 1>
	{
	public:
		Stopwatch() = default;

		explicit Stopwatch(const bool startImmediately, IClockSource* clock = nullptr)
			: StopwatchBase{ startImmediately, clock }
		{}

		/// Started and paused at the given time; running from it when startImmediately is true.
		explicit Stopwatch(const Duration& time, const bool startImmediately = false, IClockSource* clock = nullptr)
			: StopwatchBase{ time, startImmediately, clock }
		{}

	private:
		friend class detail::TimeUnitReaders<Stopwatch, 1>;
		friend class detail::StopwatchBase<Stopwatch, 1>;

		/// Elapsed microseconds.
		[[nodiscard]] int64 readTicks() const;
	};
}
