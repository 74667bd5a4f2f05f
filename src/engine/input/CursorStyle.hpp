#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// The system cursor shapes.
	enum class CursorStyle : uint8
	{
		Arrow = 0,
		IBeam = 1,
		Cross = 2,
		Hand = 3,
		NotAllowed = 4,
		ResizeUpDown = 5,
		ResizeLeftRight = 6,
		ResizeNWSE = 7,
		ResizeNESW = 8,
		ResizeAll = 9,
		/// No cursor at all.
		Hidden = 10,
	};
}
