// Stereo samples and waves for scripts: build them from sizes, durations, arrays, files and notes, edit them sample
// by sample and save them. Engine errors (a length past max_size(), an index past the end) end the script call
// with their own text; the unchecked element access of the engine is checked here.
#include <angelscript.h>
#include <exception>
#include <new>
#include <string>
#include "engine/audio/AudioFormat.hpp"
#include "engine/audio/GMInstrument.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/WaveSample.hpp"
#include "engine/core/Duration.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ScriptTagTypes.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// Runs `action`; an engine exception becomes a script exception with its text.
		template <class Action>
		void Checked(Action&& action)
		{
			// The catch turns a failure into a state on the script context, not a jump: Checked
			// returns normally and the calling wrapper runs on to its end. Each wrapper must
			// therefore have something valid to return or leave behind when the action stopped
			// halfway. Exceptions not derived from std::exception pass through.
			try
			{
				action();
			}
			catch (const std::exception& error)
			{
				SetScriptException(error.what());
			}
		}

		// Shared by the checks made here in Index, PopFront and PopBack; At reports the engine's
		// own text instead.
		constexpr const char* OutOfRange = "Wave: index out of range";

		// ---- WaveSample ----

		void MonoSample(const float value, WaveSample* self) { new (self) WaveSample(value); }

		void StereoSample(const float left, const float right, WaveSample* self) { new (self) WaveSample(left, right); }

		// Serves opMul_r, which AngelScript calls on the right operand: for 0.5f * sample, s is
		// 0.5 and self is the sample.
		[[nodiscard]] WaveSample ScaledLeft(const float s, const WaveSample* self) { return s * *self; }

		WaveSample& SetSample(const WaveSample other, WaveSample* self) { return self->set(other); }

		[[nodiscard]] WaveSample Lerp(const WaveSample other, const float t, const WaveSample* self)
		{
			return self->lerp(other, t);
		}

		// ---- Wave: construction ----

		void SizedWave(const std::size_t count, const ArgSampleRateUint32 rate, Wave* self)
		{
			// The memory behind self is raw at this point, so a Wave must be constructed before
			// anything can be assigned to it. Doing it outside Checked means self holds a live
			// default Wave even if the next step throws.
			new (self) Wave();
			// The temporary is built in full before the assignment starts. If the count is too
			// large, the constructor throws first and self keeps its default state, which the
			// destructor can handle.
			Checked([&] { *self = Wave(count, rate.value); });
		}

		void DurationWave(const Duration& duration, const ArgSampleRateUint32 rate, Wave* self)
		{
			// Same two steps as in SizedWave: a live object first, then the part that may throw.
			new (self) Wave();
			Checked([&] { *self = Wave(duration, rate.value); });
		}

		void FilledWave(const std::size_t count, const WaveSample& sample, const ArgSampleRateUint32 rate, Wave* self)
		{
			new (self) Wave();
			Checked([&] { *self = Wave(count, sample, rate.value); });
		}

		void FilledDurationWave(
			const Duration& duration, const WaveSample& sample, const ArgSampleRateUint32 rate, Wave* self)
		{
			// The default Wave has to come first here too, since the assignment below works on an
			// existing object.
			new (self) Wave();
			Checked([&] { *self = Wave(duration, sample, rate.value); });
		}

		void ArrayWave(const CScriptArray& samples, const ArgSampleRateUint32 rate, Wave* self)
		{
			new (self) Wave(FromScriptArray<WaveSample>(samples), rate.value);
		}

		[[nodiscard]] AudioFormat ToFormat(const int32 format) noexcept
		{
			// Script enums arrive as int32, and the inner cast keeps the low eight bits: 2 stays
			// 2, 258 also becomes 2 and -1 becomes 255. No check is made that the result names a
			// format.
			return static_cast<AudioFormat>(static_cast<uint8>(format));
		}

		void FileWave(const String& path, const int32 format, Wave* self) { new (self) Wave(path, ToFormat(format)); }

		void NoteWave(const int32 instrument, const int32 key, const Duration& duration, const double velocity,
			const ArgSampleRateUint32 rate, Wave* self)
		{
			// Instrument and key are both cut to eight bits before the engine sees them: key 60
			// stays 60, while 300 becomes 44 (300 - 256).
			new (self) Wave(static_cast<GMInstrument>(static_cast<uint8>(instrument)), static_cast<uint8>(key), duration,
				velocity, rate.value);
		}

		// The two durations have the same type, so swapping them would still compile. The first is
		// the time the note is held, the second its release, in the order of the script
		// declaration.
		void NoteReleaseWave(const int32 instrument, const int32 key, const Duration& noteOn, const Duration& release,
			const double velocity, const ArgSampleRateUint32 rate, Wave* self)
		{
			new (self) Wave(static_cast<GMInstrument>(static_cast<uint8>(instrument)), static_cast<uint8>(key), noteOn,
				release, velocity, rate.value);
		}

		// ---- Wave: members ----

		Wave& AssignArray(const CScriptArray& samples, Wave* self)
		{
			*self = Wave(FromScriptArray<WaveSample>(samples), self->sampleRate());
			// The old rate was read as a constructor argument before the assignment replaced the
			// wave, so a 48000 Hz wave is rebuilt from the array with 48000 as its rate.
			return *self;
		}

		void AssignArrayKeepRate(const CScriptArray& samples, Wave* self)
		{
			// Unlike AssignArray, this builds no new Wave and passes no rate; the samples go to
			// the engine's assign on the existing object.
			self->assign(FromScriptArray<WaveSample>(samples));
		}

		[[nodiscard]] bool Save(const String& path, const int32 format, const Wave* self)
		{
			return self->save(path, ToFormat(format));
		}

		[[nodiscard]] WaveSample* At(const std::size_t index, Wave* self)
		{
			// Stays null if at() throws, because the assignment inside the action is then not
			// reached. Checked returns nothing, so the result leaves through this captured
			// variable.
			WaveSample* sample = nullptr;
			Checked([&] { sample = &self->at(index); });
			// A script reference is a pointer on the native side. Null goes back just when the
			// script exception is already set, so the script does not go on to use it.
			return sample;
		}

		[[nodiscard]] WaveSample* Index(const std::size_t index, Wave* self)
		{
			// With three samples, index 2 passes and 3 is refused. An empty wave refuses every
			// index, 0 included, as 0 <= 0 holds. The index is unsigned, so a negative script
			// value arrives as a huge one and is refused too.
			if (self->size() <= index)
			{
				SetScriptException(OutOfRange);
				return nullptr;
			}
			// The address of the element itself, not of a copy, so a script's wave[0].left = 0
			// changes the wave.
			return &(*self)[index];
		}

		// Relies on the check in Index: on an empty wave, index 0 sets the script exception and
		// null is returned.
		[[nodiscard]] WaveSample* Front(Wave* self) { return Index(0, self); }

		// On an empty wave, Index(0, self) is called for its failure: it sets the exception and
		// returns null. This keeps back() from running without an element and avoids size() - 1,
		// which would wrap around at zero.
		[[nodiscard]] WaveSample* Back(Wave* self) { return self->empty() ? Index(0, self) : &self->back(); }

		void PopFront(Wave* self)
		{
			if (self->empty())
			{
				SetScriptException(OutOfRange);
				// Setting the script exception does not leave this function, so without the return
				// pop_front() would still run on the empty wave.
				return;
			}
			self->pop_front();
		}

		void PopBack(Wave* self)
		{
			if (self->empty())
			{
				SetScriptException(OutOfRange);
				// Needed for the same reason as in PopFront: the exception alone does not stop the
				// native code.
				return;
			}
			self->pop_back();
		}

		void Reserve(const std::size_t count, Wave* self)
		{
			// Reserving can throw for a count the wave cannot hold, and the exception must not
			// travel through the script engine's frames.
			Checked([&] { self->reserve(count); });
		}

		[[nodiscard]] bool NotEmpty(const Wave* self) { return !self->empty(); }

		// The engine's function is static, while scripts call max_size() on a wave. The unused
		// pointer gives the wrapper the object-last signature that its registration promises.
		[[nodiscard]] std::size_t MaxSize(const Wave*) { return Wave::max_size(); }

		// Declaration text for a last parameter: its type, then the default expression.
		// AngelScript compiles the expression where a call omits the argument, so scripts must be
		// able to see Wave::DefaultSampleRate, which RegisterWave provides.
		constexpr const char* RateDefault = "Arg::sampleRate_uint32 = (Arg::sampleRate = Wave::DefaultSampleRate)";
	}

	void RegisterWaveSample(asIScriptEngine* engine)
	{
		constexpr const char* T = "WaveSample";
		// Scripts read and write the fields in place at these offsets, with no accessor in
		// between.
		engine->RegisterObjectProperty(T, "float left", offsetof(WaveSample, left));
		engine->RegisterObjectProperty(T, "float right", offsetof(WaveSample, right));
		engine->RegisterObjectBehaviour(T, asBEHAVE_CONSTRUCT, "void f(const WaveSample &in)",
			asFUNCTION(CopyConstruct<WaveSample>), asCALL_CDECL_OBJLAST);
		// Being explicit, this does not let a float turn into a sample unasked; sample = 0.5f
		// still works through opAssign(float) below.
		engine->RegisterObjectBehaviour(T, asBEHAVE_CONSTRUCT, "void f(float) explicit", asFUNCTION(MonoSample),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(T, asBEHAVE_CONSTRUCT, "void f(float, float)", asFUNCTION(StereoSample),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(T, "WaveSample& opAssign(const WaveSample& in)",
			asMETHODPR(WaveSample, operator=, (const WaveSample&), WaveSample&), asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "WaveSample& opAssign(float)",
			asMETHODPR(WaveSample, operator=, (float), WaveSample&), asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "WaveSample opMul(float) const",
			asMETHODPR(WaveSample, operator*, (float) const, WaveSample), asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "WaveSample opMul_r(float) const", asFUNCTION(ScaledLeft),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(T, "WaveSample& opMulAssign(double)", asMETHOD(WaveSample, operator*=),
			asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "void clear()", asMETHOD(WaveSample, clear), asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "WaveSample& set(float)", asMETHODPR(WaveSample, set, (float), WaveSample&),
			asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "WaveSample& set(float, float)",
			asMETHODPR(WaveSample, set, (float, float), WaveSample&), asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "WaveSample& set(WaveSample)", asFUNCTION(SetSample), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(T, "void swapChannel()", asMETHOD(WaveSample, swapChannel), asCALL_THISCALL);
		engine->RegisterObjectMethod(T, "WaveSample lerp(WaveSample, float) const", asFUNCTION(Lerp),
			asCALL_CDECL_OBJLAST);

		// The functions below become WaveSample::Zero() and so on. The namespace is engine-wide
		// state, so it must be reset at the end or later registrations would land in it.
		engine->SetDefaultNamespace("WaveSample");
		engine->RegisterGlobalFunction("WaveSample FromInt16(int16)", asFUNCTIONPR(WaveSample::FromInt16, (int16), WaveSample),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("WaveSample FromInt16(int16, int16)",
			asFUNCTIONPR(WaveSample::FromInt16, (int16, int16), WaveSample), asCALL_CDECL);
		engine->RegisterGlobalFunction("WaveSample Zero()", asFUNCTION(WaveSample::Zero), asCALL_CDECL);
		engine->RegisterGlobalFunction("WaveSample Min()", asFUNCTION(WaveSample::Min), asCALL_CDECL);
		engine->RegisterGlobalFunction("WaveSample Max()", asFUNCTION(WaveSample::Max), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	// AngelScript parses each declaration as it is registered, so the types named here, such as
	// WaveSample, Duration, String, Array and the sample rate argument, must be known to the
	// engine before this runs.
	void RegisterWave(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Wave");
		// The cast is there because the call takes a plain void pointer; the const in the
		// declaration is what stops scripts from writing. The engine keeps the address, so the
		// variable has to outlive it.
		engine->RegisterGlobalProperty("const uint32 MinSampleRate", const_cast<uint32*>(&Wave::MinSampleRate));
		engine->RegisterGlobalProperty("const uint32 DefaultSampleRate", const_cast<uint32*>(&Wave::DefaultSampleRate));
		engine->RegisterGlobalProperty("const uint32 MaxSampleRate", const_cast<uint32*>(&Wave::MaxSampleRate));
		engine->SetDefaultNamespace("");

		constexpr const char* T = "Wave";
		// A std::string, so that the literals below can be joined to it with +.
		const std::string rate = RateDefault;
		auto construct = [engine, T](const std::string& declaration, const asSFuncPtr& function) {
			engine->RegisterObjectBehaviour(T, asBEHAVE_CONSTRUCT, declaration.c_str(), function, asCALL_CDECL_OBJLAST);
		};
		construct("void f()", asFUNCTION(DefaultConstruct<Wave>));
		construct("void f(const Wave& in)", asFUNCTION(CopyConstruct<Wave>));
		// Expands to "void f(size_t, Arg::sampleRate_uint32 = (Arg::sampleRate =
		// Wave::DefaultSampleRate)) explicit", so Wave(1000) reaches SizedWave with count 1000 and
		// the default rate.
		construct("void f(size_t, " + rate + ") explicit", asFUNCTION(SizedWave));
		construct("void f(const Duration& in, " + rate + ") explicit", asFUNCTION(DurationWave));
		construct("void f(size_t, const WaveSample& in, " + rate + ")", asFUNCTION(FilledWave));
		construct("void f(const Duration& in, const WaveSample& in, " + rate + ")", asFUNCTION(FilledDurationWave));
		construct("void f(const Array<WaveSample>& in, " + rate + ") explicit", asFUNCTION(ArrayWave));
		construct("void f(const String& in, AudioFormat format = AudioFormat::Unspecified) explicit",
			asFUNCTION(FileWave));
		construct("void f(GMInstrument instrument, int32 key, const Duration& in, double velocity = 1.0, " + rate + ")",
			asFUNCTION(NoteWave));
		// The second Duration tells this overload from the one above: a Duration as fourth
		// argument leads to NoteReleaseWave, a number to NoteWave as the velocity.
		construct("void f(GMInstrument instrument, int32 key, const Duration& in, const Duration& in, "
				  "double velocity = 1.0, " + rate + ")",
			asFUNCTION(NoteReleaseWave));
		engine->RegisterObjectBehaviour(T, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Destruct<Wave>),
			asCALL_CDECL_OBJLAST);

		// The convention must fit the function: THISCALL for the engine's own members,
		// CDECL_OBJLAST for the wrappers above, which take self last. A wrong one would misplace
		// the arguments.
		auto method = [engine, T](const char* declaration, const asSFuncPtr& function, const asDWORD convention) {
			engine->RegisterObjectMethod(T, declaration, function, convention);
		};
		method("Wave& opAssign(const Wave& in)", asMETHODPR(Wave, operator=, (const Wave&), Wave&), asCALL_THISCALL);
		method("Wave& opAssign(const Array<WaveSample>& in)", asFUNCTION(AssignArray), asCALL_CDECL_OBJLAST);
		method("uint32 sampleRate() const", asMETHOD(Wave, sampleRate), asCALL_THISCALL);
		method("void setSampleRate(uint32)", asMETHOD(Wave, setSampleRate), asCALL_THISCALL);
		method("size_t samples() const", asMETHOD(Wave, samples), asCALL_THISCALL);
		method("size_t lengthSample() const", asMETHOD(Wave, lengthSample), asCALL_THISCALL);
		method("double lengthSec() const", asMETHOD(Wave, lengthSec), asCALL_THISCALL);
		method("void fillZero()", asMETHOD(Wave, fillZero), asCALL_THISCALL);
		method("Wave& swapLR()", asMETHOD(Wave, swapLR), asCALL_THISCALL);
		method("Wave& removeSilenceFromBeginning()", asMETHOD(Wave, removeSilenceFromBeginning), asCALL_THISCALL);
		method("Wave& removeSilenceFromEnd()", asMETHOD(Wave, removeSilenceFromEnd), asCALL_THISCALL);
		method("Wave& fadeIn(size_t)", asMETHOD(Wave, fadeIn), asCALL_THISCALL);
		method("Wave& fadeOut(size_t)", asMETHOD(Wave, fadeOut), asCALL_THISCALL);
		method("void deinterleave()", asMETHOD(Wave, deinterleave), asCALL_THISCALL);
		method("bool save(const String& in, AudioFormat format = AudioFormat::Unspecified)", asFUNCTION(Save),
			asCALL_CDECL_OBJLAST);
		method("bool saveWithDialog()", asMETHOD(Wave, saveWithDialog), asCALL_THISCALL);
		method("void assign(const Wave& in)", asMETHODPR(Wave, assign, (const Wave&), void), asCALL_THISCALL);
		method("void assign(const Array<WaveSample>& in)", asFUNCTION(AssignArrayKeepRate), asCALL_CDECL_OBJLAST);
		// One wrapper serves both overloads. At takes a mutable Wave, so it is the const in the
		// second declaration that keeps a script from changing samples of a const wave; opIndex,
		// front and back work the same way.
		method("WaveSample& at(size_t index)", asFUNCTION(At), asCALL_CDECL_OBJLAST);
		method("const WaveSample& at(size_t index) const", asFUNCTION(At), asCALL_CDECL_OBJLAST);
		method("WaveSample& opIndex(size_t index)", asFUNCTION(Index), asCALL_CDECL_OBJLAST);
		method("const WaveSample& opIndex(size_t index) const", asFUNCTION(Index), asCALL_CDECL_OBJLAST);
		method("void push_front(const WaveSample& in)", asMETHOD(Wave, push_front), asCALL_THISCALL);
		method("void push_back(const WaveSample& in)", asMETHOD(Wave, push_back), asCALL_THISCALL);
		method("void pop_front()", asFUNCTION(PopFront), asCALL_CDECL_OBJLAST);
		method("void pop_front_N(size_t)", asMETHOD(Wave, pop_front_N), asCALL_THISCALL);
		method("void pop_back()", asFUNCTION(PopBack), asCALL_CDECL_OBJLAST);
		method("void pop_back_N(size_t)", asMETHOD(Wave, pop_back_N), asCALL_THISCALL);
		// Returns the wave by reference, so scripts can chain: wave << a << b.
		method("Wave& opShl(const WaveSample& in)", asMETHOD(Wave, operator<<), asCALL_THISCALL);
		method("WaveSample& front()", asFUNCTION(Front), asCALL_CDECL_OBJLAST);
		method("const WaveSample& front() const", asFUNCTION(Front), asCALL_CDECL_OBJLAST);
		method("WaveSample& back()", asFUNCTION(Back), asCALL_CDECL_OBJLAST);
		method("const WaveSample& back() const", asFUNCTION(Back), asCALL_CDECL_OBJLAST);
		method("bool empty() const", asMETHOD(Wave, empty), asCALL_THISCALL);
		method("bool isEmpty() const", asMETHOD(Wave, isEmpty), asCALL_THISCALL);
		method("bool opImplConv() const", asFUNCTION(NotEmpty), asCALL_CDECL_OBJLAST);
		method("size_t size_bytes() const", asMETHOD(Wave, size_bytes), asCALL_THISCALL);
		method("size_t size() const", asMETHOD(Wave, size), asCALL_THISCALL);
		method("size_t max_size() const", asFUNCTION(MaxSize), asCALL_CDECL_OBJLAST);
		method("void reserve(size_t)", asFUNCTION(Reserve), asCALL_CDECL_OBJLAST);
		method("size_t capacity() const", asMETHOD(Wave, capacity), asCALL_THISCALL);
		method("void shrink_to_fit()", asMETHOD(Wave, shrink_to_fit), asCALL_THISCALL);
		method("void clear()", asMETHOD(Wave, clear), asCALL_THISCALL);
		method("void release()", asMETHOD(Wave, release), asCALL_THISCALL);
	}
}
