#pragma once
#include "engine/input/IVelkorGamepad.hpp"

namespace vlk
{
	/// Placeholder gamepad component: accepts the engine core's calls and does nothing until the real one lands.
	class CGamepad : public IVelkorGamepad
	{
	public:
		void init() override {}
		void update() override {}
	};
}
