// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// System component (engine slot 44): start-up and the frame step.
	class IVelkorSystem : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::System;

		/// First start-up stage, before the window exists.
		virtual void init() = 0;

		/// Ends one frame and begins the next; false once the application must end.
		virtual bool update() = 0;
	};
}
