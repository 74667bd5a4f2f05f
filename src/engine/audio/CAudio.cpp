// The audio component. `init` opens the SDL device (or the offline output), makes the mixer at the output's rate and
// puts the null audio under ID 0; from then on each member finds its `MixerAudio` by ID, an unknown ID acting on the
// null audio, and the bus members create a bus on its first use. Driven from one thread; the mixer locks its own
// state against the device thread. The destructor ends the speech, sounds, buses, output and mixer, then the decode
// worker, in that order, so every voice ends before its source goes and the worker ends after the last stream.
#include "engine/audio/CAudio.hpp"
#include <algorithm>
#include <cmath>
#include "engine/audio/AudioFile.hpp"
#include "engine/audio/FFTResult.hpp"
#include "engine/audio/IAudioSampleStream.hpp"
#include "engine/audio/MixerAudio.hpp"
#include "engine/audio/MixerBus.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/mixer/Mixer.hpp"
#include "engine/audio/mixer/MixerFFTReadOut.hpp"
#include "engine/audio/mixer/StreamDecodeWorker.hpp"
#include "engine/audio/SpeechSynthParams.hpp"
#include "engine/audio/speech/SpeechSynthesizer.hpp"
#include "engine/audio/output/offline/MixerOutput.hpp"
#include "engine/audio/output/sdl/MixerOutput.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/log/EngineLogFormat.hpp"

namespace vlk
{
	namespace
	{
		// An infinite or NaN duration counts as 0, so a fade or seek never hands the mixer a
		// non-finite number. Negative values pass through unchanged.
		[[nodiscard]] double Seconds(const Duration& duration) noexcept
		{
			const double seconds = duration.count();
			return std::isfinite(seconds) ? seconds : 0.0;
		}

		// Converts a time to whole frames, dropping the fraction: 1.5 s at 44100 Hz gives 66150.
		// Negative and non-finite times give 0.
		[[nodiscard]] uint64 FramesOf(const Duration& duration, const uint32 sampleRate) noexcept
		{
			const double frames = std::max(Seconds(duration), 0.0) * sampleRate;
			// The cap lies just below 2^64 (about 1.845e19); converting a double beyond the range
			// of uint64 would be undefined behaviour.
			return static_cast<uint64>(std::min(frames, 1.8e19));
		}
	}

	CAudio::CAudio()
		: CAudio{ Output::Device }
	{}

	// Only stores the choice. No output is opened and no mixer exists until init, and the members
	// that need the mixer test for it. The offline rate is read only when the output is Offline.
	CAudio::CAudio(const Output output, const uint32 offlineSampleRate)
		: m_output{ output },
		  m_offlineSampleRate{ offlineSampleRate }
	{}

	CAudio::~CAudio()
	{
		// The speech is a MixerAudio held outside the pool, so destroying the pool does not end it
		// and it needs a reset of its own.
		m_speech.reset();
		m_pool.destroy();
		for (auto& bus : m_buses)
		{
			bus.reset();
		}
		if (m_mixer)
		{
			// A device output was started with a reference to this mixer, so it is detached while
			// the mixer is still whole.
			m_mixer->detachOutput();
			m_mixer.reset();
		}
		// Every stream is gone with the mixer; the decode worker goes with them.
		detail::StopStreamDecodeWorker();
		// Comes after the buses are gone, because each was built with the function table that
		// points into this library.
		DLL::UnloadLibrary(m_soundTouchLibrary);
	}

	// The name is read by loadSoundTouch, which init calls, so it has to be set before init to
	// have an effect.
	void CAudio::setSoundTouchLibraryName(const StringView name)
	{
		m_soundTouchLibraryName = String{ name };
	}

