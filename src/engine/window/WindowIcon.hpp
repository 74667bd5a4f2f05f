// velkor: internal
#pragma once
#include "engine/image/Image.hpp"

namespace vlk::detail
{
	/// The embedded file the window takes its icon from.
	inline constexpr char32 WindowIconResource[] = U"/engine/window/icon.png";

	/// The executable's icon picture, through the registered PNG decoder (call it once the image decoders are up).
	/// No embedded icon: the empty image and no log line; one that does not decode: the empty image and one warning.
	[[nodiscard]] Image LoadWindowIcon();
}
