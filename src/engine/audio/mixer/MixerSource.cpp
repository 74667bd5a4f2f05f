/*
 * Backs the mixer's sources: it takes over wave pointers, keeps the latest averaged frames in a
 * ring, and gives streams a seek built from plain reads. Both ring writers advance `next`, and
 * `inOrder` unrolls the ring from there. None of this locks, so callers must keep a write and a
 * read of one ring apart.
 */
#include "engine/audio/mixer/MixerSource.hpp"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace vlk::detail
{
	bool MixerWaveSource::load(
		const float* left, const float* right, const uint64 frames, const double sampleRate) noexcept
	{
		// Every check comes before the first assignment, so a refused load leaves the earlier
		// sound in place.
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
		// Only the last `Frames` can stay; they go in at most two runs, up to the ring's end and from its start.
		const std::size_t skipped = (frames > Frames) ? (frames - Frames) : 0;
		// Skipped frames still move the position, as if written. With `next` 10 and 300 frames, 44
		// are skipped and writing starts at 54: a run of 202, then one of 54 from slot 0, ending
		// at 54 again.
		next = (next + skipped) % Frames;
		for (std::size_t k = skipped; k < frames;)
		{
			const std::size_t run = std::min(frames - k, Frames - next);
			float* to = samples.data() + next;
			if (stride == 1)
			{
				for (std::size_t j = 0; j < run; ++j)
				{
					to[j] = (left[k + j] + right[k + j]) * 0.5f;
				}
			}
			else
			{
				for (std::size_t j = 0; j < run; ++j)
				{
					to[j] = (left[(k + j) * stride] + right[(k + j) * stride]) * 0.5f;
				}
			}
			k += run;
			next = (next + run) % Frames;
		}
	}

	void MixerReadout::recordMono(const float* mono, const std::size_t frames) noexcept
	{
		const std::size_t skipped = (frames > Frames) ? (frames - Frames) : 0;
		next = (next + skipped) % Frames;
		for (std::size_t k = skipped; k < frames;)
		{
			const std::size_t run = std::min(frames - k, Frames - next);
			std::memcpy(samples.data() + next, mono + k, run * sizeof(float));
			k += run;
			next = (next + run) % Frames;
		}
	}

	std::array<float, MixerReadout::Frames> MixerReadout::inOrder() const noexcept
	{
		std::array<float, Frames> out;
		// With `next` 54, slots 54 to 255 come out first and slots 0 to 53 fill the last 54
		// places.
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
			// The sound is shorter than the target, so the stream stays at its end.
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
