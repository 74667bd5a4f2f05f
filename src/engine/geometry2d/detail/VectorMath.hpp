#pragma once

namespace vlk::detail
{
	/// |v| by a comparison, so that it stays constexpr; -0 gives +0 and NaN stays NaN.
	template <class Type>
	[[nodiscard]] constexpr Type VectorAbs(const Type v) noexcept
	{
		return ((v < Type{ 0 }) ? -v : v);
	}

	/// The larger minus the smaller, so that the difference is formed the same way whatever the order.
	template <class Type>
	[[nodiscard]] constexpr Type VectorSpan(const Type a, const Type b) noexcept
	{
		return ((a > b) ? (a - b) : (b - a));
	}
}
