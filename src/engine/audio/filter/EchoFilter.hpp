// velkor: internal
#pragma once
#include <vector>
#include "engine/audio/mixer/MixerSource.hpp"

namespace vlk::detail
{
	/// y[n] = x[n] + decay x y[n - D] per channel, D = max(1, round(delay x rate)). Delay is kept within 0.0001 .. 10 s
	/// and decay within 0 .. 0.99; the delay line is made with the object, for the rate given.
	class EchoFilter final : public IMixerFilter
	{
	public:
		enum Attribute : uint32
		{
			Wet = 0,
		};

		EchoFilter(double delay, double decay, double wet, uint32 sampleRate);

		void filter(float* const* channels, std::size_t frames, uint32 sampleRate) override;

		void setAttribute(uint32 attribute, double value) override;

		/// D.
		[[nodiscard]] std::size_t delayFrames() const noexcept { return m_delayFrames; }

	private:
		std::size_t m_delayFrames;

		float m_decay;

		float m_wet;

		/// The last D outputs of each channel.
		std::vector<float> m_history[2];

		std::size_t m_at = 0;
	};
}
