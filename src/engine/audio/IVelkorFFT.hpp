// velkor: internal
#pragma once
#include <cstddef>
#include "engine/audio/WaveSample.hpp"
#include "engine/core/Array.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	class Wave;
	struct FFTResult;

	/// FFT component (engine slot 19): magnitude spectra of N = 256 << sizeIndex values (sizeIndex 0 to 6), N / 2
	/// bins each, without a window. Analyses allocate nothing but the result's magnitudes.
	class IVelkorFFT : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::FFT;

		/// Size indices 0 to SizeCount - 1.
		static constexpr std::size_t SizeCount = 7;

		~IVelkorFFT() override = default;

		virtual void init() = 0;

		/// The first min(count, N) samples, zeros after them (a null pointer counts as zeros).
		virtual void analyze(FFTResult& result, const float* samples, std::size_t count, uint32 sampleRate,
			std::size_t sizeIndex) = 0;

		/// The N frames before `position`, newest first, wrapping at the ring's start: (left + right) / 65536. A
		/// position past the ring's end counts as its end; an empty ring gives zeros.
		virtual void analyze(FFTResult& result, const Array<WaveSampleS16>& ring, std::size_t position,
			uint32 sampleRate, std::size_t sizeIndex) = 0;

		/// Frames from max(0, position - N - 1) on, in order, (left + right) / 2, zeros past the wave's end; the
		/// wave's rate.
		virtual void analyze(FFTResult& result, const Wave& wave, uint64 position, std::size_t sizeIndex) = 0;
	};
}
