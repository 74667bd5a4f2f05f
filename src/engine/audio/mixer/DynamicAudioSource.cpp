/*
 * Lets the mixer play a program's own sample stream, which every instance opened from one source
 * shares, and turns an exception thrown while reading or rewinding into the end of that voice.
 */
#include "engine/audio/mixer/DynamicAudioSource.hpp"
#include <exception>
#include "engine/audio/IAudioSampleStream.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	void DynamicAudioInstance::fail(const char* what) noexcept
	{
		if (m_failed)
		{
			return;
		}
		m_failed = true;
		// Decoding or logging the text may throw as well, and an exception leaving this noexcept
		// method would terminate the program.
		try
		{
			WriteEngineLog(LogSeverity::Fail, U"Dynamic audio stream threw: {}", TextCodec::DecodeUTF8(what));
		}
		catch (...)
		{
		}
	}

	std::size_t DynamicAudioInstance::getAudio(float* left, float* right, const std::size_t frames)
	{
		if (m_failed)
		{
			return 0;
		}
		try
		{
			// The read below gives no count here, so the end is tested first and the whole request
			// is then reported as filled.
			if (m_source->stream().hasEnded())
			{
				return 0;
			}
			m_source->stream().getAudio(left, right, frames);
			return frames;
		}
		catch (const std::exception& e)
		{
			fail(e.what());
		}
		catch (...)
		{
			fail("unknown exception");
		}
		return 0;
	}

	bool DynamicAudioInstance::hasEnded() const
	{
		if (m_failed)
		{
			return true;
		}
		try
		{
			return m_source->stream().hasEnded();
		}
		catch (...)
		{
			// A const method cannot set the failure flag, so this answer holds for one call and
			// nothing is logged.
			return true;
		}
	}

	void DynamicAudioInstance::rewind()
	{
		if (m_failed)
		{
			return;
		}
		try
		{
			m_source->stream().rewind();
		}
		catch (const std::exception& e)
		{
			fail(e.what());
		}
		catch (...)
		{
			fail("unknown exception");
		}
	}

	DynamicAudioSource::DynamicAudioSource(std::shared_ptr<IAudioSampleStream> stream, const uint32 sampleRate)
		: m_stream{ std::move(stream) }
	{
		m_baseRate = double(sampleRate);
	}

	DynamicAudioSource::~DynamicAudioSource() = default;

	std::unique_ptr<IMixerStream> DynamicAudioSource::open() const
	{
		return std::make_unique<DynamicAudioInstance>(*this);
	}
}
