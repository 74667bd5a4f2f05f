// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Compressed-audio codec component (engine slot 22): the operations the engine core calls.
	class IVelkorAudioCodec : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 22;

		virtual void init() = 0;
	};
}
