// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Network component (engine slot 24): owns the HTTP library's global set-up.
	class IVelkorNetwork : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Network;

		/// Initialises the HTTP library once; called before the first transfer, not at start-up.
		virtual void init() = 0;
	};
}
