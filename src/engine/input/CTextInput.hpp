// velkor: internal
#pragma once
#include "engine/input/IVelkorTextInput.hpp"

namespace vlk
{
	/// Placeholder text input component: accepts the engine core's calls and does nothing until the real one lands.
	class CTextInput : public IVelkorTextInput
	{
	public:
		void init() override {}
		void update() override {}
	};
}
