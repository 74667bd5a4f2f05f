#pragma once
#include "engine/render/IVelkorRenderer3D.hpp"

namespace vlk
{
	/// Placeholder OpenGL 3D renderer: accepts the engine core's calls and does nothing until the real one lands.
	class CRenderer3D_GL4 : public IVelkorRenderer3D
	{
	public:
		void init() override {}
	};
}
