#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// The 3D renderer's statistics record. No renderer fills it; it stays zero.
	struct Renderer3DStat
	{
		uint32 drawCalls = 0;

		uint32 triangleCount = 0;
	};
}
