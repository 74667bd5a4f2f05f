#pragma once
#include <optional>
#include <span>
#include <string_view>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// The bytes of the embedded file named by a '/'-prefixed path, letter case ignored (ASCII). They stay valid
	/// for the whole run and are never copied. None when no such file is embedded; an empty span for an empty file.
	[[nodiscard]] std::optional<std::span<const uint8>> FindEmbeddedFile(std::u32string_view path) noexcept;

	/// Whether `name` (without '/') equals, letter case ignored, the first component of an embedded name.
	[[nodiscard]] bool IsEmbeddedTopFolder(std::u32string_view name) noexcept;
}