	void CAudio::init()
	{
		// On a repeated init the old speech, sounds and buses go before the mixer, since each of
		// them was built on a reference to it. IDs handed out earlier no longer name their sounds.
		m_speech.reset();
		m_pool.destroy();
		for (auto& bus : m_buses)
		{
			bus.reset();
		}
		m_mixer.reset();

		std::unique_ptr<detail::IMixerOutput> output;
		if (m_output == Output::Offline)
		{
			output = std::make_unique<detail::OfflineMixerOutput>(m_offlineSampleRate);
			m_mixer = std::make_unique<detail::Mixer>(m_offlineSampleRate);
		}
		else
		{
			// The device decides the sample rate, so it is opened first, the mixer is made at that
			// rate, and only then is the device started with the mixer it will draw from.
			auto device = detail::SDLMixerOutput::Open();
			m_mixer = std::make_unique<detail::Mixer>(device->sampleRate());
			device->start(*m_mixer);
			output = std::move(device);
		}
		// Has to run before attachOutput, which takes the output over and leaves the local pointer
		// null.
		WriteEngineLog(LogSeverity::Info,
			U"🎧 Audio backend: {0} (channel count: {1}, sample rate: {2}, buffer size: {3})", output->name(), 2,
			output->sampleRate(), output->bufferSize());
		m_mixer->attachOutput(std::move(output));
		m_mixer->setMaxActiveVoiceCount(detail::Mixer::DefaultMaxActiveVoices);
		// The analyser is not tied to a mixer: it gets samples and rate with each call, so a
		// repeated init keeps the existing one.
		if (!m_spectrum)
		{
			m_spectrum = std::make_unique<detail::MixerFFTReadOut>();
		}

		auto nullAudio = MixerAudio::MakeNullAudio(*m_mixer);
		// find falls back to ID 0 for an unknown ID, so the component cannot work without this
		// sound, and failing here is an error and not just an empty result.
		if (!nullAudio->isInitialized())
		{
			throw EngineError{ U"Null Audio initialization failed" };
		}
		m_pool.insertNullObject(std::move(nullAudio));

		// Buses receive the function table when they are created on first use, so loading it here,
		// before init returns, is early enough for all of them.
		loadSoundTouch();
		if (m_soundTouchAvailable)
		{
			WriteEngineLog(LogSeverity::Info, U"ℹ️ SoundTouch is available");
		}
	}

	void CAudio::loadSoundTouch()
	{
		// SoundTouch is optional: when the library is not found, init goes on without it and the
		// function table stays empty.
		m_soundTouchLibrary = DLL::LoadSystemLibraryNoThrow(m_soundTouchLibraryName);
		if (m_soundTouchLibrary == nullptr)
		{
			return;
		}
		// The two arrays are matched by index: names[i] is looked up and stored in *slots[i]. A
		// new function needs an entry at the same position in both, or a pointer ends up under the
		// wrong signature.
		const char* names[] = { "soundtouch_createInstance", "soundtouch_destroyInstance",
			"soundtouch_setPitchSemiTones", "soundtouch_setChannels", "soundtouch_setSampleRate",
			"soundtouch_putSamples", "soundtouch_receiveSamples", "soundtouch_numSamples" };
		void** slots[] = { &m_soundTouchFunctions.createInstance, &m_soundTouchFunctions.destroyInstance,
			&m_soundTouchFunctions.setPitchSemiTones, &m_soundTouchFunctions.setChannels,
			&m_soundTouchFunctions.setSampleRate, &m_soundTouchFunctions.putSamples,
			&m_soundTouchFunctions.receiveSamples, &m_soundTouchFunctions.numSamples };
		// Assumed complete until a lookup fails; the first missing name takes it back and ends the
		// search.
		m_soundTouchAvailable = true;
		for (std::size_t i = 0; i < std::size(names); ++i)
		{
			*slots[i] = DLL::GetFunctionNoThrow(m_soundTouchLibrary, names[i]);
			if (*slots[i] == nullptr)
			{
				// The library stays loaded until shutdown.
				m_soundTouchAvailable = false;
				// The table is all or nothing. If the sixth name is missing, the five pointers
				// already stored are cleared too, so no bus gets a half-filled table.
				m_soundTouchFunctions = SoundTouchFunctions{};
				return;
			}
		}
	}

	std::size_t CAudio::getAudioCount() const
	{
		return m_pool.size();
	}

	// The one way into the pool for created sounds. A sound that did not initialize is not stored
	// and gives 0, the ID of the null audio, which callers read as failure.
	AudioID CAudio::add(std::unique_ptr<MixerAudio>&& audio)
	{
		if (!audio->isInitialized())
		{
			return 0;
		}
		return m_pool.add(std::move(audio));
	}

