#pragma once
#include "engine/render/IVelkorShader.hpp"

namespace vlk
{
	/// Placeholder headless shader component: accepts the engine core's calls and does nothing until the real one lands.
	class CShader_Null : public IVelkorShader
	{
	public:
		void init() override {}
	};
}
