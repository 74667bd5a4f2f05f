#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// How the scene size follows the window.
	enum class ResizeMode : uint8
	{
		/// The scene takes the window's frame-buffer size.
		Actual = 0,
		/// The scene takes the window's virtual size.
		Virtual = 1,
		/// The scene keeps its size.
		Keep = 2,
	};
}