	// Both times are converted at the wave's own rate: 0.5 s and 2 s at 48000 Hz become frames
	// 24000 and 96000. A loopEnd of zero becomes endSample 0, which plays to the end of the wave.
	AudioID CAudio::create(Wave&& wave, const Duration& loopBegin, const Duration& loopEnd)
	{
		const uint32 rate = wave.sampleRate();
		return create(std::move(wave), AudioLoopTiming{ FramesOf(loopBegin, rate), FramesOf(loopEnd, rate) });
	}

	AudioID CAudio::create(Wave&& wave, const Optional<AudioLoopTiming>& loopTiming)
	{
		if (wave.isEmpty() || !m_mixer)
		{
			return 0;
		}
		return add(std::make_unique<MixerAudio>(*m_mixer, std::move(wave), loopTiming));
	}

	AudioID CAudio::createStreaming(const StringView path)
	{
		return createStream(path, none);
	}

	AudioID CAudio::createStreaming(const StringView path, const uint64 loopBeginSample)
	{
		return createStream(path, loopBeginSample);
	}

	// Common path of both createStreaming overloads. The format comes from the file's contents,
	// not its extension. A path that does not open is reported as Unknown and so takes the default
	// branch.
	AudioID CAudio::createStream(const StringView path, const Optional<uint64>& loopBegin)
	{
		if (!m_mixer)
		{
			return 0;
		}
		switch (detail::DetectAudioFileFormat(path))
		{
		case AudioFormat::WAVE:
		case AudioFormat::MP3:
		case AudioFormat::OggVorbis:
		case AudioFormat::FLAC:
			// The ID is tested as a condition: 0 means that the stream did not initialize, and
			// control leaves the switch for the log line below.
			if (const AudioID id = add(std::make_unique<MixerAudio>(*m_mixer, path, loopBegin)))
			{
				return id;
			}
			break;
		default:
			// Every other format is decoded whole, and reports isStreaming false.
			return create(Wave{ path },
				loopBegin ? Optional<AudioLoopTiming>{ AudioLoopTiming{ *loopBegin, 0 } }
						  : Optional<AudioLoopTiming>{});
		}
		// Reached only when the format was one of the four streamable ones but its stream failed;
		// the default branch returns by itself.
		WriteEngineLog(LogSeverity::Fail, U"❌ Audio::Audio(): No decoder could stream the audio file `{}`", path);
		return 0;
	}

	void CAudio::release(const AudioID id)
	{
		m_pool.erase(id);
	}

	// The result is null only when the pool has nothing under ID 0 either, as before init; that is
	// why the callers still test it. With an unknown ID, setters change the null audio and getters
	// report its state.
	MixerAudio* CAudio::find(const AudioID id) const
	{
		if (MixerAudio* audio = m_pool.get(id))
		{
			return audio;
		}
		return m_pool.get(0);
	}

	// Neither the index nor the mixer is checked here. Callers come through busFor, or pass
	// MixBus0 when a mixer is known to exist.
	MixerBus& CAudio::getBus(const MixBus bus)
	{
		auto& slot = m_buses[static_cast<std::size_t>(bus)];
		if (!slot)
		{
			slot = std::make_unique<MixerBus>(*m_mixer, getSoundTouchFunctions());
		}
		return *slot;
	}

	// Creates the bus if needed, so it serves calls that play on or change a bus. Calls that only
	// read use existingBus, which creates nothing.
	MixerBus* CAudio::busFor(const MixBus bus)
	{
		// Scripts can pass any index: above 3 nothing plays.
		if ((MixBusCount <= static_cast<uint32>(bus)) || !m_mixer)
		{
			return nullptr;
		}
		return &getBus(bus);
	}

	bool CAudio::isStreaming(const AudioID id)
	{
		const MixerAudio* audio = find(id);
		return audio && audio->isStreaming();
	}

	uint32 CAudio::sampleRate(const AudioID id)
	{
		const MixerAudio* audio = find(id);
		return audio ? audio->sampleRate() : 0;
	}

	std::size_t CAudio::samples(const AudioID id)
	{
		const MixerAudio* audio = find(id);
		return audio ? audio->samples() : 0;
	}

	int64 CAudio::samplesPlayed(const AudioID id)
	{
		const MixerAudio* audio = find(id);
		return audio ? audio->samplesPlayed() : 0;
	}

