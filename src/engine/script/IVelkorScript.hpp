// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/component/IVelkorComponent.hpp"

namespace vlk
{
	/// Script host component (engine slot 1): the operations the engine core calls.
	class IVelkorScript : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Script;

		virtual void shutdown() = 0;
	};
}
