// The measuring objects as script values: Stopwatch, VariableSpeedStopwatch and Timer (read in Duration seconds
// and in every unit), the one-shot clocks MillisecClock, MicrosecClock and RDTSCClock, and namespace Profiler.
// Every reading is the engine object's own, on its own time source: nothing here reads a clock.
#include <angelscript.h>
#include "engine/core/Duration.hpp"
#include "engine/core/MicrosecClock.hpp"
#include "engine/core/MillisecClock.hpp"
#include "engine/core/RDTSCClock.hpp"
#include "engine/core/Stopwatch.hpp"
#include "engine/core/Timer.hpp"
#include "engine/core/VariableSpeedStopwatch.hpp"
#include "engine/core/engine/Profiler.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// The measuring types hold no resource: the script's destructor has nothing to do.
		void DestructNothing(void*) noexcept {}

		template <class Type>
		void ConstructStarting(const bool startImmediately, Type* self)
		{
			new (self) Type{ startImmediately };
		}

		template <class Type>
		void ConstructFromDuration(const Duration& time, const bool startImmediately, Type* self)
		{
			new (self) Type{ time, startImmediately };
		}

		void ConstructWithSpeed(const double speed, const bool startImmediately, VariableSpeedStopwatch* self)
		{
			new (self) VariableSpeedStopwatch{ speed, startImmediately };
		}

		void ConstructFromDurationWithSpeed(
			const Duration& time, const double speed, const bool startImmediately, VariableSpeedStopwatch* self)
		{
			new (self) VariableSpeedStopwatch{ time, speed, startImmediately };
		}

		/// The stopwatch's own time source, so that a stopwatch remade below keeps reading it.
		template <class Type>
		struct ClockOf : Type
		{
			[[nodiscard]] static IClockSource* Get(const Type& stopwatch) noexcept
			{
				return stopwatch.*(&ClockOf::m_clock);
			}
		};

		/// A script's set keeps a paused (or never started) stopwatch paused, holding the given time, where the
		/// engine's set runs it on; a running one runs on from the given time.
		void SetStopwatch(const Duration& time, Stopwatch* self)
		{
			if (self->isRunning())
			{
				self->set(time);
				return;
			}
			*self = Stopwatch{ time, false, ClockOf<Stopwatch>::Get(*self) };
		}

		void SetVariableSpeedStopwatch(const Duration& time, VariableSpeedStopwatch* self)
		{
			if (self->isRunning())
			{
				self->set(time);
				return;
			}
			*self = VariableSpeedStopwatch{ time, self->getSpeed(), false, ClockOf<VariableSpeedStopwatch>::Get(*self) };
		}

		// ---- the readers all three share ----

		template <class Type>
		String Format(const String& pattern, const Type* self)
		{
			return self->format(pattern.view());
		}

		template <class Type>
		int32 Compare(const Duration& time, const Type* self)
		{
			return self->compare(time);
		}

		template <class Type>
		Duration Elapsed(const Type* self)
		{
			return self->elapsed();
		}
	}
}

#include "clocks.inc"
