// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// SoundFont component (engine slot 23): the operations the engine core calls.
	class IVelkorSoundFont : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 23;

		virtual void init() = 0;
	};
}
