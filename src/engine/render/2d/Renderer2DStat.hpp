#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// Draw statistics of the current frame: one call and count / 3 triangles per executed draw.
	struct Renderer2DStat
	{
		uint32 drawCalls = 0;

		uint32 triangleCount = 0;
	};
}
