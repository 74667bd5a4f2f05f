#pragma once
#include "engine/core/Array.hpp"
#include "engine/input/Input.hpp"

namespace vlk
{
	inline constexpr Input MouseL{ InputDeviceType::Mouse, 0 };
	inline constexpr Input MouseR{ InputDeviceType::Mouse, 1 };
	inline constexpr Input MouseM{ InputDeviceType::Mouse, 2 };
	inline constexpr Input MouseX1{ InputDeviceType::Mouse, 3 };
	inline constexpr Input MouseX2{ InputDeviceType::Mouse, 4 };
	inline constexpr Input MouseX3{ InputDeviceType::Mouse, 5 };
	inline constexpr Input MouseX4{ InputDeviceType::Mouse, 6 };
	inline constexpr Input MouseX5{ InputDeviceType::Mouse, 7 };

	namespace Mouse
	{
		/// This frame's vertical wheel movement: positive toward the user, one notch = 1.0.
		[[nodiscard]] double Wheel();

		/// This frame's horizontal wheel movement.
		[[nodiscard]] double WheelH();

		/// This frame's held or released buttons.
		[[nodiscard]] const Array<Input>& GetAllInputs();
	}
}
