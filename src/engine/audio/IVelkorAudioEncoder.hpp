// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Audio encoder registry (engine slot 20): the operations the engine core calls.
	class IVelkorAudioEncoder : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 20;

		virtual void init() = 0;
	};
}
