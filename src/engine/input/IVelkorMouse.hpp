#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Mouse component (engine slot 32): the operations the engine core calls.
	class IVelkorMouse : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 32;

		virtual void init() = 0;
		virtual void update() = 0;
	};
}
