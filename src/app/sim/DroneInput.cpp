/*
 * Turns gamepad 0 and the keyboard into one flight command. GetDroneInput starts from zero, takes
 * the axes of a connected pad, then lets held keys overwrite single components with full
 * deflection. CurrentControllMode decides which stick axis and which keys feed y and z; x and w do
 * not depend on it.
 */
#include "app/sim/DroneInput.hpp"
#include <cmath>
#include "engine/input/Gamepad.hpp"
#include "engine/input/Keyboard.hpp"

namespace Tarnwick::Input
{
	DroneControllMode CurrentControllMode = DroneControllMode::Mode1;

	namespace
	{
		/// No rescaling: 0.1 itself passes.
		[[nodiscard]] double DeadZone(const double v) noexcept
		{
			return (std::abs(v) < 0.1) ? 0.0 : v;
		}

		/// A pad with fewer axes reads 0 for the missing ones.
		[[nodiscard]] double Axis(const vlk::Gamepad_impl& pad, const std::size_t index)
		{
			return (index < pad.axes.size()) ? DeadZone(pad.axes[index]) : 0.0;
		}

		[[nodiscard]] bool Held(const vlk::Input a, const vlk::Input b)
		{
			return a.pressed() || b.pressed();
		}
	}

	vlk::Vec4 GetDroneInput()
	{
		vlk::Vec4 command{ 0.0, 0.0, 0.0, 0.0 };
		// Read once, so the whole call uses one mode; with neither mode, y and z stay 0.
		const DroneControllMode mode = CurrentControllMode;
		const bool mode1 = (mode == DroneControllMode::Mode1);
		const bool mode2 = (mode == DroneControllMode::Mode2);
		{
			const vlk::Gamepad_impl pad = vlk::Gamepad::GetState(0);
			if (pad.isConnected())
			{
				command.x = Axis(pad, 3);
				command.w = Axis(pad, 0);
				if (mode1)
				{
					// The axis goes to y unchanged, where -1 is ahead, but is negated for z, where
					// +1 is climb.
					command.y = Axis(pad, 1);
					command.z = -Axis(pad, 4);
				}
				else if (mode2)
				{
					command.y = Axis(pad, 4);
					command.z = -Axis(pad, 1);
				}
			}
		}

		// Rows in order: the later of two opposing keys wins.
		if (Held(vlk::KeyLeft, vlk::KeyNum4))
		{
			command.x = -1.0;
		}
		if (Held(vlk::KeyRight, vlk::KeyNum6))
		{
			command.x = 1.0;
		}
		if (Held(vlk::KeyUp, vlk::KeyNum8))
		{
			if (mode1)
			{
				command.z = 1.0;
			}
			else if (mode2)
			{
				command.y = -1.0;
			}
		}
		if (Held(vlk::KeyDown, vlk::KeyNum2))
		{
			if (mode1)
			{
				command.z = -1.0;
			}
			else if (mode2)
			{
				command.y = 1.0;
			}
		}
		// W and S drive whichever of y and z the Up and Down keys do not.
		if (vlk::KeyW.pressed())
		{
			if (mode1)
			{
				command.y = -1.0;
			}
			else if (mode2)
			{
				command.z = 1.0;
			}
		}
		if (vlk::KeyS.pressed())
		{
			if (mode1)
			{
				command.y = 1.0;
			}
			else if (mode2)
			{
				command.z = -1.0;
			}
		}
		if (vlk::KeyA.pressed())
		{
			command.w = -1.0;
		}
		if (vlk::KeyD.pressed())
		{
			command.w = 1.0;
		}
		return command;
	}
}
