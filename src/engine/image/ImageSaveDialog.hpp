// velkor: internal
#pragma once
#include "engine/core/Optional.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// The save-file dialog with the image filters PNG, JPEG, BMP, GIF, TGA, WebP and PPM, in this order.
	/// None when cancelled, and always none in a non-interactive run.
	[[nodiscard]] Optional<String> AskImageSavePath(StringView defaultDirectory, StringView title);
}
