#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Keyboard component (engine slot 33): the operations the engine core calls.
	class IVelkorKeyboard : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 33;

		virtual void init() = 0;
		virtual void update() = 0;
	};
}
