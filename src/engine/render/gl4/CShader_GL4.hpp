#pragma once
#include "engine/render/IVelkorShader.hpp"

namespace vlk
{
	/// Placeholder OpenGL shader component: accepts the engine core's calls and does nothing until the real one lands.
	class CShader_GL4 : public IVelkorShader
	{
	public:
		void init() override {}
	};
}
