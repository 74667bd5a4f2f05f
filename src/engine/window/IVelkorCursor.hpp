#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Cursor component (engine slot 34): the operations the engine core calls.
	class IVelkorCursor : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 34;

		virtual void init() = 0;
		virtual void update() = 0;
	};
}
