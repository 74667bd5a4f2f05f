#pragma once
#include "engine/render/IVelkorPrimitiveMesh.hpp"

namespace vlk
{
	/// Placeholder built-in mesh component: accepts the engine core's calls and does nothing until the real one lands.
	class CPrimitiveMesh : public IVelkorPrimitiveMesh
	{
	public:
		void init() override {}
	};
}
