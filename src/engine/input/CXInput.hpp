#pragma once
#include "engine/input/IVelkorXInput.hpp"

namespace vlk
{
	/// Placeholder XInput controller component: accepts the engine core's calls and does nothing until the real one lands.
	class CXInput : public IVelkorXInput
	{
	public:
		void init() override {}
		void update(bool) override {}
	};
}
