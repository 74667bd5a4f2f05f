// velkor: internal
#pragma once
#include "engine/window/IVelkorDragDrop.hpp"

namespace vlk
{
	/// Placeholder drag-and-drop component: accepts the engine core's calls and does nothing until the real one lands.
	class CDragDrop : public IVelkorDragDrop
	{
	public:
		void init() override {}
		void update() override {}
	};
}
