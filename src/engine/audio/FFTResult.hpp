#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	/// A magnitude spectrum: one value per bin, the bins' width in hertz and the rate of the analysed samples.
	struct FFTResult
	{
		Array<float> magnitudes;

		double resolution = 0.0;

		uint32 sampleRate = 0;

		void clear() noexcept
		{
			magnitudes.clear();
			resolution = 0.0;
			sampleRate = 0;
		}
	};
}
