// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Simple GUI component (engine slot 7): the operations the engine core calls.
	class IVelkorGUI : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 7;

		virtual void init() = 0;
	};
}
