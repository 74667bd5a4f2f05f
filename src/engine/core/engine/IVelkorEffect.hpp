// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Effect component (engine slot 3): the operations the engine core calls.
	class IVelkorEffect : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 3;

		virtual void init() = 0;
		virtual void update() = 0;
	};
}
