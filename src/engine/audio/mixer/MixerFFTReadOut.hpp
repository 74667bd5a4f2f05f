// velkor: internal
#pragma once
#include <array>
#include <mutex>
#include "engine/audio/mixer/MixerSource.hpp"

struct kiss_fftr_state;

namespace vlk
{
	struct FFTResult;
}

namespace vlk::detail
{
	/// The spectrum of a read-out: magnitudes[i] = 0.25 x |X_i| for i < 256, X the 512-point real transform of the
	/// 256 samples followed by 256 zeros, without a window; resolution = rate / 512. One transform at a time.
	class MixerFFTReadOut
	{
	public:
		static constexpr std::size_t Size = (MixerReadout::Frames * 2);

		MixerFFTReadOut();

		~MixerFFTReadOut();

		MixerFFTReadOut(const MixerFFTReadOut&) = delete;
		MixerFFTReadOut& operator=(const MixerFFTReadOut&) = delete;

		void analyze(const std::array<float, MixerReadout::Frames>& samples, uint32 sampleRate, FFTResult& result);

	private:
		struct Complex
		{
			float r;
			float i;
		};

		kiss_fftr_state* m_setup;

		std::mutex m_mutex;

		std::array<float, Size> m_input{};

		std::array<Complex, (Size / 2) + 1> m_output{};
	};
}
