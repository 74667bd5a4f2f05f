// velkor: internal
#pragma once
#include <span>
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// The bytes of the embedded file named by a '/'-prefixed path, letter case ignored (ASCII). They stay valid
	/// for the whole run and are never copied. None when no such file is embedded; an empty span for an empty file.
	[[nodiscard]] Optional<std::span<const uint8>> FindEmbeddedFile(StringView path) noexcept;

	/// Whether `name` (without '/') equals, letter case ignored, the first component of an embedded name.
	[[nodiscard]] bool IsEmbeddedTopFolder(StringView name) noexcept;
}
