#pragma once
#include <cstddef>
#include <memory>
#include "engine/audio/AudioLoopTiming.hpp"
#include "engine/audio/MixBus.hpp"
#include "engine/core/Array.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class IAudioSampleStream;
	class Wave;
	struct SpeechSynthParams;
	struct FFTResult;

	using AudioID = uint64;

	/// Audio component (engine slot 18): the sound pool, the mixer and its buses. Per-sound operations take the ID
	/// first; an ID the pool does not hold drives the null audio.
	class IVelkorAudio : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Audio;

		virtual void init() = 0;
		virtual std::size_t getAudioCount() const = 0;

		virtual AudioID create(Wave&& wave, const Duration& loopBegin, const Duration& loopEnd) = 0;
		virtual AudioID create(Wave&& wave, const Optional<AudioLoopTiming>& loopTiming) = 0;
		virtual AudioID createStreaming(StringView path) = 0;
		virtual AudioID createStreaming(StringView path, uint64 loopBeginSample) = 0;

		/// Deletes the sound of the ID; ID 0 (the null audio) and IDs the component never issued are ignored.
		virtual void release(AudioID id) = 0;

		virtual bool isStreaming(AudioID id) = 0;
		virtual uint32 sampleRate(AudioID id) = 0;
		virtual std::size_t samples(AudioID id) = 0;
		virtual int64 samplesPlayed(AudioID id) = 0;
		virtual bool isActive(AudioID id) = 0;
		virtual bool isPlaying(AudioID id) = 0;
		virtual bool isPaused(AudioID id) = 0;
		virtual bool isLoop(AudioID id) = 0;
		virtual AudioLoopTiming getLoopTiming(AudioID id) = 0;
		virtual void setLoop(AudioID id, bool loop) = 0;
		virtual void setLoopPoint(AudioID id, const Duration& loopBegin) = 0;
		virtual void play(AudioID id, MixBus bus, const Duration& fade) = 0;
		virtual void play(AudioID id, MixBus bus) = 0;
		virtual void pause(AudioID id, const Duration& fade) = 0;
		virtual void pause(AudioID id) = 0;
		virtual void stop(AudioID id, const Duration& fade) = 0;
		virtual void stop(AudioID id) = 0;

		/// Paused voices of the sounds on the master, one per ID, in a group that starts them together.
		virtual uint32 createVoiceGroup(const Array<AudioID>& ids, Array<uint32>& voices) = 0;

		virtual void playOneShot(AudioID id, MixBus bus, double volume, double pan, double speed) = 0;
		virtual void pauseAllShots(AudioID id) = 0;
		virtual void pauseAllShots(AudioID id, const Duration& fade) = 0;
		virtual void resumeAllShots(AudioID id) = 0;
		virtual void resumeAllShots(AudioID id, const Duration& fade) = 0;
		virtual void stopAllShots(AudioID id) = 0;
		virtual void stopAllShots(AudioID id, const Duration& fade) = 0;
		virtual double posSec(AudioID id) = 0;
		virtual void seekTime(AudioID id, const Duration& position) = 0;
		virtual uint32 loopCount(AudioID id) = 0;
		virtual double getVolume(AudioID id) = 0;
		virtual void setVolume(AudioID id, double volume) = 0;
		virtual void fadeVolume(AudioID id, double volume, const Duration& time) = 0;
		virtual double getPan(AudioID id) = 0;
		virtual void setPan(AudioID id, double pan) = 0;
		virtual void fadePan(AudioID id, double pan, const Duration& time) = 0;
		virtual double getSpeed(AudioID id) = 0;

		/// True when the mixer refused the speed.
		virtual bool setSpeed(AudioID id, double speed) = 0;
		virtual void fadeSpeed(AudioID id, double speed, const Duration& time) = 0;
		virtual const float* getSamples(AudioID id, std::size_t channel) = 0;

		virtual std::size_t getActiveVoiceCount() const = 0;

		virtual bool SupportsPitchShift() const = 0;

		/// The ASCII characters of the text synthesised into one speech sound that replaces the previous one and
		/// plays on MixBus0. True when its playback speed was refused; false also when nothing could be spoken.
		virtual bool playSpeech(StringView text, const SpeechSynthParams& params) = 0;

		/// Each does nothing (or answers false) while no speech sound exists.
		virtual bool isSpeechPlaying() = 0;
		virtual void pauseSpeech() = 0;

		/// Resumes a paused speech, or plays an ended one again from the start.
		virtual void resumeSpeech() = 0;
		virtual void stopSpeech() = 0;
		// ---- The whole output and the buses: master volume, pausing every voice, read-outs, bus volumes and
		// filters; and dynamic sounds. A bus index above 3 does nothing and answers 0 or an empty result.

		virtual void PauseAll() = 0;
		virtual void ResumeAll() = 0;
		virtual double GetVolume() const = 0;
		virtual void SetVolume(double volume) = 0;
		virtual void FadeVolume(double volume, const Duration& time) = 0;

		/// The master output's last 256 frames as (left + right) / 2, oldest first.
		virtual Array<float> GetSamples() const = 0;

		/// 0.25 x the magnitudes of the 512-point real transform of GetSamples() and 256 zeros: 256 bins.
		virtual void GetFFT(FFTResult& result) const = 0;

		/// Empty for a bus not created yet.
		virtual Array<float> BusGetSamples(MixBus bus) const = 0;
		virtual void BusGetFFT(MixBus bus, FFTResult& result) const = 0;

		/// 0 for a bus not created yet; the setters create it.
		virtual double BusGetVolume(MixBus bus) const = 0;
		virtual void BusSetVolume(MixBus bus, double volume) = 0;
		virtual void BusFadeVolume(MixBus bus, double volume, const Duration& time) = 0;

		/// Only for an existing bus and a filter index below 8; the setters create the bus.
		virtual void BusClearFilter(MixBus bus, std::size_t filterIndex) = 0;
		virtual void BusSetLowPassFilter(
			MixBus bus, std::size_t filterIndex, double cutoffFrequency, double resonance, double wet) = 0;
		virtual void BusSetHighPassFilter(
			MixBus bus, std::size_t filterIndex, double cutoffFrequency, double resonance, double wet) = 0;
		virtual void BusSetEchoFilter(MixBus bus, std::size_t filterIndex, double delay, double decay, double wet) = 0;
		virtual void BusSetReverbFilter(MixBus bus, std::size_t filterIndex, bool freeze, double roomSize, double damp,
			double width, double wet) = 0;
		virtual void BusSetPitchShiftFilter(MixBus bus, std::size_t filterIndex, double pitchShift) = 0;

		/// A sound whose frames the stream supplies at `sampleRate` while it plays; 0 for a null stream or rate 0.
		virtual AudioID createDynamic(const std::shared_ptr<IAudioSampleStream>& stream, uint32 sampleRate) = 0;
	};
}
