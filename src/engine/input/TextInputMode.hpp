/*
 * Defines the bit flags that choose which control characters a text update applies, with
 * `operator|` to combine them and `HasFlag` to test them.
 */
#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// Which control characters `TextInput::UpdateText` applies; the others are dropped.
	enum class TextInputMode : uint32
	{
		DenyControl = 0,
		AllowEnter = 1,
		AllowTab = 2,
		AllowBackSpace = 4,
		AllowDelete = 8,
		AllowEnterTab = (AllowEnter | AllowTab),
		AllowEnterBackSpace = (AllowEnter | AllowBackSpace),
		AllowTabBackSpace = (AllowTab | AllowBackSpace),
		AllowEnterTabBackSpace = (AllowEnter | AllowTab | AllowBackSpace),
		AllowBackSpaceDelete = (AllowBackSpace | AllowDelete),
		AllowEnterBackSpaceDelete = (AllowEnter | AllowBackSpace | AllowDelete),
		AllowTabBackSpaceDelete = (AllowTab | AllowBackSpace | AllowDelete),
		AllowEnterTabBackSpaceDelete = (AllowEnter | AllowTab | AllowBackSpace | AllowDelete),
		Default = AllowEnterTabBackSpaceDelete,
	};

	[[nodiscard]] constexpr TextInputMode operator|(const TextInputMode a, const TextInputMode b) noexcept
	{
		return static_cast<TextInputMode>(static_cast<uint32>(a) | static_cast<uint32>(b));
	}

	/// True when `mode` allows every control of `flags`.
	[[nodiscard]] constexpr bool HasFlag(const TextInputMode mode, const TextInputMode flags) noexcept
	{
		// Comparing with `flags` rather than with 0 demands all of its bits: mode 5 against flags
		// 3 leaves 1, so the answer is false. `DenyControl` as `flags` is 0 and matches any mode.
		return (static_cast<uint32>(mode) & static_cast<uint32>(flags)) == static_cast<uint32>(flags);
	}
}
