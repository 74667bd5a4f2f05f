// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/component/IVelkorComponent.hpp"

namespace vlk
{
	/// Console component (engine slot 35).
	class IVelkorConsole : public IVelkorComponent
	{
	public:
		// EngineComponent<IVelkorConsole>() reads this to choose the slot and then casts without a
		// check, so the slot must hold an IVelkorConsole.
		static constexpr std::size_t EngineSlot = ComponentSlot::Console;

		virtual void open() = 0;

		virtual void close() = 0;

		virtual void cancelSelection() = 0;

		virtual void restoreCodePage() = 0;

		virtual void setUTF8CodePage() = 0;
	};
}
