#pragma once
#include "engine/image/IVelkorImageEncoder.hpp"

namespace vlk
{
	/// Placeholder image encoder registry: accepts the engine core's calls and does nothing until the real one lands.
	class CImageEncoder : public IVelkorImageEncoder
	{
	public:
		void init() override {}
	};
}
