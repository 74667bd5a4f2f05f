// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Audio decoder registry (engine slot 21): the operations the engine core calls.
	class IVelkorAudioDecoder : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 21;

		virtual void init() = 0;
	};
}
