#pragma once
#include "engine/render/IVelkorModel.hpp"

namespace vlk
{
	/// Placeholder model component: accepts the engine core's calls and does nothing until the real one lands.
	class CModel : public IVelkorModel
	{
	public:
		void init() override {}
	};
}
