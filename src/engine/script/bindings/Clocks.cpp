// The measuring objects as script values: Stopwatch, VariableSpeedStopwatch and Timer (read in Duration seconds
// and in every unit), the one-shot clocks MillisecClock, MicrosecClock and RDTSCClock, and namespace Profiler.
// Every reading is the engine object's own, on its own time source: nothing here reads a clock.
#include <angelscript.h>
#include <string>
#include "engine/core/Duration.hpp"
#include "engine/core/MicrosecClock.hpp"
#include "engine/core/MillisecClock.hpp"
#include "engine/core/RDTSCClock.hpp"
#include "engine/core/Stopwatch.hpp"
#include "engine/core/Timer.hpp"
#include "engine/core/VariableSpeedStopwatch.hpp"
#include "engine/core/engine/Profiler.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// The measuring types hold no resource: the script's destructor has nothing to do.
		void DestructNothing(void*) noexcept {}

		// Builds the object by placement new in memory that AngelScript has already allocated, so
		// it must not allocate or free anything itself. The object pointer comes last because
		// Behaviour registers with asCALL_CDECL_OBJLAST.
		template <class Type>
		void ConstructStarting(const bool startImmediately, Type* self)
		{
			new (self) Type{ startImmediately };
		}

		// Serves Stopwatch and Timer; VariableSpeedStopwatch has a wrapper of its own because its
		// constructor takes the speed between the time and the flag. A default written in the
		// script declaration is filled in by the script compiler, so both arguments arrive here.
		template <class Type>
		void ConstructFromDuration(const Duration& time, const bool startImmediately, Type* self)
		{
			new (self) Type{ time, startImmediately };
		}

		// The C++ parameters follow the script declaration in order and type, with the object
		// added at the end. Changing one side without the other would make the call read its
		// arguments wrongly.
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
			// Naming the member through the derived class satisfies access checks that a direct
			// stopwatch.m_clock would not pass if the member is protected. The pointer still has
			// the type of a member of the declaring class, so it applies to a plain Type without a
			// cast, and no ClockOf object is needed.
			[[nodiscard]] static IClockSource* Get(const Type& stopwatch) noexcept
			{
				return stopwatch.*(&ClockOf::m_clock);
			}
		};

		/// A script's set keeps a paused (or never started) stopwatch paused, holding the given time, where the
		/// engine's set runs it on; a running one runs on from the given time.
		void SetStopwatch(const Duration& time, Stopwatch* self)
		{
			// Only a running stopwatch may go through the engine's set. Otherwise the object is
			// replaced by one built with startImmediately false: paused at 3 s, set(10 s) leaves
			// it holding 10 s and still not running. The clock is read from the old object before
			// the assignment overwrites it.
			if (self->isRunning())
			{
				self->set(time);
				return;
			}
			*self = Stopwatch{ time, false, ClockOf<Stopwatch>::Get(*self) };
		}

		// Same rule as SetStopwatch, but the rebuilt object must also be given the old speed. Both
		// getSpeed() and the clock are read while the temporary is built, before *self is
		// overwritten; leaving the speed out would lose a value the script had set.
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
			// The view borrows the characters of pattern, which the caller keeps alive for the
			// length of this call.
			return self->format(pattern.view());
		}

		// Backs opCmp, from which AngelScript derives the ordering operators by the sign of the
		// result. The object is the left operand although it is the last parameter, so the sign
		// must describe self against time and not the reverse.
		template <class Type>
		int32 Compare(const Duration& time, const Type* self)
		{
			return self->compare(time);
		}

		// Used for the two stopwatches; a Timer is given duration() and remaining() in its own
		// registration instead.
		template <class Type>
		Duration Elapsed(const Type* self)
		{
			return self->elapsed();
		}

		/// The registrar of one type's methods, in the order it is called.
		template <class Type>
		class Methods
		{
		public:
			// Keeps both pointers without copying or owning them. The registrar is a local of one
			// registration function, and the type name it receives there is a string literal, so
			// both outlast it.
			Methods(asIScriptEngine* engine, const char* type)
				: m_engine{ engine },
				  m_type{ type }
			{}

			// For real member functions, as made by asMETHOD or asMETHODPR. A free function passed
			// here would be called with the wrong convention; those belong in last().
			void native(const char* declaration, const asSFuncPtr& function) const
			{
				m_engine->RegisterObjectMethod(m_type, declaration, function, asCALL_THISCALL);
			}

			// For free functions that take the object as their final parameter, such as Format,
			// Compare and SetStopwatch.
			void last(const char* declaration, const asSFuncPtr& function) const
			{
				m_engine->RegisterObjectMethod(m_type, declaration, function, asCALL_CDECL_OBJLAST);
			}

			/// d ... us in their int32/int64 pairs, then dF ... usF. "int64 us()" is the whole count.
			void readers() const
			{
				// asMETHOD takes a member's address by name alone, so each name used in this list
				// must have a single overload in every Type the class is used with. An overloaded
				// one needs asMETHODPR and its signature.
				native("int32 d() const", asMETHOD(Type, d));
				native("int64 d64() const", asMETHOD(Type, d64));
				native("int32 h() const", asMETHOD(Type, h));
				native("int64 h64() const", asMETHOD(Type, h64));
				native("int32 min() const", asMETHOD(Type, min));
				native("int64 min64() const", asMETHOD(Type, min64));
				native("int32 s() const", asMETHOD(Type, s));
				native("int64 s64() const", asMETHOD(Type, s64));
				native("int32 ms() const", asMETHOD(Type, ms));
				native("int64 ms64() const", asMETHOD(Type, ms64));
				// Both microsecond readers bind us64. An int32 would run out at 2,147,483,647
				// microseconds, a little under 36 minutes, so the short name is 64 bits wide here,
				// unlike the other units.
				native("int64 us() const", asMETHOD(Type, us64));
				native("int64 us64() const", asMETHOD(Type, us64));
				native("double dF() const", asMETHOD(Type, dF));
				native("double hF() const", asMETHOD(Type, hF));
				native("double minF() const", asMETHOD(Type, minF));
				native("double sF() const", asMETHOD(Type, sF));
				native("double msF() const", asMETHOD(Type, msF));
				native("double usF() const", asMETHOD(Type, usF));
			}

			/// start, pause, resume, reset and restart (the timer's has an overload, hence given).
			void controls(const asSFuncPtr& restart) const
			{
				native("void start()", asMETHOD(Type, start));
				native("void pause()", asMETHOD(Type, pause));
				native("void resume()", asMETHOD(Type, resume));
				native("void reset()", asMETHOD(Type, reset));
				native("void restart()", restart);
			}

			void flags() const
			{
				native("bool isStarted() const", asMETHOD(Type, isStarted));
				native("bool isPaused() const", asMETHOD(Type, isPaused));
				native("bool isRunning() const", asMETHOD(Type, isRunning));
			}

			void formatAndCompare() const
			{
				// The default pattern lives in the declaration: a script calling format() with no
				// argument still reaches Format with a full String.
				last("String format(const String& in format = \"H:mm:ss.xx\")", asFUNCTION(Format<Type>));
				last("int32 opCmp(const Duration& in) const", asFUNCTION(Compare<Type>));
			}

		private:
			asIScriptEngine* m_engine;
			const char* m_type;
		};

		// Every function given here must take the object last, the destructor included:
		// DestructNothing receives it as its single void pointer.
		void Behaviour(asIScriptEngine* engine, const char* type, const asEBehaviours behaviour,
			const char* declaration, const asSFuncPtr& function)
		{
			engine->RegisterObjectBehaviour(type, behaviour, declaration, function, asCALL_CDECL_OBJLAST);
		}

		/// A one-shot clock: made, read, reported; never copied.
		template <class Clock>
		void RegisterClock(asIScriptEngine* engine, const char* type, const char* reading, const asSFuncPtr& read)
		{
			Behaviour(engine, type, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<Clock>));
			Behaviour(engine, type, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructNothing));
			// The declaration and the method come from the caller because the clocks differ in the
			// name of their reading: ms, us or cycles. The two must describe the same function,
			// since the engine trusts the text for the return type.
			engine->RegisterObjectMethod(type, reading, read, asCALL_THISCALL);
			engine->RegisterObjectMethod(type, "void log() const", asMETHOD(Clock, log), asCALL_THISCALL);
			engine->RegisterObjectMethod(type, "void console() const", asMETHOD(Clock, console), asCALL_THISCALL);
			engine->RegisterObjectMethod(type, "void print() const", asMETHOD(Clock, print), asCALL_THISCALL);
		}
	}

	// The script type must already be registered under this name, and Duration and String must be
	// known too, because AngelScript resolves the names in a declaration at the moment it is
	// registered.
	void RegisterStopwatch(asIScriptEngine* engine)
	{
		const char* type = "Stopwatch";
		Behaviour(engine, type, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<Stopwatch>));
		// explicit keeps a plain bool, or a Duration in the next constructor, from turning into a
		// stopwatch silently when one is expected.
		Behaviour(engine, type, asBEHAVE_CONSTRUCT, "void f(bool startImmediately) explicit",
			asFUNCTION(ConstructStarting<Stopwatch>));
		Behaviour(engine, type, asBEHAVE_CONSTRUCT, "void f(const Duration& in, bool startImmediately = false) explicit",
			asFUNCTION(ConstructFromDuration<Stopwatch>));
		Behaviour(engine, type, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructNothing));

		const Methods<Stopwatch> methods{ engine, type };
		methods.flags();
		methods.controls(asMETHOD(Stopwatch, restart));
		// Binds the wrapper and not Stopwatch::set, which would set a paused stopwatch running.
		methods.last("void set(const Duration& in)", asFUNCTION(SetStopwatch));
		methods.readers();
		methods.last("Duration elapsed() const", asFUNCTION(Elapsed<Stopwatch>));
		methods.formatAndCompare();
	}

	void RegisterVariableSpeedStopwatch(asIScriptEngine* engine)
	{
		const char* type = "VariableSpeedStopwatch";
		Behaviour(engine, type, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<VariableSpeedStopwatch>));
		Behaviour(engine, type, asBEHAVE_CONSTRUCT, "void f(bool startImmediately) explicit",
			asFUNCTION(ConstructStarting<VariableSpeedStopwatch>));
		Behaviour(engine, type, asBEHAVE_CONSTRUCT, "void f(double speed, bool startImmediately = false) explicit",
			asFUNCTION(ConstructWithSpeed));
		// With the speed in second place, a script that wants an immediate start from a given time
		// must write the speed as well, as in (time, 1.0, true).
		Behaviour(engine, type, asBEHAVE_CONSTRUCT,
			"void f(const Duration& in, double speed = 1.0, bool startImmediately = false) explicit",
			asFUNCTION(ConstructFromDurationWithSpeed));
		Behaviour(engine, type, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructNothing));

		const Methods<VariableSpeedStopwatch> methods{ engine, type };
		methods.flags();
		methods.controls(asMETHOD(VariableSpeedStopwatch, restart));
		methods.last("void set(const Duration& in)", asFUNCTION(SetVariableSpeedStopwatch));
		methods.native("void setSpeed(double speed)", asMETHOD(VariableSpeedStopwatch, setSpeed));
		methods.native("double getSpeed() const", asMETHOD(VariableSpeedStopwatch, getSpeed));
		methods.readers();
		methods.last("Duration elapsed() const", asFUNCTION(Elapsed<VariableSpeedStopwatch>));
		methods.formatAndCompare();
	}

	void RegisterTimer(asIScriptEngine* engine)
	{
		const char* type = "Timer";
		Behaviour(engine, type, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<Timer>));
		Behaviour(engine, type, asBEHAVE_CONSTRUCT, "void f(const Duration& in, bool startImmediately = false) explicit",
			asFUNCTION(ConstructFromDuration<Timer>));
		Behaviour(engine, type, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructNothing));

		const Methods<Timer> methods{ engine, type };
		methods.flags();
		methods.native("bool reachedZero() const", asMETHOD(Timer, reachedZero));
		// Timer overloads restart, so its name alone has no single address. The empty parameter
		// list picks the plain form here, and the next line picks the one that takes a new
		// Duration.
		methods.controls(asMETHODPR(Timer, restart, (), void));
		methods.native("void restart(const Duration& in)", asMETHODPR(Timer, restart, (const Duration&), void));
		// Unlike the stopwatches, a Timer gets the engine's own set, with no wrapper to treat the
		// paused state apart.
		methods.native("void set(const Duration& in)", asMETHOD(Timer, set));
		methods.native("void setRemaining(const Duration& in)", asMETHOD(Timer, setRemaining));
		methods.readers();
		methods.native("Duration duration() const", asMETHOD(Timer, duration));
		methods.native("Duration remaining() const", asMETHOD(Timer, remaining));
		methods.native("double progress1_0() const", asMETHOD(Timer, progress1_0));
		methods.native("double progress0_1() const", asMETHOD(Timer, progress0_1));
		methods.formatAndCompare();
	}

	void RegisterProfiler(asIScriptEngine* engine)
	{
		// The default namespace is state of the engine that lasts until changed. It must be put
		// back to the global one at the end, or whatever is registered next would land in
		// Profiler.
		engine->SetDefaultNamespace("Profiler");
		engine->RegisterGlobalFunction("int32 FPS()", asFUNCTION(Profiler::FPS), asCALL_CDECL);
		engine->RegisterGlobalFunction("void EnableAssetCreationWarning(bool)",
			asFUNCTION(Profiler::EnableAssetCreationWarning), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	void RegisterMillisecClock(asIScriptEngine* engine)
	{
		RegisterClock<MillisecClock>(engine, "MillisecClock", "uint64 ms() const", asMETHOD(MillisecClock, ms));
	}

	void RegisterMicrosecClock(asIScriptEngine* engine)
	{
		RegisterClock<MicrosecClock>(engine, "MicrosecClock", "uint64 us() const", asMETHOD(MicrosecClock, us));
	}

	void RegisterRDTSCClock(asIScriptEngine* engine)
	{
		RegisterClock<RDTSCClock>(engine, "RDTSCClock", "uint64 cycles() const", asMETHOD(RDTSCClock, cycles));
	}
}
