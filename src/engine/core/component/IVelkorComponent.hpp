#pragma once
#include "engine/core/component/ComponentSlot.hpp"

namespace vlk
{
	/// Common base of the engine component interfaces: the virtual destructor comes first in every one of them.
	/// Each interface names its slot in VelkorEngine through `static constexpr std::size_t EngineSlot`, taken
	/// from ComponentSlot.
	class IVelkorComponent
	{
	public:
		virtual ~IVelkorComponent() = default;
	};
}
