// velkor: internal
#pragma once
#include "engine/text/String.hpp"
#include "engine/window/IVelkorClipboard.hpp"

namespace vlk
{
	/// Placeholder clipboard component: accepts the engine core's calls and does nothing until the real one lands.
	class CClipboard : public IVelkorClipboard
	{
	public:
		void init() override {}

		bool getText(String& text) override
		{
			text.clear();
			return false;
		}
	};
}
