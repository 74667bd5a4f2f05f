// velkor: internal
#pragma once
#include "engine/geometry2d/Vector4D.hpp"

namespace vlk
{
	/// The 3D line vertex: position (w = 1) at location 0, colour at location 1.
	struct Line3DVertex
	{
		Float4 pos;

		Float4 color;
	};

	static_assert(sizeof(Line3DVertex) == 32);
}
