// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Trail renderer component (engine slot 2): the operations the engine core calls.
	class IVelkorTrailRenderer : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 2;
	};
}
