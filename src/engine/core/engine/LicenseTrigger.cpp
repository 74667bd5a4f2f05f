/*
 * Tests F1's press rather than its held state, for the licence page.
 */
#include "engine/core/engine/LicenseTrigger.hpp"
#include "engine/input/Keyboard.hpp"

namespace vlk::detail
{
	bool LicenseTriggerWentDown()
	{
		return KeyF1.down();
	}
}
