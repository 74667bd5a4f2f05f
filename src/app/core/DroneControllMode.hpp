#pragma once
#include "engine/core/Types.hpp"

namespace Tarnwick::Input
{
	// The spelling is kept: the settings file's key and names depend on it.
	enum class DroneControllMode : vlk::int32
	{
		Mode1 = 0,
		Mode2 = 1,
	};
}
