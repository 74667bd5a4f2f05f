// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Drag-and-drop component (engine slot 26): the operations the engine core calls.
	class IVelkorDragDrop : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 26;

		virtual void init() = 0;
		virtual void update() = 0;
	};
}
