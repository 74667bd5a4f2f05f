#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// XInput controller component (engine slot 31): the operations the engine core calls.
	class IVelkorXInput : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 31;

		virtual void init() = 0;
		virtual void update(bool deviceChanged) = 0;
	};
}
