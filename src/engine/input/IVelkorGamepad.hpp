#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Gamepad component (engine slot 30): the operations the engine core calls.
	class IVelkorGamepad : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 30;

		virtual void init() = 0;
		virtual void update() = 0;
	};
}
