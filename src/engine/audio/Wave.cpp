/*
 * Builds, assigns and saves waves. Duration constructors turn seconds into a frame count first,
 * while the file and note constructors move-assign a finished wave from the decoder or the
 * SoundFont component, so frames and rate arrive together. Saving goes the other way, handing the
 * wave to the encoder component under an encoder name. A missing SoundFont or encoder component
 * ends in an empty wave or false, not an exception.
 */
#include "engine/audio/Wave.hpp"
#include <cmath>
#include "engine/audio/AudioFile.hpp"
#include "engine/audio/IVelkorAudioEncoder.hpp"
#include "engine/audio/IVelkorSoundFont.hpp"
#include "engine/audio/detail/AudioComponents.hpp"
#include "engine/core/log/EngineLog.hpp"
#include "engine/fs/Dialog.hpp"
#include "engine/fs/FileSystem.hpp"

namespace vlk
{
	namespace detail
	{
		std::size_t DurationToSampleCount(const Duration& duration, const uint32 sampleRate)
		{
			const double seconds = duration.count();
			// Converting NaN or infinity to an integer is undefined, so they are refused first.
			if (!std::isfinite(seconds))
			{
				ThrowVectorTooLong();
			}
			// A negative value must not reach the cast below, where converting it to an unsigned
			// count would be undefined.
			if (!(seconds > 0.0))
			{
				return 0;
			}
			// The cast drops the fraction: 0.0001 s at 44100 Hz is 4.41, so 4 frames. A product
			// that overflows to infinity fails the next test and throws.
			const double count = (seconds * sampleRate);
			// 2^61 is the first double above max_size().
			if (!(count < 2305843009213693952.0))
			{
				ThrowVectorTooLong();
			}
			return static_cast<std::size_t>(count);
		}
	}

	namespace
	{
		[[nodiscard]] Wave RenderNote(const GMInstrument instrument, const uint8 key, const Duration& noteOn,
			const Duration& release, const double velocity, const uint32 sampleRate)
		{
			const auto* soundFont = detail::AudioComponent<IVelkorSoundFont>();
			if (!soundFont)
			{
				// This wave has the default 44100 Hz, not the rate that was asked for.
				return {};
			}
			return soundFont->render(instrument, key, noteOn, release, velocity, sampleRate);
		}
	}

	Wave::Wave(const size_type count, const uint32 sampleRate)
		: m_samples(count),
		  m_sampleRate{ sampleRate }
	{}

	Wave::Wave(const size_type count, const WaveSample& sample, const uint32 sampleRate)
		: m_samples(count, sample),
		  m_sampleRate{ sampleRate }
	{}

	// The count is computed before the delegated constructor allocates, so a refused duration
	// throws with no storage taken.
	Wave::Wave(const Duration& duration, const uint32 sampleRate)
		: Wave{ detail::DurationToSampleCount(duration, sampleRate), sampleRate }
	{}

	Wave::Wave(const Duration& duration, const WaveSample& sample, const uint32 sampleRate)
		: Wave{ detail::DurationToSampleCount(duration, sampleRate), sample, sampleRate }
	{}

	Wave::Wave(Array<WaveSample> samples, const uint32 sampleRate) noexcept
		: m_samples(std::move(samples)),
		  m_sampleRate{ sampleRate }
	{}

	Wave::Wave(const StringView path, const AudioFormat format)
	{
		*this = detail::DecodeAudioFile(path, format);
	}

	Wave::Wave(const GMInstrument instrument, const uint8 key, const Duration& duration, const double velocity,
		const uint32 sampleRate)
		: Wave{ instrument, key, duration, Duration{ 1.0 }, velocity, sampleRate }
	{}

	Wave::Wave(const GMInstrument instrument, const uint8 key, const Duration& noteOn, const Duration& release,
		const double velocity, const uint32 sampleRate)
	{
		// The renderer's rate is taken along with its frames.
		*this = RenderNote(instrument, key, noteOn, release, velocity, sampleRate);
	}

	Wave& Wave::operator=(Wave&& other) noexcept
	{
		if (this != &other)
		{
			m_samples = std::move(other.m_samples);
		}
		// Outside the self-move test because copying the rate onto itself is harmless; the source
		// keeps its rate.
		m_sampleRate = other.m_sampleRate;
		return *this;
	}

	Wave& Wave::operator=(const Array<WaveSample>& samples)
	{
		m_samples = samples;
		return *this;
	}

	void Wave::assign(const Wave& other)
	{
		if (this != &other)
		{
			m_samples = other.m_samples;
		}
	}

	void Wave::assign(const Array<WaveSample>& samples)
	{
		m_samples = samples;
	}

	void Wave::reserve(const size_type count)
	{
		if (count > max_size())
		{
			detail::ThrowVectorTooLong();
		}
		m_samples.reserve(count);
	}

	bool Wave::save(const StringView path, const AudioFormat format) const
	{
		const auto* encoders = detail::AudioComponent<IVelkorAudioEncoder>();
		if (isEmpty() || !encoders)
		{
			return false;
		}
		// An explicit format wins over the path's extension, so a mismatched extension does not
		// change the encoding.
		const String encoderName =
			((format != AudioFormat::Unspecified) ? String{ detail::AudioFormatName(format) }
												  : encoders->encoderNameFor(FileSystem::Extension(path)));
		return encoders->save(*this, encoderName, path);
	}

	bool Wave::saveWithDialog() const
	{
		if (isEmpty())
		{
			WriteEngineLog(LogSeverity::Fail, U"Wave::saveWithDialog(): Wave is empty");
			return false;
		}
		if (const Optional<FilePath> path = Dialog::SaveWave(U"", U""))
		{
			return save(*path, AudioFormat::Unspecified);
		}
		// No path came back from the dialog: nothing is written or logged.
		return false;
	}
}
