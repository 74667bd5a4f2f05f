// velkor: internal
#pragma once
#include "engine/image/Color.hpp"

namespace Tarnwick::detail
{
	/// Text and rules of the HUD panels.
	inline constexpr vlk::ColorF PanelTextColor{ 235.0 / 255.0, 235.0 / 255.0, 235.0 / 255.0, 1.0 };
}
