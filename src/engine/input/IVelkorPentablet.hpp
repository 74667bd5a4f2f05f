// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Pen tablet component (engine slot 29): the operations the engine core calls.
	class IVelkorPentablet : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 29;

		virtual void init() = 0;
		virtual void update() = 0;
	};
}
