#pragma once
#include "engine/render/IVelkorRenderer3D.hpp"

namespace vlk
{
	/// Placeholder headless 3D renderer: accepts the engine core's calls and does nothing until the real one lands.
	class CRenderer3D_Null : public IVelkorRenderer3D
	{
	public:
		void init() override {}
	};
}
