#pragma once
#include "engine/render/headless/CTexture_Null.hpp"

namespace vlk
{
	/// Placeholder OpenGL texture component until the OpenGL back end lands: behaves as the headless one.
	class CTexture_GL4 : public CTexture_Null
	{
	};
}
