// velkor: internal
#pragma once
#include "engine/input/IVelkorPentablet.hpp"

namespace vlk
{
	/// Placeholder pen tablet component: accepts the engine core's calls and does nothing until the real one lands.
	class CPentablet : public IVelkorPentablet
	{
	public:
		void init() override {}
		void update() override {}
	};
}
