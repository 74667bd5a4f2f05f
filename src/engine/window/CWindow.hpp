#pragma once
#include "engine/window/CWindow_Null.hpp"

namespace vlk
{
	/// Placeholder window component until the window lands: opens nothing and reports the default window state.
	class CWindow : public CWindow_Null
	{
	};
}
