#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Named-asset registry component (engine slot 4): the operations the engine core calls.
	class IVelkorAsset : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 4;

		virtual void update() = 0;
	};
}
