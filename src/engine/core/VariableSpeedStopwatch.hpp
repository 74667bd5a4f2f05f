#pragma once
#include "engine/core/Duration.hpp"
#include "engine/core/StopwatchBase.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	class IClockSource;

	/// A stopwatch in nanoseconds whose time runs at a changeable speed. Reading a running one integrates
	/// the time since the last reading at the speed in force, so a speed change never rescales the past.
	class VariableSpeedStopwatch : public detail::StopwatchBase<VariableSpeedStopwatch, 1000>
	{
	public:
		VariableSpeedStopwatch() = default;

		explicit VariableSpeedStopwatch(const bool startImmediately, IClockSource* clock = nullptr)
			: StopwatchBase{ startImmediately, clock }
		{}

		explicit VariableSpeedStopwatch(
			const double speed, const bool startImmediately = false, IClockSource* clock = nullptr)
			: StopwatchBase{ startImmediately, clock },
			  m_speed{ speed }
		{}

		/// Started and paused at the given time; running from it when startImmediately is true.
		explicit VariableSpeedStopwatch(const Duration& time, const double speed = 1.0,
			const bool startImmediately = false, IClockSource* clock = nullptr)
			: StopwatchBase{ time, startImmediately, clock },
			  m_speed{ speed }
		{}

		/// Settles the time run so far at the old speed, then switches to the new one.
		void setSpeed(double speed);

		[[nodiscard]] double getSpeed() const noexcept { return m_speed; }

	private:
		friend class detail::TimeUnitReaders<VariableSpeedStopwatch, 1000>;
		friend class detail::StopwatchBase<VariableSpeedStopwatch, 1000>;

		/// Elapsed (speed-scaled) nanoseconds; brings a running stopwatch up to date.
		[[nodiscard]] int64 readTicks() const;

		double m_speed = 1.0;
	};
}
