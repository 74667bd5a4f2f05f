#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Image encoder registry (engine slot 37): the operations the engine core calls.
	class IVelkorImageEncoder : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 37;

		virtual void init() = 0;
	};
}
