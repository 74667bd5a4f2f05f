// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Text input component (engine slot 28): the operations the engine core calls.
	class IVelkorTextInput : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 28;

		virtual void init() = 0;
		virtual void update() = 0;
	};
}
