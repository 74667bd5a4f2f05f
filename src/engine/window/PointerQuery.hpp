// velkor: internal
#pragma once
#include "engine/geometry2d/Vector2D.hpp"

struct SDL_Window;

namespace vlk::detail
{
	/// Where the pointer is, in screen pixels, and where the window's client area starts on the screen.
	struct PointerPlace
	{
		Point screen{ 0, 0 };

		Point clientOrigin{ 0, 0 };
	};

	/// Main thread: the pointer as the X server has it now, asked of the server (one round trip). SDL's global
	/// mouse state is refreshed only by the input devices' raw events, so a warp (remote desktops, accessibility
	/// tools, xdotool), which moves no device, would stay unseen until the next click. Off X11, or when the
	/// server does not answer, SDL's global mouse state and window position.
	[[nodiscard]] PointerPlace QueryPointer(SDL_Window* window);
}
