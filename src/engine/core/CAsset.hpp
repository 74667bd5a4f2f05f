#pragma once
#include "engine/core/IVelkorAsset.hpp"

namespace vlk
{
	/// Placeholder named-asset registry: accepts the engine core's calls and does nothing until the real one lands.
	class CAsset : public IVelkorAsset
	{
	public:
		void update() override {}
	};
}
