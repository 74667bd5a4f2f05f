#pragma once
// The pointer through XTest and Xlib, kept apart from the engine's headers (Xlib's macros clash with them).
#include <utility>
#include "xvfb/XClient.hpp"

namespace vlk::test
{
	/// Moves the pointer to a root position.
	void MovePointer(XClient& x, int rootX, int rootY);

	/// Presses or releases a pointer button (1 left, 3 right, 4 and 5 the wheel).
	void PressButton(XClient& x, unsigned int button, bool press);

	/// The pointer's position relative to a window.
	[[nodiscard]] std::pair<int, int> PointerIn(XClient& x, XWindowId window);
}
