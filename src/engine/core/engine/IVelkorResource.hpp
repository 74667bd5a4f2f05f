// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	/// Resource component (engine slot 43).
	class IVelkorResource : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Resource;

		virtual void init() = 0;

		// The option is a plain uint8 with no named values or range in this interface, so caller
		// and implementation must agree on its meaning.
		virtual void setOption(uint8 option) = 0;

		[[nodiscard]] virtual uint8 getOption() const = 0;
	};
}
