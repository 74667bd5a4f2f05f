// velkor: internal
#pragma once
#include "engine/audio/IVelkorFFT.hpp"

namespace vlk
{
	/// Placeholder FFT component: accepts the engine core's calls and does nothing until the real one lands.
	class CFFT : public IVelkorFFT
	{
	public:
		void init() override {}
	};
}
