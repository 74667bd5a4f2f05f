/*
 * Aliases std::optional, so both names denote the same type.
 */
#pragma once
#include <optional>

namespace vlk
{
	template <class Type>
	using Optional = std::optional<Type>;

	using None_t = std::nullopt_t;

	/// The empty Optional.
	inline constexpr None_t none = std::nullopt;
}
