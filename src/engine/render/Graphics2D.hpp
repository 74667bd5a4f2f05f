#pragma once

namespace vlk::Graphics2D
{
	/// The largest scale factor of the current 2D transform (1 while there is no 2D renderer).
	[[nodiscard]] float GetMaxScaling() noexcept;
}
