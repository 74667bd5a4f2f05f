#pragma once
#include "engine/render/headless/CRenderer3D_Null.hpp"

namespace vlk
{
	/// Placeholder OpenGL 3D renderer until the OpenGL back end lands: behaves as the headless one.
	class CRenderer3D_GL4 : public CRenderer3D_Null
	{
	};
}
