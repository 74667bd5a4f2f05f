// velkor: internal
#pragma once
#include <array>
#include <memory>
#include "engine/audio/IVelkorAudio.hpp"
#include "engine/audio/MixerAudio.hpp"
#include "engine/audio/MixerBus.hpp"
#include "engine/core/DLL.hpp"
#include "engine/core/asset/AssetPool.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	namespace detail
	{
		class Mixer;
		class SpeechSynthesizer;
		class MixerFFTReadOut;
	}

	/// The eight pitch-shift entry points, in the order they are looked up.
	struct SoundTouchFunctions
	{
		void* createInstance = nullptr;
		void* destroyInstance = nullptr;
		void* setPitchSemiTones = nullptr;
		void* setChannels = nullptr;
		void* setSampleRate = nullptr;
		void* putSamples = nullptr;
		void* receiveSamples = nullptr;
		void* numSamples = nullptr;
	};

	/// The audio component: our mixer (on the SDL2 device, or offline), the four buses, the pool of sounds with the
	/// null audio under ID 0, and the optional pitch-shift library.
	class CAudio : public IVelkorAudio
	{
	public:
		enum class Output : uint8
		{
			Device,

			/// No device and no thread: `getMixer().render` mixes.
			Offline,
		};

		CAudio();

		explicit CAudio(Output output, uint32 offlineSampleRate = 44100);

		~CAudio() override;

		/// The pitch-shift library to load by `init` (tests name a missing one).
		void setSoundTouchLibraryName(StringView name);

		void init() override;
		std::size_t getAudioCount() const override;

		AudioID create(Wave&& wave, const Duration& loopBegin, const Duration& loopEnd) override;
		AudioID create(Wave&& wave, const Optional<AudioLoopTiming>& loopTiming) override;
		AudioID createStreaming(StringView path) override;
		AudioID createStreaming(StringView path, uint64 loopBeginSample) override;
		void release(AudioID id) override;

		bool isStreaming(AudioID id) override;
		uint32 sampleRate(AudioID id) override;
		std::size_t samples(AudioID id) override;
		int64 samplesPlayed(AudioID id) override;
		bool isActive(AudioID id) override;
		bool isPlaying(AudioID id) override;
		bool isPaused(AudioID id) override;
		bool isLoop(AudioID id) override;
		AudioLoopTiming getLoopTiming(AudioID id) override;
		void setLoop(AudioID id, bool loop) override;
		void setLoopPoint(AudioID id, const Duration& loopBegin) override;
		void play(AudioID id, MixBus bus, const Duration& fade) override;
		void play(AudioID id, MixBus bus) override;
		void pause(AudioID id, const Duration& fade) override;
		void pause(AudioID id) override;
		void stop(AudioID id, const Duration& fade) override;
		void stop(AudioID id) override;
		uint32 createVoiceGroup(const Array<AudioID>& ids, Array<uint32>& voices) override;
		void playOneShot(AudioID id, MixBus bus, double volume, double pan, double speed) override;
		void pauseAllShots(AudioID id) override;
		void pauseAllShots(AudioID id, const Duration& fade) override;
		void resumeAllShots(AudioID id) override;
		void resumeAllShots(AudioID id, const Duration& fade) override;
		void stopAllShots(AudioID id) override;
		void stopAllShots(AudioID id, const Duration& fade) override;
		double posSec(AudioID id) override;
		void seekTime(AudioID id, const Duration& position) override;
		uint32 loopCount(AudioID id) override;
		double getVolume(AudioID id) override;
		void setVolume(AudioID id, double volume) override;
		void fadeVolume(AudioID id, double volume, const Duration& time) override;
		double getPan(AudioID id) override;
		void setPan(AudioID id, double pan) override;
		void fadePan(AudioID id, double pan, const Duration& time) override;
		double getSpeed(AudioID id) override;
		bool setSpeed(AudioID id, double speed) override;
		void fadeSpeed(AudioID id, double speed, const Duration& time) override;
		const float* getSamples(AudioID id, std::size_t channel) override;

		std::size_t getActiveVoiceCount() const override;
		bool SupportsPitchShift() const override { return m_soundTouchAvailable; }

		bool playSpeech(StringView text, const SpeechSynthParams& params) override;
		bool isSpeechPlaying() override;
		void pauseSpeech() override;
		void resumeSpeech() override;
		void stopSpeech() override;
		// ---- The whole output and the buses, and dynamic sounds.
		void PauseAll() override;
		void ResumeAll() override;
		double GetVolume() const override;
		void SetVolume(double volume) override;
		void FadeVolume(double volume, const Duration& time) override;
		Array<float> GetSamples() const override;
		void GetFFT(FFTResult& result) const override;
		Array<float> BusGetSamples(MixBus bus) const override;
		void BusGetFFT(MixBus bus, FFTResult& result) const override;
		double BusGetVolume(MixBus bus) const override;
		void BusSetVolume(MixBus bus, double volume) override;
		void BusFadeVolume(MixBus bus, double volume, const Duration& time) override;
		void BusClearFilter(MixBus bus, std::size_t filterIndex) override;
		void BusSetLowPassFilter(
			MixBus bus, std::size_t filterIndex, double cutoffFrequency, double resonance, double wet) override;
		void BusSetHighPassFilter(
			MixBus bus, std::size_t filterIndex, double cutoffFrequency, double resonance, double wet) override;
		void BusSetEchoFilter(MixBus bus, std::size_t filterIndex, double delay, double decay, double wet) override;
		void BusSetReverbFilter(MixBus bus, std::size_t filterIndex, bool freeze, double roomSize, double damp,
			double width, double wet) override;
		void BusSetPitchShiftFilter(MixBus bus, std::size_t filterIndex, double pitchShift) override;
		AudioID createDynamic(const std::shared_ptr<IAudioSampleStream>& stream, uint32 sampleRate) override;

		/// Bus 0-3, created on first use.
		MixerBus& getBus(MixBus bus);

		detail::Mixer& getMixer() { return *m_mixer; }

		[[nodiscard]] bool hasMixer() const noexcept { return m_mixer != nullptr; }

		/// The speech sound of `playSpeech`, null before the first.
		[[nodiscard]] const MixerAudio* speechSound() const noexcept { return m_speech.get(); }

		/// Null unless all eight entry points were found.
		[[nodiscard]] const SoundTouchFunctions* getSoundTouchFunctions() const
		{
			return m_soundTouchAvailable ? &m_soundTouchFunctions : nullptr;
		}

	private:
		Output m_output;

		uint32 m_offlineSampleRate;

		std::unique_ptr<detail::Mixer> m_mixer;

		std::array<std::unique_ptr<MixerBus>, MixBusCount> m_buses;

		AssetPool<MixerAudio> m_pool{ U"Audio" };

		LibraryHandle m_soundTouchLibrary = nullptr;

		bool m_soundTouchAvailable = false;

		SoundTouchFunctions m_soundTouchFunctions;

		String m_soundTouchLibraryName{ U"libSoundTouchDll.so.1" };

		// The synthesised speech sound, and the synthesizer it shares with the speech component.
		std::unique_ptr<MixerAudio> m_speech;

		std::shared_ptr<detail::SpeechSynthesizer> m_speechSynthesizer;

		[[nodiscard]] MixerAudio* find(AudioID id) const;

		[[nodiscard]] MixerBus* busFor(MixBus bus);

		/// A bus that exists already; null for one not created yet or an index above 3.
		[[nodiscard]] const MixerBus* existingBus(MixBus bus) const;

		/// A bus for a filter setter: null for an index above 3 or a filter index of 8 or more.
		[[nodiscard]] MixerBus* busForFilter(MixBus bus, std::size_t filterIndex);

		/// The spectra of the read-outs share one transform set-up.
		std::unique_ptr<detail::MixerFFTReadOut> m_spectrum;

		AudioID add(std::unique_ptr<MixerAudio>&& audio);

		AudioID createStream(StringView path, const Optional<uint64>& loopBegin);

		void loadSoundTouch();
	};
}
