#pragma once
#include "engine/input/IVelkorKeyboard.hpp"

namespace vlk
{
	/// Placeholder keyboard component: accepts the engine core's calls and does nothing until the real one lands.
	class CKeyboard : public IVelkorKeyboard
	{
	public:
		void init() override {}
		void update() override {}
	};
}
