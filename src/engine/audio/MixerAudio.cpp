// One sound of the audio component on the mixer: its source (frames in memory, a WAVE or compressed file streamed,
// or a program's dynamic stream), its main voice and its one-shots. What is set while no main voice plays is kept
// and given to the next voice that `play` starts; every voice starts paused and is unpaused only once its seek and
// speed are set, so its first frame is already the right one. The source is destroyed before the frames it reads.
#include "engine/audio/MixerAudio.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "engine/audio/MixerBus.hpp"
#include "engine/audio/mixer/Mixer.hpp"
#include "engine/audio/AudioFile.hpp"
#include "engine/audio/mixer/CompressedStreamSource.hpp"
#include "engine/audio/mixer/DynamicAudioSource.hpp"
#include "engine/audio/mixer/WAVEStreamSource.hpp"

namespace vlk
{
	namespace
	{
		// Needed before std::max: comparing with NaN is false, so std::max(NaN, 0.0) would hand
		// the NaN on to the frame arithmetic.
		[[nodiscard]] double FiniteOrZero(const double value) noexcept
		{
			return std::isfinite(value) ? value : 0.0;
		}

		// Seconds back to the nearest frame, so a loop point set as frame / rate lands on that frame again.
		[[nodiscard]] uint64 NearestFrame(const double seconds, const uint32 sampleRate) noexcept
		{
			// Rounds because the division may leave a value just under the frame: 999.9999 becomes
			// 1000, where a plain cast would give 999. The cap of 9e18 is below the largest signed
			// 64-bit value, so llround stays in range.
			const double frames = std::max(FiniteOrZero(seconds), 0.0) * sampleRate;
			return static_cast<uint64>(std::llround(std::min(frames, 1.8e19 / 2)));
		}
	}

