#include "engine/window/PointerQuery.hpp"
// Xlib's macros (None, Status, ...) after the engine's headers.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace vlk::detail
{
	namespace
	{
		[[nodiscard]] PointerPlace FromSDL(SDL_Window* window)
		{
			PointerPlace place;
			SDL_GetGlobalMouseState(&place.screen.x, &place.screen.y);
			SDL_GetWindowPosition(window, &place.clientOrigin.x, &place.clientOrigin.y);
			return place;
		}
	}

	PointerPlace QueryPointer(SDL_Window* window)
	{
		SDL_SysWMinfo info;
		SDL_VERSION(&info.version);
		if (!SDL_GetWindowWMInfo(window, &info) || (info.subsystem != SDL_SYSWM_X11) || !info.info.x11.display)
		{
			return FromSDL(window);
		}
		::Window root = 0;
		::Window child = 0;
		int rootX = 0;
		int rootY = 0;
		int windowX = 0;
		int windowY = 0;
		unsigned int mask = 0;
		// False: the pointer is on another screen of the server (or the connection is gone).
		if (!XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, &windowX,
				&windowY, &mask))
		{
			return FromSDL(window);
		}
		// One answer for both, so that a window moved between two questions cannot shift the client position.
		return PointerPlace{ Point{ rootX, rootY }, Point{ rootX - windowX, rootY - windowY } };
	}
}
