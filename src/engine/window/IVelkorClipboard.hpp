// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	/// Clipboard component (engine slot 27): the operations the engine core calls.
	class IVelkorClipboard : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 27;

		virtual void init() = 0;
	};
}