	bool CAudio::isActive(const AudioID id)
	{
		const MixerAudio* audio = find(id);
		return audio && audio->isActive();
	}

	bool CAudio::isPlaying(const AudioID id)
	{
		const MixerAudio* audio = find(id);
		return audio && audio->isPlaying();
	}

	bool CAudio::isPaused(const AudioID id)
	{
		const MixerAudio* audio = find(id);
		return audio && audio->isPaused();
	}

	bool CAudio::isLoop(const AudioID id)
	{
		const MixerAudio* audio = find(id);
		return audio && audio->isLoop();
	}

	AudioLoopTiming CAudio::getLoopTiming(const AudioID id)
	{
		const MixerAudio* audio = find(id);
		return audio ? audio->getLoopTiming() : AudioLoopTiming{};
	}

	void CAudio::setLoop(const AudioID id, const bool loop)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->setLoop(loop);
		}
	}

	void CAudio::setLoopPoint(const AudioID id, const Duration& loopBegin)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->setLoopPoint(Seconds(loopBegin));
		}
	}

	// The bus goes along twice, as the object to play on and as its index. The fade is passed on
	// even when it is zero; the overload without a fade calls a different MixerAudio method.
	void CAudio::play(const AudioID id, const MixBus bus, const Duration& fade)
	{
		MixerAudio* audio = find(id);
		MixerBus* target = busFor(bus);
		if (audio && target)
		{
			audio->play(*target, static_cast<uint32>(bus), Seconds(fade));
		}
	}

	void CAudio::play(const AudioID id, const MixBus bus)
	{
		MixerAudio* audio = find(id);
		MixerBus* target = busFor(bus);
		if (audio && target)
		{
			audio->play(*target, static_cast<uint32>(bus));
		}
	}

	void CAudio::pause(const AudioID id, const Duration& fade)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->pause(Seconds(fade));
		}
	}

	void CAudio::pause(const AudioID id)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->pause();
		}
	}

	void CAudio::stop(const AudioID id, const Duration& fade)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->stop(Seconds(fade));
		}
	}

	void CAudio::stop(const AudioID id)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->stop();
		}
	}

	// Starts one voice per ID and returns the group that joins them. IDs whose sound has no source
	// are skipped, so voices can be shorter than ids: with three IDs and no source for the second,
	// voices[1] belongs to the third. An ID listed twice gets two voices.
	uint32 CAudio::createVoiceGroup(const Array<AudioID>& ids, Array<uint32>& voices)
	{
		// Cleared before the mixer test, so a caller never sees voices of an earlier call, even
		// when the result is 0.
		voices.clear();
		if (!m_mixer)
		{
			return 0;
		}
		const uint32 group = m_mixer->createVoiceGroup();
		for (const AudioID id : ids)
		{
			MixerAudio* audio = find(id);
			if (!audio || !audio->source())
			{
				continue;
			}
			// Played straight on the mixer with the source's default volume; no MixerBus is
			// involved, so none is created.
			const uint32 voice = m_mixer->play(*audio->source(), audio->source()->defaultVolume(), 0.0, true);
			// Without a group the voices are still started and listed, only not joined, and the
			// function returns 0.
			if (group != 0)
			{
				m_mixer->addVoiceToGroup(group, voice);
			}
			voices.push_back(voice);
		}
		return group;
	}

	void CAudio::playOneShot(
		const AudioID id, const MixBus bus, const double volume, const double pan, const double speed)
	{
		MixerAudio* audio = find(id);
		MixerBus* target = busFor(bus);
		if (audio && target)
		{
			audio->playOneShot(*target, volume, pan, speed);
		}
	}

	void CAudio::pauseAllShots(const AudioID id)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->pauseAllShots();
		}
	}

	void CAudio::pauseAllShots(const AudioID id, const Duration& fade)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->pauseAllShots(Seconds(fade));
		}
	}

	void CAudio::resumeAllShots(const AudioID id)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->resumeAllShots();
		}
	}

	void CAudio::resumeAllShots(const AudioID id, const Duration& fade)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->resumeAllShots(Seconds(fade));
		}
	}

	void CAudio::stopAllShots(const AudioID id)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->stopAllShots();
		}
	}

	void CAudio::stopAllShots(const AudioID id, const Duration& fade)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->stopAllShots(Seconds(fade));
		}
	}

	double CAudio::posSec(const AudioID id)
	{
		const MixerAudio* audio = find(id);
		return audio ? audio->posSec() : 0.0;
	}

	void CAudio::seekTime(const AudioID id, const Duration& position)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->seekTime(Seconds(position));
		}
	}

	uint32 CAudio::loopCount(const AudioID id)
	{
		const MixerAudio* audio = find(id);
		return audio ? audio->loopCount() : 0;
	}

	double CAudio::getVolume(const AudioID id)
	{
		const MixerAudio* audio = find(id);
		return audio ? audio->getVolume() : 0.0;
	}

	void CAudio::setVolume(const AudioID id, const double volume)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->setVolume(volume);
		}
	}

	void CAudio::fadeVolume(const AudioID id, const double volume, const Duration& time)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->fadeVolume(volume, Seconds(time));
		}
	}

	double CAudio::getPan(const AudioID id)
	{
		const MixerAudio* audio = find(id);
		return audio ? audio->getPan() : 0.0;
	}

	void CAudio::setPan(const AudioID id, const double pan)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->setPan(pan);
		}
	}

	void CAudio::fadePan(const AudioID id, const double pan, const Duration& time)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->fadePan(pan, Seconds(time));
		}
	}

	double CAudio::getSpeed(const AudioID id)
	{
		const MixerAudio* audio = find(id);
		return audio ? audio->getSpeed() : 0.0;
	}

	// False when there is no sound to act on as well as when MixerAudio itself returns false.
	bool CAudio::setSpeed(const AudioID id, const double speed)
	{
		MixerAudio* audio = find(id);
		return audio && audio->setSpeed(speed);
	}

	void CAudio::fadeSpeed(const AudioID id, const double speed, const Duration& time)
	{
		if (MixerAudio* audio = find(id))
		{
			audio->fadeSpeed(speed, Seconds(time));
		}
	}

	const float* CAudio::getSamples(const AudioID id, const std::size_t channel)
	{
		const MixerAudio* audio = find(id);
		return audio ? audio->getSamples(channel) : nullptr;
	}

	std::size_t CAudio::getActiveVoiceCount() const
	{
		return m_mixer ? m_mixer->getActiveVoiceCount() : 0;
	}

	// Works in stages: filter the text, synthesize it, convert the samples to a wave and play that
	// on MixBus0. The earlier speech is replaced only once new samples exist, so each early false
	// leaves it playing.
	bool CAudio::playSpeech(const StringView text, const SpeechSynthParams& params)
	{
		if (!m_mixer)
		{
			return false;
		}
		std::string ascii;
		// Characters outside ASCII are dropped, not replaced: "café" is spoken as "caf", and a
		// text with no ASCII at all returns false below.
		for (const char32 c : text)
		{
			if (c <= 0x7F)
			{
				ascii.push_back(static_cast<char>(c));
			}
		}
		if (ascii.empty())
		{
			return false;
		}
		// Acquired at the first speech and kept, so later calls reuse it.
		if (!m_speechSynthesizer)
		{
			m_speechSynthesizer = detail::SpeechSynthesizer::Acquire();
		}
		if (!m_speechSynthesizer->isAvailable())
		{
			return false;
		}
		// Anchored so that the values of a normal voice, 1330 Hz and speed 10, give espeak-ng's own pitch and rate.
		detail::SpeechVoiceSettings settings;
		// Linear in the frequency: 1330 Hz gives 50, 665 Hz gives 25, and everything from 2660 Hz
		// up gives 100.
		settings.pitch = static_cast<int>(std::clamp(50.0 * params.baseFrequency / 1330.0, 0.0, 100.0));
		// clamp lets NaN through, and converting NaN to int is undefined, so a non-finite speed
		// falls back to the normal 10.
		const double speed = std::isfinite(params.baseSpeed) ? params.baseSpeed : 10.0;
		// Speed 10 gives 175 and 20 gives 350; 30 would give 525 and is held at 450. Below about
		// 4.6 the lower limit of 80 applies.
		settings.rate = static_cast<int>(std::clamp(175.0 * speed / 10.0, 80.0, 450.0));
		const double declination = std::isfinite(params.baseDeclination) ? params.baseDeclination : 0.5;
		// The default declination of 0.5 gives a range of 50; 1 and above give 100, and negative
		// values give 0.
		settings.range = static_cast<int>(std::clamp(100.0 * declination, 0.0, 100.0));
		const std::vector<int16> samples = m_speechSynthesizer->synthesize(ascii, settings);
		const uint32 rate = m_speechSynthesizer->sampleRate();
		if (samples.empty() || (rate == 0))
		{
			return false;
		}
		Array<WaveSample> frames(samples.size());
		for (std::size_t i = 0; i < samples.size(); ++i)
		{
			// Scales 16-bit samples to floats from -1 up to just below 1: -32768 becomes -1.0 and
			// 16384 becomes 0.5.
			const float value = (samples[i] * (1.0f / 32768.0f));
			// The synthesizer's single channel is copied to left and right.
			frames[i] = WaveSample{ value, value };
		}
		// The previous speech goes first, which stops it.
		m_speech.reset();
		m_speech = std::make_unique<MixerAudio>(*m_mixer, Wave{ std::move(frames), rate }, none);
		// getBus can be called directly, since the mixer was checked at the top and index 0 is in
		// range.
		m_speech->play(getBus(MixBus::MixBus0), 0);
		// The speed is applied after play has been called, and its outcome is the result: false at
		// this point does not mean that playback was never requested.
		return m_speech->setSpeed(params.playbackSpeed);
	}

	bool CAudio::isSpeechPlaying()
	{
		return m_speech && m_speech->isPlaying();
	}

	void CAudio::pauseSpeech()
	{
		if (m_speech)
		{
			m_speech->pause();
		}
	}

	// Resuming is a plain play on the same MixerAudio. A speech exists only while there is a
	// mixer, because init drops it before the old mixer, so getBus needs no check here.
	void CAudio::resumeSpeech()
	{
		if (m_speech)
		{
			m_speech->play(getBus(MixBus::MixBus0), 0);
		}
	}

	// The sound is stopped but kept, so m_speech stays set and a later resumeSpeech calls play on
	// it again.
	void CAudio::stopSpeech()
	{
		if (m_speech)
		{
			m_speech->stop();
		}
	}
	// ---- The whole output and the buses, and dynamic sounds.

	void CAudio::PauseAll()
	{
		if (m_mixer)
		{
			m_mixer->setPauseAll(true);
		}
	}

	void CAudio::ResumeAll()
	{
		if (m_mixer)
		{
			m_mixer->setPauseAll(false);
		}
	}

	double CAudio::GetVolume() const
	{
		return m_mixer ? m_mixer->getGlobalVolume() : 0.0;
	}

	void CAudio::SetVolume(const double volume)
	{
		if (m_mixer)
		{
			m_mixer->setGlobalVolume(volume);
		}
	}

	void CAudio::FadeVolume(const double volume, const Duration& time)
	{
		if (m_mixer)
		{
			m_mixer->fadeGlobalVolume(volume, Seconds(time));
		}
	}

	Array<float> CAudio::GetSamples() const
	{
		if (!m_mixer)
		{
			return {};
		}
		const auto samples = m_mixer->getSamples();
		return Array<float>(samples.begin(), samples.end());
	}

	void CAudio::GetFFT(FFTResult& result) const
	{
		// Cleared before any test, so that without a mixer the caller gets an empty result and not
		// the spectrum of an earlier call.
		result.clear();
		if (m_mixer && m_spectrum)
		{
			// Copied under the mixer lock, transformed outside it.
			m_spectrum->analyze(m_mixer->getSamples(), m_mixer->sampleRate(), result);
		}
	}

	// Looks a bus up without creating it. An unused bus therefore reads as no samples and volume
	// 0.0. A non-null result also implies a mixer, which is why the callers use m_mixer without
	// testing it.
	const MixerBus* CAudio::existingBus(const MixBus bus) const
	{
		const auto index = static_cast<std::size_t>(bus);
		return ((index < MixBusCount) && m_mixer) ? m_buses[index].get() : nullptr;
	}

	// The filter slot is checked before busFor, so a call with a slot out of range is ignored and
	// does not create a bus on the way.
	MixerBus* CAudio::busForFilter(const MixBus bus, const std::size_t filterIndex)
	{
		return (filterIndex < MixerBus::FilterSlots) ? busFor(bus) : nullptr;
	}

	Array<float> CAudio::BusGetSamples(const MixBus bus) const
	{
		const MixerBus* target = existingBus(bus);
		if (!target)
		{
			return {};
		}
		const auto samples = m_mixer->getBusSamples(target->source());
		return Array<float>(samples.begin(), samples.end());
	}

	void CAudio::BusGetFFT(const MixBus bus, FFTResult& result) const
	{
		result.clear();
		const MixerBus* target = existingBus(bus);
		if (target && m_spectrum)
		{
			// A bus mixes at the device's rate.
			m_spectrum->analyze(m_mixer->getBusSamples(target->source()), m_mixer->sampleRate(), result);
		}
	}

	double CAudio::BusGetVolume(const MixBus bus) const
	{
		const MixerBus* target = existingBus(bus);
		return target ? m_mixer->getVolume(target->busVoice()) : 0.0;
	}

	// A bus's volume is the volume of its own voice in the mixer. Because busFor creates the bus,
	// the volume can be set before anything has played on it.
	void CAudio::BusSetVolume(const MixBus bus, const double volume)
	{
		if (MixerBus* target = busFor(bus))
		{
			m_mixer->setVolume(target->busVoice(), volume);
		}
	}

	void CAudio::BusFadeVolume(const MixBus bus, const double volume, const Duration& time)
	{
		if (MixerBus* target = busFor(bus))
		{
			m_mixer->fadeVolume(target->busVoice(), volume, Seconds(time));
		}
	}

	// Does not go through busFor: a bus that was never created has no filter to clear, and making
	// one for that would be pointless.
	void CAudio::BusClearFilter(const MixBus bus, const std::size_t filterIndex)
	{
		const auto index = static_cast<std::size_t>(bus);
		if ((index < MixBusCount) && m_buses[index])
		{
			m_buses[index]->clearFilter(filterIndex);
		}
	}

	// Like the other filter setters, this creates the bus when needed, so a filter can be in place
	// before the first sound plays there.
	void CAudio::BusSetLowPassFilter(const MixBus bus, const std::size_t filterIndex, const double cutoffFrequency,
		const double resonance, const double wet)
	{
		if (MixerBus* target = busForFilter(bus, filterIndex))
		{
			target->setLowPassFilter(filterIndex, cutoffFrequency, resonance, wet);
		}
	}

	void CAudio::BusSetHighPassFilter(const MixBus bus, const std::size_t filterIndex, const double cutoffFrequency,
		const double resonance, const double wet)
	{
		if (MixerBus* target = busForFilter(bus, filterIndex))
		{
			target->setHighPassFilter(filterIndex, cutoffFrequency, resonance, wet);
		}
	}

	void CAudio::BusSetEchoFilter(
		const MixBus bus, const std::size_t filterIndex, const double delay, const double decay, const double wet)
	{
		if (MixerBus* target = busForFilter(bus, filterIndex))
		{
			target->setEchoFilter(filterIndex, delay, decay, wet);
		}
	}

	void CAudio::BusSetReverbFilter(const MixBus bus, const std::size_t filterIndex, const bool freeze,
		const double roomSize, const double damp, const double width, const double wet)
	{
		if (MixerBus* target = busForFilter(bus, filterIndex))
		{
			target->setReverbFilter(filterIndex, freeze, roomSize, damp, width, wet);
		}
	}

	void CAudio::BusSetPitchShiftFilter(const MixBus bus, const std::size_t filterIndex, const double pitchShift)
	{
		if (MixerBus* target = busForFilter(bus, filterIndex))
		{
			target->setPitchShiftFilter(filterIndex, pitchShift);
		}
	}

	// A missing mixer, a null stream or rate 0 is refused before a MixerAudio is built. The stream
	// comes as a shared_ptr, so the caller may keep its own reference to it.
	AudioID CAudio::createDynamic(const std::shared_ptr<IAudioSampleStream>& stream, const uint32 sampleRate)
	{
		if (!m_mixer || !stream || (sampleRate == 0))
		{
			return 0;
		}
		return add(std::make_unique<MixerAudio>(*m_mixer, stream, sampleRate));
	}
}
