// velkor: internal
#pragma once
#include "engine/core/engine/IVelkorEffect.hpp"

namespace vlk
{
	/// Placeholder effect component: accepts the engine core's calls and does nothing until the real one lands.
	class CEffect : public IVelkorEffect
	{
	public:
		void init() override {}
		void update() override {}
	};
}
