#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Built-in mesh component (engine slot 5): the operations the engine core calls.
	class IVelkorPrimitiveMesh : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 5;

		virtual void init() = 0;
	};
}
