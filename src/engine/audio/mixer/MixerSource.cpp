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
