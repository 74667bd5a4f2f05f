#pragma once
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// What the gamepad component knows of the device in one slot.
	struct GamepadInfo
	{
		uint32 playerIndex = 0;

		uint32 vendorID = 0;

		uint32 productID = 0;

		String name;
	};
}
