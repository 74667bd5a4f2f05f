// velkor: internal
#pragma once
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// The virtual-key code of an SDL scancode, by key position on a US layout; 0 for keys without one.
	[[nodiscard]] uint8 VirtualKeyFromScancode(int32 scancode) noexcept;

	/// The first SDL scancode whose virtual-key code is `code`; 0 (unknown) when none is.
	[[nodiscard]] int32 ScancodeFromVirtualKey(uint8 code) noexcept;
}
