// Sounds for scripts: stereo samples and waves, built from sizes, durations, arrays, files and notes, edited sample
// by sample and saved; the Audio handle, made from waves, files, streams and notes; and the audio component's global
// controls (voices, pause and resume, the master and bus volumes, the buses' filter slots, the latest output
// samples). Engine errors (a length past max_size(), an index past the end) end the script call with their own
// text; the unchecked element access of the engine is checked here. Instruments and keys reach the engine as their
// low 8 bits; a bus outside 0-3 as a bus the engine ignores (never as its low 8 bits, which could name a real bus).
#include <angelscript.h>
#include <cstddef>
#include <exception>
#include <new>
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioFormat.hpp"
#include "engine/audio/GMInstrument.hpp"
#include "engine/audio/GlobalAudio.hpp"
#include "engine/audio/MixBus.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/WaveSample.hpp"
#include "engine/core/Duration.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/bindings/AudioBus.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ScriptTagTypes.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The script enum's values, 32 bits each; the engine's constants are one byte.
		const int32 BusConstants[MixBusCount] = { 0, 1, 2, 3 };

		/// Runs `action`; an engine exception becomes a script exception with its text.
		template <class Action>
		void Checked(Action&& action)
		{
			// Only std::exception and types derived from it are turned into script exceptions. The
			// function then returns normally, so a caller that needs a result must have set a
			// fallback beforehand, as At does.
			try
			{
				action();
			}
			catch (const std::exception& error)
			{
				SetScriptException(error.what());
			}
		}

		// Shared by the checks made here; errors thrown by the engine bring their own text
		// instead.
		constexpr const char* OutOfRange = "Wave: index out of range";

		// ---- WaveSample ----

		void MonoSample(const float value, WaveSample* self) { new (self) WaveSample(value); }

		void StereoSample(const float left, const float right, WaveSample* self) { new (self) WaveSample(left, right); }

		// Serves the form with the number on the left, s * sample.
		[[nodiscard]] WaveSample ScaledLeft(const float s, const WaveSample* self) { return s * *self; }

		WaveSample& SetSample(const WaveSample other, WaveSample* self) { return self->set(other); }

		[[nodiscard]] WaveSample Lerp(const WaveSample other, const float t, const WaveSample* self)
		{
			return self->lerp(other, t);
		}

		// ---- Wave: construction ----

		void SizedWave(const std::size_t count, const ArgSampleRateUint32 rate, Wave* self)
		{
			// The empty Wave comes first so that `self` is a live object even when the sized
			// constructor throws. The sized wave is built as a temporary and assigned only when
			// complete, so a failure leaves an empty wave, not raw memory. The other size and
			// duration constructors below follow the same two steps.
			new (self) Wave();
			Checked([&] { *self = Wave(count, rate.value); });
		}

		void DurationWave(const Duration& duration, const ArgSampleRateUint32 rate, Wave* self)
		{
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
			new (self) Wave();
			Checked([&] { *self = Wave(duration, sample, rate.value); });
		}

		void ArrayWave(const CScriptArray& samples, const ArgSampleRateUint32 rate, Wave* self)
		{
			new (self) Wave(FromScriptArray<WaveSample>(samples), rate.value);
		}

		[[nodiscard]] AudioFormat ToFormat(const int32 format) noexcept
		{
			// The first cast keeps the low 8 bits, the second names them as a format: 257 becomes
			// 1.
			return static_cast<AudioFormat>(static_cast<uint8>(format));
		}

		void FileWave(const String& path, const int32 format, Wave* self) { new (self) Wave(path, ToFormat(format)); }

		void NoteWave(const int32 instrument, const int32 key, const Duration& duration, const double velocity,
			const ArgSampleRateUint32 rate, Wave* self)
		{
			// Both numbers are narrowed to 8 bits: key 60 arrives as 60, and 316 (256 + 60) as 60
			// too.
			new (self) Wave(static_cast<GMInstrument>(static_cast<uint8>(instrument)), static_cast<uint8>(key), duration,
				velocity, rate.value);
		}

		void NoteReleaseWave(const int32 instrument, const int32 key, const Duration& noteOn, const Duration& release,
			const double velocity, const ArgSampleRateUint32 rate, Wave* self)
		{
			// noteOn and release have the same type, so exchanging them would still compile; keep
			// the order of the Wave constructor.
			new (self) Wave(static_cast<GMInstrument>(static_cast<uint8>(instrument)), static_cast<uint8>(key), noteOn,
				release, velocity, rate.value);
		}

		// ---- Wave: members ----

		Wave& AssignArray(const CScriptArray& samples, Wave* self)
		{
			*self = Wave(FromScriptArray<WaveSample>(samples), self->sampleRate());
			// The sample rate outlives the replacement because it was read from `self` on the
			// right-hand side, before the assignment overwrote it.
			return *self;
		}

		void AssignArrayKeepRate(const CScriptArray& samples, Wave* self)
		{
			// AssignArray builds a new Wave and has to supply a rate; this goes through the wave's
			// own assign and passes none.
			self->assign(FromScriptArray<WaveSample>(samples));
		}

		[[nodiscard]] bool Save(const String& path, const int32 format, const Wave* self)
		{
			return self->save(path, ToFormat(format));
		}

		[[nodiscard]] WaveSample* At(const std::size_t index, Wave* self)
		{
			// Stays null when at() throws, so the script call ends with the engine's exception and
			// a null result.
			WaveSample* sample = nullptr;
			Checked([&] { sample = &self->at(index); });
			return sample;
		}

		[[nodiscard]] WaveSample* Index(const std::size_t index, Wave* self)
		{
			// The check must come before operator[], which does not make it. With 4 samples, index
			// 3 passes and 4 is refused; an empty wave refuses even 0, which Front and Back rely
			// on.
			if (self->size() <= index)
			{
				SetScriptException(OutOfRange);
				return nullptr;
			}
			// The address of the sample inside the wave, not of a copy, so a script that writes
			// through it changes the wave.
			return &(*self)[index];
		}

		[[nodiscard]] WaveSample* Front(Wave* self) { return Index(0, self); }

		// For an empty wave, Index(0) is called only for its effect: it sets the exception and
		// returns null, and back() is never reached.
		[[nodiscard]] WaveSample* Back(Wave* self) { return self->empty() ? Index(0, self) : &self->back(); }

		void PopFront(Wave* self)
		{
			// The engine's pop is reached only with at least one sample; otherwise the wave is
			// left as it is and the script gets the exception.
			if (self->empty())
			{
				SetScriptException(OutOfRange);
				return;
			}
			self->pop_front();
		}

		void PopBack(Wave* self)
		{
			if (self->empty())
			{
				SetScriptException(OutOfRange);
				return;
			}
			self->pop_back();
		}

		void Reserve(const std::size_t count, Wave* self)
		{
			// A count the engine refuses by throwing ends the script call with the engine's text.
			Checked([&] { self->reserve(count); });
		}

		[[nodiscard]] bool NotEmpty(const Wave* self) { return !self->empty(); }

		// The wave goes unnamed because max_size() is static: the answer does not depend on the
		// object.
		[[nodiscard]] std::size_t MaxSize(const Wave*) { return Wave::max_size(); }

		// ---- Audio ----

		void EmptyAudio(Audio* self) { new (self) Audio(); }

		void WaveAudio(const Wave& wave, Audio* self) { new (self) Audio(wave); }

		void WaveLoopAudio(const Wave& wave, const bool loop, Audio* self) { new (self) Audio(wave, loop); }

		// The StringView only borrows the characters of `path`, which outlives the constructor
		// call.
		void FileAudio(const String& path, Audio* self) { new (self) Audio(StringView{ path }); }

		void FileLoopAudio(const String& path, const bool loop, Audio* self) { new (self) Audio(StringView{ path }, loop); }

		// The tag arrives as the one byte the script passes: an empty C++ class by value would take no register.
		void StreamAudio(const uint8, const String& path, Audio* self)
		{
			// The script's tag byte is ignored. Audio::Stream, supplied here, is what picks the
			// streaming constructor.
			new (self) Audio(Audio::Stream, StringView{ path });
		}

		void StreamLoopAudio(const uint8, const String& path, const bool loop, Audio* self)
		{
			new (self) Audio(Audio::Stream, StringView{ path }, loop);
		}

		void NoteAudio(const int32 instrument, const int32 key, const Duration& duration, const double velocity,
			const ArgSampleRateUint32 rate, Audio* self)
		{
			// Instrument and key are narrowed to 8 bits as in NoteWave.
			new (self) Audio(static_cast<GMInstrument>(static_cast<uint8>(instrument)), static_cast<uint8>(key),
				duration, velocity, rate.value);
		}

		void NoteReleaseAudio(const int32 instrument, const int32 key, const Duration& noteOn, const Duration& release,
			const double velocity, const ArgSampleRateUint32 rate, Audio* self)
		{
			new (self) Audio(static_cast<GMInstrument>(static_cast<uint8>(instrument)), static_cast<uint8>(key),
				noteOn, release, velocity, rate.value);
		}

		void EmptyStreamingTag(AudioFileStreaming* self) { new (self) AudioFileStreaming{}; }

		Audio& Assign(const Audio& other, Audio* self)
		{
			*self = other;
			return *self;
		}

		void Release(Audio* self) { self->release(); }

		void Play(const int32 bus, const Audio* self) { self->play(ToMixBus(bus)); }

		// Fade and bus are accepted in either order; this wrapper and PlayBusFirst each forward to
		// the overload with their own order.
		void PlayFadeFirst(const Duration& fade, const int32 bus, const Audio* self) { self->play(fade, ToMixBus(bus)); }

		void PlayBusFirst(const int32 bus, const Duration& fade, const Audio* self) { self->play(ToMixBus(bus), fade); }

		void PlayOneShot(const double volume, const double pan, const double speed, const int32 bus, const Audio* self)
		{
			// Volume, pan and speed are all doubles, so a changed order would compile unnoticed.
			self->playOneShot(volume, pan, speed, ToMixBus(bus));
		}

		void PlayOneShotBusFirst(const int32 bus, const double volume, const double pan, const double speed,
			const Audio* self)
		{
			self->playOneShot(ToMixBus(bus), volume, pan, speed);
		}

		[[nodiscard]] std::size_t LoopCount(const Audio* self) { return self->loopCount(); }

		// ---- GlobalAudio ----

		[[nodiscard]] CScriptArray* Samples() { return ToScriptArray(GlobalAudio::GetSamples(), "Array<float>"); }

		[[nodiscard]] CScriptArray* BusSamples(const int32 bus)
		{
			// The type name must be the script array type whose elements match the samples
			// returned. A bus outside 0-3 gives an empty array.
			return ToScriptArray(GlobalAudio::BusGetSamples(ToMixBus(bus)), "Array<float>");
		}

		// A bus outside 0-3 reads as 0 and raises no script exception.
		[[nodiscard]] double BusVolume(const int32 bus) { return GlobalAudio::BusGetVolume(ToMixBus(bus)); }

		void SetBusVolume(const int32 bus, const double volume) { GlobalAudio::BusSetVolume(ToMixBus(bus), volume); }

		void FadeBusVolume(const int32 bus, const double volume, const Duration& time)
		{
			GlobalAudio::BusFadeVolume(ToMixBus(bus), volume, time);
		}

		// Only the bus is translated; the slot goes to the engine as given, here and in the filter
		// setters below.
		void ClearFilter(const int32 bus, const std::size_t slot) { GlobalAudio::BusClearFilter(ToMixBus(bus), slot); }

		void LowPass(const int32 bus, const std::size_t slot, const double cutoff, const double resonance, const double wet)
		{
			GlobalAudio::BusSetLowPassFilter(ToMixBus(bus), slot, cutoff, resonance, wet);
		}

		void HighPass(const int32 bus, const std::size_t slot, const double cutoff, const double resonance,
			const double wet)
		{
			GlobalAudio::BusSetHighPassFilter(ToMixBus(bus), slot, cutoff, resonance, wet);
		}

		void Echo(const int32 bus, const std::size_t slot, const double delay, const double decay, const double wet)
		{
			GlobalAudio::BusSetEchoFilter(ToMixBus(bus), slot, delay, decay, wet);
		}

		void Reverb(const int32 bus, const std::size_t slot, const bool freeze, const double roomSize, const double damp,
			const double width, const double wet)
		{
			// After `freeze` come four doubles in a row, so their order has to be checked by eye
			// against the engine's function.
			GlobalAudio::BusSetReverbFilter(ToMixBus(bus), slot, freeze, roomSize, damp, width, wet);
		}

		void PitchShift(const int32 bus, const std::size_t slot, const double pitchShift)
		{
			GlobalAudio::BusSetPitchShiftFilter(ToMixBus(bus), slot, pitchShift);
		}
	}

	MixBus ToMixBus(const int32 bus) noexcept
	{
		// The cast to unsigned lets one comparison refuse both ends: -1 becomes 4294967295 and
		// fails like 4 does. 256 is refused as well, though its low 8 bits would name bus 0.
		return (static_cast<uint32>(bus) < MixBusCount) ? static_cast<MixBus>(bus) : UnusedMixBus;
	}
}

#include "audio.inc"
