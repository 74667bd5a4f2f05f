#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Model component (engine slot 9): the operations the engine core calls.
	class IVelkorModel : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 9;

		virtual void init() = 0;
	};
}
