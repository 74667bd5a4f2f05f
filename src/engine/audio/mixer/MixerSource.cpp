#include "engine/audio/mixer/MixerSource.hpp"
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

	MixerBusSource::MixerBusSource()
		: MixerSource{ Kind::Bus },
		  m_buffer(BlockFrames * 2, 0.0f)
	{}
}
