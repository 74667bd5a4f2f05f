#pragma once
#include "engine/window/IVelkorCursor.hpp"

namespace vlk
{
	/// Placeholder cursor component: accepts the engine core's calls and does nothing until the real one lands.
	class CCursor : public IVelkorCursor
	{
	public:
		void init() override {}
		void update() override {}
	};
}
