#pragma once
#include "engine/render/headless/CRenderer2D_Null.hpp"

namespace vlk
{
	/// Placeholder OpenGL 2D renderer until the OpenGL back end lands: draws nothing.
	class CRenderer2D_GL4 : public CRenderer2D_Null
	{
	};
}
