#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Image decoder registry (engine slot 38): the operations the engine core calls.
	class IVelkorImageDecoder : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 38;

		virtual void init() = 0;
	};
}
