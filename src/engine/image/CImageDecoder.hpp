#pragma once
#include "engine/image/IVelkorImageDecoder.hpp"

namespace vlk
{
	/// Placeholder image decoder registry: accepts the engine core's calls and does nothing until the real one lands.
	class CImageDecoder : public IVelkorImageDecoder
	{
	public:
		void init() override {}
	};
}
