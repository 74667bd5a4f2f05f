// Sounds for scripts: the four mix buses and the Audio handle, made from waves, files, streams and notes. Script
// enums are 32-bit and the engine's 8-bit: a bus outside 0-3 reaches the engine as a bus it ignores (never as its
// low 8 bits, which could name a real bus), instruments and keys as their low 8 bits.
#include <angelscript.h>
#include <new>
#include <string>
#include "engine/audio/Audio.hpp"
#include "engine/audio/GMInstrument.hpp"
#include "engine/audio/MixBus.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/core/Duration.hpp"
#include "engine/script/bindings/AudioBus.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ScriptTagTypes.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The script enum's values, 32 bits each; the engine's constants are one byte.
		const int32 BusConstants[MixBusCount] = { 0, 1, 2, 3 };

		void EmptyAudio(Audio* self) { new (self) Audio(); }

		void WaveAudio(const Wave& wave, Audio* self) { new (self) Audio(wave); }

		void WaveLoopAudio(const Wave& wave, const bool loop, Audio* self) { new (self) Audio(wave, loop); }

		void FileAudio(const String& path, Audio* self) { new (self) Audio(StringView{ path }); }

		void FileLoopAudio(const String& path, const bool loop, Audio* self) { new (self) Audio(StringView{ path }, loop); }

		// The tag arrives as the one byte the script passes: an empty C++ class by value would take no register.
		void StreamAudio(const uint8, const String& path, Audio* self)
		{
			new (self) Audio(Audio::Stream, StringView{ path });
		}

		void StreamLoopAudio(const uint8, const String& path, const bool loop, Audio* self)
		{
			new (self) Audio(Audio::Stream, StringView{ path }, loop);
		}

		void NoteAudio(const int32 instrument, const int32 key, const Duration& duration, const double velocity,
			const ArgSampleRateUint32 rate, Audio* self)
		{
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

		void PlayFadeFirst(const Duration& fade, const int32 bus, const Audio* self) { self->play(fade, ToMixBus(bus)); }

		void PlayBusFirst(const int32 bus, const Duration& fade, const Audio* self) { self->play(ToMixBus(bus), fade); }

		void PlayOneShot(const double volume, const double pan, const double speed, const int32 bus, const Audio* self)
		{
			self->playOneShot(volume, pan, speed, ToMixBus(bus));
		}

		void PlayOneShotBusFirst(const int32 bus, const double volume, const double pan, const double speed,
			const Audio* self)
		{
			self->playOneShot(ToMixBus(bus), volume, pan, speed);
		}

		[[nodiscard]] std::size_t LoopCount(const Audio* self) { return self->loopCount(); }
	}

	MixBus ToMixBus(const int32 bus) noexcept
	{
		return (static_cast<uint32>(bus) < MixBusCount) ? static_cast<MixBus>(bus) : UnusedMixBus;
	}

	void RegisterMixBus(asIScriptEngine* engine)
	{
		for (uint32 i = 0; i < MixBusCount; ++i)
		{
			const std::string index = std::to_string(i);
			engine->RegisterEnumValue("MixBus", ("Index" + index).c_str(), static_cast<int>(i));
			engine->RegisterGlobalProperty(("const MixBus MixBus" + index).c_str(), const_cast<int32*>(&BusConstants[i]));
		}
	}

	void RegisterAudio(asIScriptEngine* engine)
	{
		engine->RegisterObjectBehaviour("AudioFileStreaming", asBEHAVE_CONSTRUCT, "void f()",
			asFUNCTION(EmptyStreamingTag), asCALL_CDECL_OBJLAST);
		engine->SetDefaultNamespace("Audio");
		engine->RegisterGlobalProperty("const AudioFileStreaming Stream", const_cast<AudioFileStreaming*>(&Audio::Stream));
		engine->SetDefaultNamespace("");

		constexpr const char* T = "Audio";
		const std::string rate = "Arg::sampleRate_uint32 = (Arg::sampleRate = Wave::DefaultSampleRate)";
		auto construct = [engine, T](const std::string& declaration, const asSFuncPtr& function) {
			engine->RegisterObjectBehaviour(T, asBEHAVE_CONSTRUCT, declaration.c_str(), function, asCALL_CDECL_OBJLAST);
		};
		construct("void f()", asFUNCTION(EmptyAudio));
		construct("void f(const Audio& in)", asFUNCTION(CopyConstruct<Audio>));
		construct("void f(const Wave& in) explicit", asFUNCTION(WaveAudio));
		construct("void f(const Wave& in, bool loop)", asFUNCTION(WaveLoopAudio));
		construct("void f(const String& in) explicit", asFUNCTION(FileAudio));
		construct("void f(const String& in, bool loop)", asFUNCTION(FileLoopAudio));
		construct("void f(AudioFileStreaming, const String& in) explicit", asFUNCTION(StreamAudio));
		construct("void f(AudioFileStreaming, const String& in, bool loop)", asFUNCTION(StreamLoopAudio));
		construct("void f(GMInstrument instrument, int32 key, const Duration& in, double velocity = 1.0, " + rate + ")",
			asFUNCTION(NoteAudio));
		construct("void f(GMInstrument instrument, int32 key, const Duration& in, const Duration& in, "
				  "double velocity = 1.0, " + rate + ")",
			asFUNCTION(NoteReleaseAudio));
		engine->RegisterObjectBehaviour(T, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructAssetHandle<Audio>),
			asCALL_CDECL_OBJLAST);

		auto method = [engine, T](const char* declaration, const asSFuncPtr& function, const asDWORD convention) {
			engine->RegisterObjectMethod(T, declaration, function, convention);
		};
		constexpr asDWORD This = asCALL_THISCALL;
		constexpr asDWORD Last = asCALL_CDECL_OBJLAST;
		method("Audio& opAssign(const Audio& in)", asFUNCTION(Assign), Last);
		method("void release()", asFUNCTION(Release), Last);
		method("bool opImplConv() const", asFUNCTION(AssetHandleNotEmpty<Audio>), Last);
		method("bool isEmpty() const", asFUNCTION(AssetHandleIsEmpty<Audio>), Last);
		method("bool opEquals(const Audio& in)", asFUNCTION(AssetHandleEqualsID<Audio>), Last);
		method("bool isStreaming() const", asMETHOD(Audio, isStreaming), This);
		method("uint32 sampleRate() const", asMETHOD(Audio, sampleRate), This);
		method("size_t samples() const", asMETHOD(Audio, samples), This);
		method("double lengthSec() const", asMETHOD(Audio, lengthSec), This);
		method("int64 samplesPlayed() const", asMETHOD(Audio, samplesPlayed), This);
		method("bool isActive() const", asMETHOD(Audio, isActive), This);
		method("bool isPlaying() const", asMETHOD(Audio, isPlaying), This);
		method("bool isPaused() const", asMETHOD(Audio, isPaused), This);
		method("bool isLoop() const", asMETHOD(Audio, isLoop), This);
		method("void setLoop(bool) const", asMETHOD(Audio, setLoop), This);
		method("void setLoopPoint(uint64) const", asMETHODPR(Audio, setLoopPoint, (uint64) const, void), This);
		method("void setLoopPoint(const Duration& in) const",
			asMETHODPR(Audio, setLoopPoint, (const Duration&) const, void), This);
		method("void play(MixBus busIndex = MixBus0) const", asFUNCTION(Play), Last);
		method("void play(const Duration& in, MixBus busIndex = MixBus0) const", asFUNCTION(PlayFadeFirst), Last);
		method("void play(MixBus busIndex, const Duration& in) const", asFUNCTION(PlayBusFirst), Last);
		method("void pause() const", asMETHODPR(Audio, pause, () const, void), This);
		method("void pause(const Duration& in) const", asMETHODPR(Audio, pause, (const Duration&) const, void), This);
		method("void stop() const", asMETHODPR(Audio, stop, () const, void), This);
		method("void stop(const Duration& in) const", asMETHODPR(Audio, stop, (const Duration&) const, void), This);
		method("void playOneShot(double volume = 1.0, double pan = 0.0, double speed = 1.0, MixBus busIndex = MixBus0) "
			   "const",
			asFUNCTION(PlayOneShot), Last);
		method("void playOneShot(MixBus busIndex, double volume = 1.0, double pan = 0.0, double speed = 1.0) const",
			asFUNCTION(PlayOneShotBusFirst), Last);
		method("void pauseAllShots() const", asMETHODPR(Audio, pauseAllShots, () const, void), This);
		method("void pauseAllShots(const Duration& in) const",
			asMETHODPR(Audio, pauseAllShots, (const Duration&) const, void), This);
		method("void resumeAllShots() const", asMETHODPR(Audio, resumeAllShots, () const, void), This);
		method("void resumeAllShots(const Duration& in) const",
			asMETHODPR(Audio, resumeAllShots, (const Duration&) const, void), This);
		method("void stopAllShots() const", asMETHODPR(Audio, stopAllShots, () const, void), This);
		method("void stopAllShots(const Duration& in) const",
			asMETHODPR(Audio, stopAllShots, (const Duration&) const, void), This);
		method("int64 posSample() const", asMETHOD(Audio, posSample), This);
		method("double posSec() const", asMETHOD(Audio, posSec), This);
		method("void seekSamples(size_t) const", asMETHOD(Audio, seekSamples), This);
		method("void seekTime(double) const", asMETHODPR(Audio, seekTime, (double) const, void), This);
		method("void seekTime(const Duration& in) const", asMETHODPR(Audio, seekTime, (const Duration&) const, void),
			This);
		method("size_t loopCount() const", asFUNCTION(LoopCount), Last);
		method("double getVolume() const", asMETHOD(Audio, getVolume), This);
		method("const Audio& setVolume(double) const", asMETHOD(Audio, setVolume), This);
		method("const Audio& fadeVolume(double, const Duration& in) const", asMETHOD(Audio, fadeVolume), This);
		method("double getPan() const", asMETHOD(Audio, getPan), This);
		method("const Audio& setPan(double) const", asMETHOD(Audio, setPan), This);
		method("const Audio& fadePan(double, const Duration& in) const", asMETHOD(Audio, fadePan), This);
		method("double getSpeed() const", asMETHOD(Audio, getSpeed), This);
		method("const Audio& setSpeed(double) const", asMETHOD(Audio, setSpeed), This);
		method("const Audio& fadeSpeed(double, const Duration& in) const", asMETHOD(Audio, fadeSpeed), This);
		method("const Audio& setSpeedBySemitone(int32) const", asMETHOD(Audio, setSpeedBySemitone), This);
		method("const Audio& fadeSpeedBySemitone(int32, const Duration& in) const",
			asMETHOD(Audio, fadeSpeedBySemitone), This);
		method("void swap(Audio& inout)", asMETHOD(Audio, swap), This);
	}
}
