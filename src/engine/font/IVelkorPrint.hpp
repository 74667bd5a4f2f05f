// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Print overlay component (engine slot 6): the operations the engine core calls.
	class IVelkorPrint : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 6;

		virtual void init() = 0;
		virtual void draw() = 0;
	};
}
