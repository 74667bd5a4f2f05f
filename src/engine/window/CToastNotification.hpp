// velkor: internal
#pragma once
#include "engine/window/IVelkorToastNotification.hpp"

namespace vlk
{
	/// Placeholder toast notification component: accepts the engine core's calls and does nothing until the real one lands.
	class CToastNotification : public IVelkorToastNotification
	{
	public:
		void init() override {}
	};
}
