#pragma once
#include "engine/render/headless/CShader_Null.hpp"

namespace vlk
{
	/// Placeholder OpenGL shader component until the OpenGL back end lands: behaves as the headless one.
	class CShader_GL4 : public CShader_Null
	{
	};
}
