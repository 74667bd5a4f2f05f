// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Closes the component list (engine slot 47, the last one destroyed).
	class IVelkorEmpty : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Empty;
	};
}
