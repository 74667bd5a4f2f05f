/*
 * Converts an utterance's 16-bit samples to floats and plays them through the mixer. `begin` hands
 * out a ticket and a cancel flag, and `deliver` must bring the same ticket back for its samples to
 * be played. Pause and volume are kept here as well as sent to the mixer, so they also apply to
 * speech that starts later.
 */
#include "engine/audio/speech/SpeechVoice.hpp"
#include "engine/audio/mixer/Mixer.hpp"

namespace vlk::detail
{
	SpeechVoice::SpeechVoice(Mixer& mixer)
		: m_mixer{ &mixer }
	{}

	SpeechVoice::~SpeechVoice()
	{
		close();
	}

	void SpeechVoice::stopPlaying()
	{
		if (m_source)
		{
			// The mixer stops every voice of the source before this returns, so the frames can go.
			m_mixer->stopSource(*m_source);
			m_source.reset();
		}
		m_frames.clear();
		m_handle = 0;
	}

	SpeechVoice::Utterance SpeechVoice::begin()
	{
		const std::lock_guard lock{ m_mutex };
		if (m_cancel)
		{
			m_cancel->store(true);
		}
		stopPlaying();
		// A fresh flag each time: resetting the old one would revive the synthesis just cancelled.
		m_cancel = std::make_shared<std::atomic<bool>>(false);
		m_pending = !m_closed;
		return { ++m_ticket, m_cancel };
	}

	void SpeechVoice::deliver(const uint64 ticket, const std::vector<int16>& samples, const uint32 sampleRate)
	{
		const std::lock_guard lock{ m_mutex };
		// The cancel flag alone can come too late for finished samples: if ticket 1 arrives after
		// `begin` gave out 2, it is dropped here.
		if (m_closed || (ticket != m_ticket))
		{
			return;
		}
		m_pending = false;
		if (samples.empty() || (sampleRate == 0))
		{
			return;
		}
		m_frames.resize(samples.size());
		for (std::size_t i = 0; i < samples.size(); ++i)
		{
			// Maps -32768 to -1.0 and 16384 to 0.5; 32767 stays just below 1.0.
			m_frames[i] = (samples[i] * (1.0f / 32768.0f));
		}
		// Mono: both channels read the same frames.
		m_source = std::make_unique<MixerWaveSource>();
		if (!m_source->load(m_frames.data(), m_frames.data(), m_frames.size(), sampleRate))
		{
			m_source.reset();
			return;
		}
		m_handle = m_mixer->play(*m_source, m_volume, 0.0, m_paused, 0);
	}

	bool SpeechVoice::isSpeaking()
	{
		const std::lock_guard lock{ m_mutex };
		// The handle stays nonzero after playback ends by itself, so the mixer is asked whether it
		// is still valid.
		return m_pending || ((m_handle != 0) && m_mixer->isValidVoiceHandle(m_handle));
	}

	bool SpeechVoice::isSynthesizing()
	{
		const std::lock_guard lock{ m_mutex };
		return m_pending;
	}

	void SpeechVoice::pause()
	{
		const std::lock_guard lock{ m_mutex };
		m_paused = true;
		if (m_handle != 0)
		{
			m_mixer->setPause(m_handle, true);
		}
	}

	void SpeechVoice::resume()
	{
		const std::lock_guard lock{ m_mutex };
		m_paused = false;
		if (m_handle != 0)
		{
			m_mixer->setPause(m_handle, false);
		}
	}

	void SpeechVoice::setVolume(const double volume)
	{
		const std::lock_guard lock{ m_mutex };
		m_volume = volume;
		if (m_handle != 0)
		{
			m_mixer->setVolume(m_handle, volume);
		}
	}

	std::vector<float> SpeechVoice::frames()
	{
		const std::lock_guard lock{ m_mutex };
		return m_frames;
	}

	void SpeechVoice::close()
	{
		const std::lock_guard lock{ m_mutex };
		if (m_cancel)
		{
			m_cancel->store(true);
		}
		stopPlaying();
		m_pending = false;
		m_closed = true;
	}
}
