#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"

namespace vlk
{
	/// Font component (engine slot 8): the operations the engine core calls.
	class IVelkorFont : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 8;

		virtual void init() = 0;
		virtual std::size_t getFontCount() const = 0;
	};
}
