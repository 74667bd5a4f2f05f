#pragma once
#include "engine/core/Types.hpp"

namespace Tarnwick
{
	/// The value -1 means no size is chosen ("None" in the settings file).
	enum class WindowSize : vlk::int32
	{
		Size800x600 = 0,
		Size1280x720 = 1,
		FullScreen = 2,
	};
}
