#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Audio component (engine slot 18): the operations the engine core calls.
	class IVelkorAudio : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 18;

		virtual void init() = 0;
		virtual std::size_t getAudioCount() const = 0;
		virtual std::size_t getActiveVoiceCount() const = 0;
	};
}
