#pragma once
// Conversions of the shapes' double-precision arguments into the single-precision forms of the 2D renderer.
#include "engine/geometry2d/FloatRect.hpp"

namespace vlk::detail
{
	/// Edges formed in double by the caller, each rounded to float.
	[[nodiscard]] constexpr FloatRect ToFloatRect(
		const double left, const double top, const double right, const double bottom) noexcept
	{
		return { static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
			static_cast<float>(bottom) };
	}

	/// The smaller of two values in the order of std::min (the first one when they compare equal or unordered).
	[[nodiscard]] constexpr double Min(const double a, const double b) noexcept
	{
		return ((b < a) ? b : a);
	}
}
