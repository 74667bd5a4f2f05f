#pragma once
#include "engine/render/headless/CMesh_Null.hpp"

namespace vlk
{
	/// Placeholder OpenGL mesh component until the OpenGL back end lands: behaves as the headless one.
	class CMesh_GL4 : public CMesh_Null
	{
	};
}
