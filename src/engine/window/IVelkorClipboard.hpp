// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"

namespace vlk
{
	class String;

	/// Clipboard component (engine slot 27): the operations the engine core and the clipboard front ends call.
	class IVelkorClipboard : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 27;

		virtual void init() = 0;

		/// The clipboard's text without carriage returns; false when it holds none.
		virtual bool getText(String& text) = 0;
	};
}
