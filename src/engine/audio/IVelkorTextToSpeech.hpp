// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/component/IVelkorComponent.hpp"

namespace vlk
{
	/// Text-to-speech component (engine slot 17): the operations the engine core calls.
	class IVelkorTextToSpeech : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::TextToSpeech;

		virtual void init() = 0;
	};
}
