// velkor: internal
#pragma once
#include <array>
#include <memory>
#include <mutex>
#include "engine/audio/IVelkorFFT.hpp"

struct kiss_fftr_state;

namespace vlk
{
	/// The FFT component over KissFFT: one real-input set-up per size and one input and output buffer, made by
	/// `init`. One analysis runs at a time; the buffers are shared.
	class CFFT : public IVelkorFFT
	{
	public:
		static constexpr std::size_t MaxSize = (std::size_t{ 256 } << (SizeCount - 1));

		CFFT();

		~CFFT() override;

		CFFT(const CFFT&) = delete;
		CFFT& operator=(const CFFT&) = delete;

		void init() override;

		void analyze(FFTResult& result, const float* samples, std::size_t count, uint32 sampleRate,
			std::size_t sizeIndex) override;

		void analyze(FFTResult& result, const Array<WaveSampleS16>& ring, std::size_t position, uint32 sampleRate,
			std::size_t sizeIndex) override;

		void analyze(FFTResult& result, const Wave& wave, uint64 position, std::size_t sizeIndex) override;

	private:
		struct Complex
		{
			float r;
			float i;
		};

		std::array<kiss_fftr_state*, SizeCount> m_setups{};

		std::unique_ptr<float[]> m_input;

		std::unique_ptr<Complex[]> m_output;

		std::mutex m_mutex;

		/// The mutex held: false (the result cleared) for a size index out of range or before `init`.
		[[nodiscard]] bool begin(FFTResult& result, std::size_t sizeIndex) const;

		/// The mutex held: transforms N values of `input` (the input buffer or the caller's) into the result.
		void finish(FFTResult& result, uint32 sampleRate, std::size_t sizeIndex, const float* input);
	};
}
