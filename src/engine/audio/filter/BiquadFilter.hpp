// velkor: internal
#pragma once
#include "engine/audio/mixer/MixerSource.hpp"

namespace vlk::detail
{
	/// The cookbook low-pass or high-pass biquad (a0 = 1 + alpha, alpha = sin w / (2 Q)), per channel, state in double.
	/// Cutoff is kept within 10 Hz .. 0.49 x the rate and Q within 0.1 .. 100, where the filter stays stable.
	class BiquadFilter final : public IMixerFilter
	{
	public:
		enum class Type : uint8
		{
			LowPass = 0,
			HighPass = 1,
		};

		enum Attribute : uint32
		{
			Wet = 0,
			/// 0 low-pass, 1 high-pass.
			TypeAttribute = 1,
			Cutoff = 2,
			Resonance = 3,
		};

		BiquadFilter(Type type, double cutoff, double resonance, double wet) noexcept;

		void filter(float* const* channels, std::size_t frames, uint32 sampleRate) override;

		void setAttribute(uint32 attribute, double value) override;

		[[nodiscard]] Type type() const noexcept { return m_type; }

	private:
		struct State
		{
			double x1 = 0.0;
			double x2 = 0.0;
			double y1 = 0.0;
			double y2 = 0.0;
		};

		Type m_type;

		double m_cutoff;

		double m_resonance;

		float m_wet;

		/// The rate the coefficients were made for; 0 when a parameter changed since.
		uint32 m_coefficientRate = 0;

		double m_b0 = 1.0;
		double m_b1 = 0.0;
		double m_b2 = 0.0;
		double m_a1 = 0.0;
		double m_a2 = 0.0;

		State m_state[2];

		void update(uint32 sampleRate) noexcept;
	};
}
