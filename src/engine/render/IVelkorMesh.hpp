#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Mesh component (engine slot 13): the operations the engine core calls.
	class IVelkorMesh : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 13;

		virtual void init() = 0;
	};
}
