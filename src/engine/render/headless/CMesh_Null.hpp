#pragma once
#include "engine/render/IVelkorMesh.hpp"

namespace vlk
{
	/// Placeholder headless mesh component: accepts the engine core's calls and does nothing until the real one lands.
	class CMesh_Null : public IVelkorMesh
	{
	public:
		void init() override {}
	};
}
