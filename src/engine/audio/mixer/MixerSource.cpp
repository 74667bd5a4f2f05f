#include "engine/audio/mixer/MixerSource.hpp"
#include <algorithm>
#include <cmath>

namespace vlk::detail
{
	bool MixerWaveSource::load(
		const float* left, const float* right, const uint64 frames, const double sampleRate) noexcept
	{
		if ((frames == 0) || (left == nullptr) || (right == nullptr) || !std::isfinite(sampleRate) ||
			(sampleRate <= 0.0))
		{
			return false;
		}
		m_left = left;
		m_right = right;
		m_frames = frames;
		m_baseRate = sampleRate;
		return true;
	}

	void IMixerFilter::setAttribute(uint32, double)
	{}

	void MixerReadout::record(
		const float* left, const float* right, const std::size_t frames, const std::size_t stride) noexcept
	{
		for (std::size_t k = 0; k < frames; ++k)
		{
			samples[next] = (left[k * stride] + right[k * stride]) * 0.5f;
			next = ((next + 1) % Frames);
		}
	}

	std::array<float, MixerReadout::Frames> MixerReadout::inOrder() const noexcept
	{
		std::array<float, Frames> out;
		std::copy(samples.begin() + std::ptrdiff_t(next), samples.end(), out.begin());
		std::copy(samples.begin(), samples.begin() + std::ptrdiff_t(next), out.end() - std::ptrdiff_t(next));
		return out;
	}

	void IMixerStream::seek(const uint64 frame)
	{
		rewind();
		float left[256];
		float right[256];
		for (uint64 done = 0; done < frame;)
		{
			const std::size_t got =
				getAudio(left, right, static_cast<std::size_t>(std::min<uint64>(256, frame - done)));
			if (got == 0)
			{
				return;
			}
			done += got;
		}
	}

	MixerBusSource::MixerBusSource()
		: MixerSource{ Kind::Bus },
		  m_buffer(BlockFrames * 2, 0.0f)
	{}
}
