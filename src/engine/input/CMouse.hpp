#pragma once
#include "engine/input/IVelkorMouse.hpp"

namespace vlk
{
	/// Placeholder mouse component: accepts the engine core's calls and does nothing until the real one lands.
	class CMouse : public IVelkorMouse
	{
	public:
		void init() override {}
		void update() override {}
	};
}
