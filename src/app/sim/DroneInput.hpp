#pragma once
#include "app/core/DroneControllMode.hpp"
#include "engine/geometry2d/Vector4D.hpp"

namespace Tarnwick::Input
{
	/// The stick assignment of the pilot's controls; read on every GetDroneInput call. Engine thread only.
	extern DroneControllMode CurrentControllMode;

	/// The pilot's command: x lateral (+1 right), y forward (-1 ahead), z vertical (+1 climb), w yaw (+1 right),
	/// each in [-1, 1]. Gamepad 0 through a dead zone of 0.1, then held keys override single components.
	[[nodiscard]] vlk::Vec4 GetDroneInput();
}