	MixerAudio::MixerAudio(detail::Mixer& mixer, Wave&& wave, const Optional<AudioLoopTiming>& loopTiming)
		: m_mixer{ &mixer },
		  m_wave{ std::move(wave) },
		  m_isLoop{ loopTiming.has_value() }
	{
		// An endSample of 0, or one at or past the end, keeps the whole wave; otherwise a wave of
		// 100000 frames with endSample 80000 loses its last 20000, so the loop's end is simply the
		// end of the data.
		if (loopTiming && (loopTiming->endSample != 0) && (loopTiming->endSample < m_wave.size()))
		{
			m_wave.pop_back_N(m_wave.size() - static_cast<std::size_t>(loopTiming->endSample));
			m_wave.shrink_to_fit();
		}
		// Has to follow the cut: while the frames are interleaved, dropping from the back removes
		// left and right together; afterwards the back of the buffer holds right samples only.
		m_wave.deinterleave();

		// Rates of 0 and frame counts the 32-bit fields cannot hold give no sound.
		if (m_wave.isEmpty() || (m_wave.sampleRate() == 0) || (0xFFFF'FFFFull < m_wave.size()))
		{
			// Leaves m_source null and m_initialized false, which the play methods, playOneShot
			// and the loop setters check or rely on to do nothing.
			return;
		}
		auto source = std::make_unique<detail::MixerWaveSource>();
		const auto* planar = reinterpret_cast<const float*>(m_wave.data());
		// The right channel starts size() floats after the left one. The source gets pointers into
		// m_wave, so the wave must not be resized or replaced while the source exists.
		if (!source->load(planar, planar + m_wave.size(), m_wave.size(), static_cast<double>(m_wave.sampleRate())))
		{
			return;
		}
		m_sampleRate = m_wave.sampleRate();
		m_lengthSamples = static_cast<uint32>(m_wave.size());
		if (loopTiming)
		{
			m_loopTiming = *loopTiming;
			source->setLooping(true);
			source->setLoopPointFrame(loopTiming->beginSample);
		}
		m_source = std::move(source);
		m_initialized = true;
	}

	MixerAudio::MixerAudio(detail::Mixer& mixer, const StringView path, const Optional<uint64>& loopBegin)
		: m_mixer{ &mixer },
		  m_isStreaming{ true },
		  m_isLoop{ loopBegin.has_value() }
	{
		std::unique_ptr<detail::MixerStreamSource> source;
		const AudioFormat format = detail::DetectAudioFileFormat(path);
		if (format == AudioFormat::WAVE)
		{
			auto wave = std::make_unique<detail::WAVEStreamSource>();
			if (wave->load(path))
			{
				source = std::move(wave);
			}
		}
		else
		{
			// Everything not detected as WAVE comes here, and a failed load leaves `source` null.
			auto compressed = std::make_unique<detail::CompressedStreamSource>();
			if (compressed->load(path, format))
			{
				source = std::move(compressed);
			}
		}
		// The length is kept in 32 bits, so a longer stream is refused rather than truncated.
		if (!source || (0xFFFF'FFFFull < source->frames()))
		{
			return;
		}
		m_sampleRate = static_cast<uint32>(source->baseRate());
		m_lengthSamples = static_cast<uint32>(source->frames());
		if (loopBegin)
		{
			// The end stays 0, the same value that means "no cut" for a wave in memory.
			m_loopTiming = AudioLoopTiming{ *loopBegin, 0 };
			source->setLooping(true);
			source->setLoopPointFrame(*loopBegin);
		}
		m_source = std::move(source);
		m_initialized = true;
	}

	MixerAudio::MixerAudio(detail::Mixer& mixer, std::shared_ptr<IAudioSampleStream> stream, const uint32 sampleRate)
		: m_mixer{ &mixer },
		  m_isStreaming{ true }
	{
		if (!stream || (sampleRate == 0))
		{
			return;
		}
		m_source = std::make_unique<detail::DynamicAudioSource>(std::move(stream), sampleRate);
		m_sampleRate = sampleRate;
		m_lengthSamples = sampleRate;
		m_initialized = true;
	}

	MixerAudio::~MixerAudio()
	{
		if (m_source)
		{
			m_mixer->stopSource(*m_source);
			// Members are destroyed in reverse order of declaration, and m_source is declared
			// before m_wave, so without this explicit reset the frames would go first.
			m_source.reset();
		}
	}

	Wave MixerAudio::NullAudioWave()
	{
		constexpr std::size_t Frames = 22050;
		Wave wave(Frames, 44100);
		for (std::size_t i = 0; i < Frames; ++i)
		{
			const double t = static_cast<double>(i) * (1.0 / 44100.0);
			const double w = 2.0 * std::numbers::pi * t;
			// sin(w) is the envelope: half a period in 0.5 s, from silence to its peak at 0.25 s
			// and back. The other sine has the phase 2 pi * 220 * (4t^2 + t), thus the frequency
			// 220 * (8t + 1): 220 Hz at the start, 1100 Hz at the end. The amplitude never exceeds
			// 0.5.
			wave[i] = static_cast<float>(0.5 * std::sin(w) * std::sin((4.0 * t + 1.0) * 220.0 * w));
		}
		return wave;
	}

	std::unique_ptr<MixerAudio> MixerAudio::MakeNullAudio(detail::Mixer& mixer)
	{
		return std::make_unique<MixerAudio>(mixer, NullAudioWave(), none);
	}

	bool MixerAudio::isValid() const
	{
		// m_voice keeps its handle when a voice ends by itself or by a scheduled stop, so a
		// nonzero value is not enough and the mixer is asked too.
		return (m_voice != 0) && m_mixer->isValidVoiceHandle(m_voice);
	}

	int64 MixerAudio::samplesPlayed() const
	{
		if (m_voice == 0)
		{
			return 0;
		}
		// Seconds to frames, fraction dropped: 1.5 s at 44100 Hz is 66150.
		return static_cast<int64>(m_sampleRate * m_mixer->getStreamTime(m_voice));
	}

	bool MixerAudio::isActive() const
	{
		return isValid();
	}

	bool MixerAudio::isPlaying() const
	{
		// A paused voice is still active, so isActive and isPlaying differ exactly there.
		return isValid() && !m_mixer->getPause(m_voice);
	}

	bool MixerAudio::isPaused() const
	{
		return (m_voice != 0) && m_mixer->getPause(m_voice);
	}

	void MixerAudio::setLoop(const bool loop)
	{
		if ((loop != m_isLoop) && m_source)
		{
			m_source->setLooping(loop);
			m_isLoop = loop;
		}
	}

	void MixerAudio::setLoopPoint(const double seconds)
	{
		if (!m_source)
		{
			return;
		}
		const double time = std::max(FiniteOrZero(seconds), 0.0);
		m_source->setLoopPointFrame(NearestFrame(time, m_sampleRate));
		// 1.8e19 is below 2^64 (about 1.845e19), which keeps the cast in range. The stored
		// endSample is left as it is.
		m_loopTiming.beginSample = static_cast<uint64>(std::min(time * m_sampleRate, 1.8e19));
	}

	// Back to the start, full volume, centre and normal speed. Called once a voice has taken the
	// values over, so that they apply to one start only.
	void MixerAudio::resetPending() noexcept
	{
		m_pendingPosition = 0.0;
		m_pendingVolume = 1.0;
		m_pendingPan = 0.0;
		m_pendingSpeed = 1.0;
	}

	// Requires a source. It reads the pending values but does not reset them; the callers do that
	// afterwards. The bus is remembered so that seekTime can start the replacement voice on it.
	void MixerAudio::startVoice(MixerBus& bus, const double volume, const bool paused)
	{
		m_busObject = &bus;
		m_voice = bus.play(*m_source, volume, m_pendingPan, true);
		if (m_pendingPosition != 0.0)
		{
			m_mixer->seek(m_voice, m_pendingPosition);
		}
		if (m_pendingSpeed != 1.0)
		{
			m_mixer->setRelativePlaySpeed(m_voice, m_pendingSpeed);
		}
		if (!paused)
		{
			m_mixer->setPause(m_voice, false);
		}
	}

	void MixerAudio::play(MixerBus& bus, const uint32 busIndex)
	{
		if (!m_source)
		{
			return;
		}
		// A live voice is never restarted: a paused one resumes, a playing one is left alone, and
		// in both cases it stays on its old bus whatever `bus` says.
		if (isValid())
		{
			if (m_mixer->getPause(m_voice))
			{
				m_mixer->setPause(m_voice, false);
			}
			return;
		}
		m_bus = busIndex;
		startVoice(bus, m_pendingVolume, false);
		resetPending();
	}

	void MixerAudio::play(MixerBus& bus, const uint32 busIndex, const double fadeSeconds)
	{
		if (!m_source)
		{
			return;
		}
		if (isValid())
		{
			if (m_mixer->getPause(m_voice))
			{
				m_mixer->setVolume(m_voice, 0.0);
				m_mixer->fadeVolume(m_voice, 1.0, fadeSeconds);
				m_mixer->setPause(m_voice, false);
			}
			return;
		}
		m_bus = busIndex;
		// Held paused at volume 0 until the fade is set up, so no frame is heard at full volume.
		// The fade runs to 1 and does not use the pending volume.
		startVoice(bus, 0.0, true);
		m_mixer->fadeVolume(m_voice, 1.0, fadeSeconds);
		m_mixer->setPause(m_voice, false);
		resetPending();
	}

	void MixerAudio::pause()
	{
		m_mixer->setPause(m_voice, true);
	}

	void MixerAudio::pause(const double fadeSeconds)
	{
		m_mixer->fadeVolume(m_voice, 0.0, fadeSeconds);
		// The same time as the fade, so the pause falls where the volume reaches 0.
		m_mixer->schedulePause(m_voice, fadeSeconds);
	}

	void MixerAudio::stop()
	{
		m_mixer->stop(m_voice);
		// Clearing the handle makes the getters answer with the pending values at once.
		m_voice = 0;
	}

	void MixerAudio::stop(const double fadeSeconds)
	{
		m_mixer->fadeVolume(m_voice, 0.0, fadeSeconds);
		// m_voice is kept, since the voice lives on during the fade; isValid turns false once the
		// mixer has ended it.
		m_mixer->scheduleStop(m_voice, fadeSeconds);
	}

	// Drops the handles of shots that have ended, so the list does not grow with every shot played
	// and the loops over it touch live voices only.
	void MixerAudio::pruneShots()
	{
		m_shots.erase(std::remove_if(m_shots.begin(), m_shots.end(),
						  [this](const uint32 shot) { return !m_mixer->isValidVoiceHandle(shot); }),
			m_shots.end());
	}

	void MixerAudio::playOneShot(MixerBus& bus, const double volume, const double pan, const double speed)
	{
		if (!m_source)
		{
			return;
		}
		pruneShots();
		const uint32 shot = bus.play(*m_source, volume, pan, true);
		// A handle of 0 means no voice was started, so there is nothing to unpause or record.
		if (shot == 0)
		{
			return;
		}
		if (speed != 1.0)
		{
			m_mixer->setRelativePlaySpeed(shot, speed);
		}
		m_mixer->setPause(shot, false);
		m_shots.push_back(shot);
	}

	void MixerAudio::pauseAllShots()
	{
		pruneShots();
		for (const uint32 shot : m_shots)
		{
			m_mixer->setPause(shot, true);
		}
	}

	void MixerAudio::pauseAllShots(const double fadeSeconds)
	{
		pruneShots();
		for (const uint32 shot : m_shots)
		{
			m_mixer->fadeVolume(shot, 0.0, fadeSeconds);
			m_mixer->schedulePause(shot, fadeSeconds);
		}
	}

	void MixerAudio::resumeAllShots()
	{
		pruneShots();
		for (const uint32 shot : m_shots)
		{
			m_mixer->setPause(shot, false);
		}
	}

	void MixerAudio::resumeAllShots(const double fadeSeconds)
	{
		pruneShots();
		for (const uint32 shot : m_shots)
		{
			m_mixer->setVolume(shot, 0.0);
			// Fades to 1, not to the volume the shot was given in playOneShot.
			m_mixer->fadeVolume(shot, 1.0, fadeSeconds);
			m_mixer->setPause(shot, false);
		}
	}

	void MixerAudio::stopAllShots()
	{
		// No pruning first, as the whole list is emptied below.
		for (const uint32 shot : m_shots)
		{
			m_mixer->stop(shot);
		}
		m_shots.clear();
	}

	void MixerAudio::stopAllShots(const double fadeSeconds)
	{
		pruneShots();
		for (const uint32 shot : m_shots)
		{
			m_mixer->fadeVolume(shot, 0.0, fadeSeconds);
			// The handles stay listed during the fade, so the shots can still be paused or stopped
			// at once; a later prune removes them.
			m_mixer->scheduleStop(shot, fadeSeconds);
		}
	}

	double MixerAudio::posSec() const
	{
		return isValid() ? m_mixer->getStreamPosition(m_voice) : m_pendingPosition;
	}

	// A seek of a playing sound starts a new voice there with the old one's volume, pan, speed and pause: a running
	// fade and a scheduled pause or stop are not carried over.
	void MixerAudio::seekTime(const double seconds)
	{
		const double time = std::max(FiniteOrZero(seconds), 0.0);
		if (!isValid())
		{
			m_pendingPosition = time;
			return;
		}
		const bool paused = m_mixer->getPause(m_voice);
		// Must be read before the stop, while the handle is still valid. The pending fields only
		// carry the values into startVoice: a voice paused at 2 s with volume 0.4, sought to 10 s,
		// becomes a new paused voice at 10 s with volume 0.4.
		m_pendingVolume = m_mixer->getVolume(m_voice);
		m_pendingPan = m_mixer->getPan(m_voice);
		m_pendingSpeed = m_mixer->getRelativePlaySpeed(m_voice);
		m_pendingPosition = time;
		m_mixer->stop(m_voice);
		m_voice = 0;
		if (m_busObject)
		{
			startVoice(*m_busObject, m_pendingVolume, paused);
		}
		resetPending();
	}

	uint32 MixerAudio::loopCount() const
	{
		return isValid() ? m_mixer->getLoopCount(m_voice) : 0;
	}

	double MixerAudio::getVolume() const
	{
		return isValid() ? m_mixer->getVolume(m_voice) : m_pendingVolume;
	}

	void MixerAudio::setVolume(const double volume)
	{
		if (isValid())
		{
			m_mixer->setVolume(m_voice, volume);
		}
		else if (std::isfinite(volume))
		{
			// Kept for the next start; a NaN or infinity is ignored and the earlier value stays.
			m_pendingVolume = volume;
		}
	}

	void MixerAudio::fadeVolume(const double volume, const double seconds)
	{
		// Goes straight to the main voice, so the pending volume does not change.
		m_mixer->fadeVolume(m_voice, volume, seconds);
	}

	double MixerAudio::getPan() const
	{
		return isValid() ? m_mixer->getPan(m_voice) : m_pendingPan;
	}

	void MixerAudio::setPan(const double pan)
	{
		if (isValid())
		{
			m_mixer->setPan(m_voice, pan);
		}
		else if (std::isfinite(pan))
		{
			m_pendingPan = std::clamp(pan, -1.0, 1.0);
		}
	}

	void MixerAudio::fadePan(const double pan, const double seconds)
	{
		m_mixer->fadePan(m_voice, pan, seconds);
	}

	double MixerAudio::getSpeed() const
	{
		return isValid() ? m_mixer->getRelativePlaySpeed(m_voice) : m_pendingSpeed;
	}

	bool MixerAudio::setSpeed(const double speed)
	{
		if (isValid())
		{
			// A nonzero result from the mixer is a refusal. Without a live voice the speed is only
			// stored, and the answer is false because the mixer has not seen it yet.
			return (m_mixer->setRelativePlaySpeed(m_voice, speed) != 0);
		}
		if (std::isfinite(speed))
		{
			m_pendingSpeed = speed;
		}
		return false;
	}

	void MixerAudio::fadeSpeed(const double speed, const double seconds)
	{
		m_mixer->fadeRelativePlaySpeed(m_voice, speed, seconds);
	}

	const float* MixerAudio::getSamples(const std::size_t channel) const noexcept
	{
		if (m_isStreaming || m_wave.isEmpty())
		{
			return nullptr;
		}
		const auto* planar = reinterpret_cast<const float*>(m_wave.data());
		// With 1000 frames the left samples are floats 0 to 999 and the right ones 1000 to 1999.
		return (channel == 0) ? planar : (planar + m_lengthSamples);
	}
}
