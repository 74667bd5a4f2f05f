// velkor: internal
#pragma once
#include <array>
#include <vector>
#include "engine/audio/mixer/MixerSource.hpp"

namespace vlk::detail
{
	/// The classic public-domain reverb: per channel 8 damped feedback combs in parallel and 4 all-passes in series,
	/// with the published tunings scaled to the rate and the right channel's 23 samples longer. Room size r gives a
	/// feedback of 0.7 + 0.28 r, damp d a damping of 0.4 d, width mixes the two channels' tails, and freeze loops
	/// the tail with feedback 1 and no damping while the input is muted. Buffers are made with the object.
	class ReverbFilter final : public IMixerFilter
	{
	public:
		enum Attribute : uint32
		{
			Wet = 0,
			Freeze = 1,
			RoomSize = 2,
			Damp = 3,
			Width = 4,
		};

		ReverbFilter(bool freeze, double roomSize, double damp, double width, double wet, uint32 sampleRate);

		void filter(float* const* channels, std::size_t frames, uint32 sampleRate) override;

		void setAttribute(uint32 attribute, double value) override;

	private:
		static constexpr std::size_t Combs = 8;

		static constexpr std::size_t AllPasses = 4;

		struct Comb
		{
			std::vector<float> buffer;
			std::size_t at = 0;
			float store = 0.0f;
		};

		struct AllPass
		{
			std::vector<float> buffer;
			std::size_t at = 0;
		};

		std::array<std::array<Comb, Combs>, 2> m_combs;

		std::array<std::array<AllPass, AllPasses>, 2> m_allPasses;

		bool m_freeze;

		float m_roomSize;

		float m_damp;

		float m_width;

		float m_wet;
	};
}
