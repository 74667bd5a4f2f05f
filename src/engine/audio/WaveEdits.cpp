#include <algorithm>
#include <cstring>
#include "engine/audio/Wave.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] bool IsSilent(const WaveSample& sample) noexcept
		{
			// -0.0 compares equal to 0; NaN compares equal to nothing.
			return ((sample.left == 0.0f) && (sample.right == 0.0f));
		}

		/// Frames per planar block; the right channel of one block fits the 64 KiB scratch buffer.
		constexpr std::size_t BlockFrames = 16384;

		/// Makes floats [0, 2n) planar: n left values, then n right values.
		void PlanariseBlock(float* floats, const std::size_t n, float* scratch) noexcept
		{
			for (std::size_t i = 0; i < n; ++i)
			{
				scratch[i] = floats[2 * i + 1];
			}
			// Moving forward is safe: the left value i comes from 2i >= i.
			for (std::size_t i = 1; i < n; ++i)
			{
				floats[i] = floats[2 * i];
			}
			std::memcpy(floats + n, scratch, n * sizeof(float));
		}

		/// With m = min(count, size) and c = 1/m in single precision, the frame at position(size, i) is multiplied
		/// by i × c for i < m.
		template <class Position>
		void Fade(Array<WaveSample>& samples, const std::size_t count, Position position) noexcept
		{
			const std::size_t m = std::min(count, samples.size());
			if (m == 0)
			{
				return;
			}
			const float c = (1.0f / static_cast<float>(m));
			for (std::size_t i = 0; i < m; ++i)
			{
				samples[position(samples.size(), i)] *= (static_cast<float>(i) * c);
			}
		}
	}

	void Wave::fillZero() noexcept
	{
		std::fill(m_samples.begin(), m_samples.end(), WaveSample::Zero());
	}

	Wave& Wave::swapLR() noexcept
	{
		for (WaveSample& sample : m_samples)
		{
			sample.swapChannel();
		}
		return *this;
	}

	Wave& Wave::removeSilenceFromBeginning()
	{
		const auto firstSound = std::find_if_not(m_samples.begin(), m_samples.end(), IsSilent);
		const auto run = static_cast<size_type>(firstSound - m_samples.begin());
		if (run >= 2)
		{
			// The run's last frame stays, next to the first sound.
			m_samples.pop_front_N(run - 1);
		}
		return *this;
	}

	Wave& Wave::removeSilenceFromEnd() noexcept
	{
		const auto lastSound = std::find_if_not(m_samples.rbegin(), m_samples.rend(), IsSilent);
		const auto run = static_cast<size_type>(lastSound - m_samples.rbegin());
		if (run >= 2)
		{
			m_samples.pop_back_N(run - 1);
		}
		return *this;
	}

	Wave& Wave::fadeIn(const size_type count) noexcept
	{
		Fade(m_samples, count, [](const size_type, const size_type i) { return i; });
		return *this;
	}

	Wave& Wave::fadeOut(const size_type count) noexcept
	{
		Fade(m_samples, count, [](const size_type size, const size_type i) { return (size - 1 - i); });
		return *this;
	}

	// Blocks of up to 16384 frames are made planar through a fixed scratch buffer, then neighbouring planar runs are
	// joined by rotating the middle (right values of the first, left values of the second): O(n log n), sequential
	// and in place, a few times the cost of a copy.
	void Wave::deinterleave() noexcept
	{
		const size_type n = m_samples.size();
		if (n < 2)
		{
			return;
		}
		float* floats = reinterpret_cast<float*>(m_samples.data());
		float scratch[BlockFrames];
		for (size_type start = 0; start < n; start += BlockFrames)
		{
			PlanariseBlock(floats + 2 * start, std::min(BlockFrames, (n - start)), scratch);
		}
		for (size_type width = BlockFrames; width < n; width *= 2)
		{
			for (size_type start = 0; (start + width) < n; start += 2 * width)
			{
				const size_type a = width;
				const size_type b = std::min(width, (n - start - width));
				float* run = floats + 2 * start;
				// [L1 R1 L2 R2] -> [L1 L2 R1 R2]
				std::rotate(run + a, run + 2 * a, run + 2 * a + b);
			}
		}
	}
}
