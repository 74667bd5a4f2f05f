#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// 3D renderer component (engine slot 11): the operations the engine core calls.
	class IVelkorRenderer3D : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 11;

		virtual void init() = 0;
	};
}
