// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Toast notification component (engine slot 25): the operations the engine core calls.
	class IVelkorToastNotification : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 25;

		virtual void init() = 0;
	};
}
