// velkor: internal
#pragma once
#include "engine/font/IVelkorGUI.hpp"

namespace vlk
{
	/// Placeholder simple GUI component: accepts the engine core's calls and does nothing until the real one lands.
	class CGUI : public IVelkorGUI
	{
	public:
		void init() override {}
	};
}
