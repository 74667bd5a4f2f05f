#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/input/Input.hpp"

namespace vlk
{
	/// One gamepad slot (0-15) as the application sees it; copies share nothing.
	struct Gamepad_impl
	{
		std::size_t playerIndex = 0;

		/// In [-1, 1]: X, Y, Z, Rx, Ry, ... for pads SDL knows, the device's own order otherwise.
		Array<double> axes;

		/// One Input per button state, the POV's four directions last.
		Array<Input> buttons;

		Input povUp;
		Input povDown;
		Input povLeft;
		Input povRight;

		Gamepad_impl() = default;

		explicit Gamepad_impl(std::size_t index);

		[[nodiscard]] bool isConnected() const;
	};

	namespace Gamepad
	{
		/// The state of slot `playerIndex`; a slot of 16 or more is never connected.
		[[nodiscard]] const Gamepad_impl& GetState(std::size_t playerIndex);
	}
}
