#include "engine/core/LicenseTrigger.hpp"

namespace vlk::detail
{
	bool LicenseTriggerWentDown()
	{
		// The keyboard component does not report key states yet; until it does, no key press is seen.
		return false;
	}
}
