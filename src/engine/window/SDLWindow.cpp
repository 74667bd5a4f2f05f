// The main-thread half of the window, over SDL and X11: its creation, the calls the call queue brings from the
// engine thread, and the event handlers that write the state both threads read, every size both in pixels and in
// 96-DPI virtual units. It must also work with no window manager (as under Xvfb), and after an X error or a lost
// connection it makes no request that would wait for an answer that never comes.
#include "engine/window/SDLWindow.hpp"
#include <algorithm>
#include <cmath>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/engine/SystemMessageBox.hpp"
#include "engine/image/Image.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/DisplayScaling.hpp"
#include "engine/window/Monitor.hpp"
#include "engine/window/XErrorGuard.hpp"
// Xlib's macros (None, Status, ...) after the engine's headers.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace vlk::detail
{
	void SetWindowGLAttributes()
	{
		SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
		SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
		SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
		SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
		SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
		SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
		SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
	}

	namespace
	{
		void ApplyStyle(SDL_Window* window, const WindowStyle style)
		{
			SDL_SetWindowBordered(window, (style == WindowStyle::Frameless) ? SDL_FALSE : SDL_TRUE);
			SDL_SetWindowResizable(window, (style == WindowStyle::Sizable) ? SDL_TRUE : SDL_FALSE);
		}

		/// Without a window manager nobody acts on the full-screen request: the window then covers the display
		/// itself, as a window manager would have made it.
		void CoverDisplay(SDL_Window* window, const Rect& display)
		{
			SDL_SysWMinfo info;
			SDL_VERSION(&info.version);
			if (!SDL_GetWindowWMInfo(window, &info) || (info.subsystem != SDL_SYSWM_X11))
			{
				return;
			}
			Display* x = info.info.x11.display;
			XWindowAttributes attributes{};
			if (!XGetWindowAttributes(x, info.info.x11.window, &attributes) ||
				((attributes.width == display.w) && (attributes.height == display.h)))
			{
				return;
			}
			XMoveResizeWindow(x, info.info.x11.window, display.x, display.y, static_cast<unsigned int>(display.w),
				static_cast<unsigned int>(display.h));
			XFlush(x);
		}

		[[nodiscard]] std::size_t MonitorOrCurrent(
			const Array<MonitorInfo>& monitors, const std::size_t index, const Rect& bounds)
		{
			if (index < monitors.size())
			{
				return index;
			}
			std::vector<Rect> rects;
			for (const MonitorInfo& monitor : monitors)
			{
				rects.push_back(monitor.displayRect);
			}
			return MostOverlappedIndex(rects, bounds);
		}
	}

	SDLWindow::~SDLWindow()
	{
		destroy();
	}

	Point SDLWindow::virtualToClient(const Point virtualSize) const noexcept
	{
		const double scale = dpi.load(std::memory_order_acquire) / 96.0;
		return Point{ static_cast<int32>(virtualSize.x * scale), static_cast<int32>(virtualSize.y * scale) };
	}

	// The window is made hidden, centred in the primary monitor's work area, with that monitor's scaling as its DPI
	// and the virtual size scaled by it, so that it appears at its final size when it is shown.
	void SDLWindow::create(const bool openGL)
	{
		const Array<MonitorInfo> monitors = CachedMonitors();
		if (monitors.empty())
		{
			throw EngineError{ U"System::EnumActiveMonitors() failed" };
		}
		const auto primary =
			std::find_if(monitors.begin(), monitors.end(), [](const MonitorInfo& m) { return m.isPrimary; });
		if (primary == monitors.end())
		{
			// Every monitor of the X screen counts as primary, so this does not arise with a working display.
			return;
		}

		const double monitorScaling = primary->scaling.value_or(1.0);
		const uint32 windowDpi = ScalingToDpi(monitorScaling);
		dpi.store(windowDpi, std::memory_order_release);
		state.scaling.store(DpiToScaling(windowDpi), std::memory_order_release);

		const Point virtualSize = state.virtualSize.load();
		const Point client{ static_cast<int32>(virtualSize.x * monitorScaling),
			static_cast<int32>(virtualSize.y * monitorScaling) };
		state.frameBufferSize.store(client, std::memory_order_release);

		const Rect& work = primary->workArea;
		const Rect& display = primary->displayRect;
		const int32 x = std::max(0, (work.w - client.x) / 2) + display.x;
		const int32 y = std::max(0, (work.h - client.y) / 2) + display.y;

		Uint32 flags = SDL_WINDOW_HIDDEN;
		m_openGL = openGL;
		if (openGL)
		{
			// On X11 the visual is fixed when the window is made, so the GL attributes come first. The context
			// belongs to the OpenGL back end.
			SDL_GL_ResetAttributes();
			SetWindowGLAttributes();
			flags |= SDL_WINDOW_OPENGL;
		}
		const WindowStyle style = state.style.load();
		if (style == WindowStyle::Sizable)
		{
			flags |= SDL_WINDOW_RESIZABLE;
		}
		else if (style == WindowStyle::Frameless)
		{
			flags |= SDL_WINDOW_BORDERLESS;
		}

		const std::string title = ToSDLText(m_actualTitle);
		SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, client.x, client.y, flags);
		if (!window)
		{
			WriteEngineLog(
				LogSeverity::Fail, U"SDL_CreateWindow(): {}", String{ TextCodec::DecodeUTF8(SDL_GetError()) });
			throw EngineError{ U"SDL_CreateWindow() failed" };
		}
		m_windowID = SDL_GetWindowID(window);
		m_window.store(window, std::memory_order_release);
		// Before the back end makes its GL context: a window destroyed behind the program closes it instead of
		// ending the process in Xlib.
		InstallXErrorHandlers(window);
		const Point minimum = state.minFrameBufferSize.load();
		SDL_SetWindowMinimumSize(window, minimum.x, minimum.y);
		refreshGeometry();

		if (SDL_GetNumTouchDevices() > 0)
		{
			WriteEngineLog(LogSeverity::Info, U"ℹ️ An input digitizer with support for multiple inputs found");
		}
	}

	bool SDLWindow::touchAvailable() const
	{
		return SDL_GetNumTouchDevices() > 0;
	}

	void SDLWindow::destroy() noexcept
	{
		// With the X server gone the window went with it, and SDL would wait for its unmap event for ever.
		if (SDL_Window* window = m_window.exchange(nullptr, std::memory_order_acq_rel); window && !XConnectionLost())
		{
			SDL_DestroyWindow(window);
			SyncXDisplay();
		}
		m_windowID = 0;
		m_shownHandled = false;
	}

	void SDLWindow::setTitle(const String& title)
	{
		if (title == m_actualTitle)
		{
			return;
		}
		m_actualTitle = title;
		if (SDL_Window* window = handle())
		{
			SDL_SetWindowTitle(window, ToSDLText(title).c_str());
		}
	}

	void SDLWindow::setIcon(const Image& icon)
	{
		SDL_Window* window = handle();
		if (!window || icon.isEmpty())
		{
			return;
		}
		// The surface only borrows the pixels; SDL copies them into the window property.
		SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8*>(icon.dataAsUint8()), icon.width(),
			icon.height(), 32, static_cast<int>(icon.stride()), SDL_PIXELFORMAT_RGBA32);
		if (!surface)
		{
			return;
		}
		SDL_SetWindowIcon(window, surface);
		SDL_FreeSurface(surface);
	}

	void SDLWindow::setStyle(const WindowStyle style)
	{
		SDL_Window* window = handle();
		if (!window || state.fullscreen.load() || (style == state.style.load()))
		{
			return;
		}
		if (!m_shownHandled)
		{
			show();
		}
		state.style.store(style, std::memory_order_release);
		ApplyStyle(window, style);
		const Point size = virtualToClient(state.virtualSize.load());
		SDL_SetWindowSize(window, size.x, size.y);
		refreshGeometry();
		SDL_ShowWindow(window);
		SDL_RaiseWindow(window);
	}

	void SDLWindow::setPos(const Point pos)
	{
		SDL_Window* window = handle();
		if (!window || state.fullscreen.load())
		{
			return;
		}
		SDL_SetWindowPosition(window, pos.x, pos.y);
		const Point size = virtualToClient(state.virtualSize.load());
		if (size != state.frameBufferSize.load())
		{
			SDL_SetWindowSize(window, size.x, size.y);
		}
		refreshGeometry();
	}

	void SDLWindow::resizeClient(const Point size)
	{
		SDL_Window* window = handle();
		if (!window)
		{
			return;
		}
		SDL_SetWindowSize(window, size.x, size.y);
		SDL_ShowWindow(window);
		refreshGeometry();
	}

	void SDLWindow::setMinimumSize(const Point size)
	{
		const Point minimum{ std::max(size.x, 1), std::max(size.y, 1) };
		state.minFrameBufferSize.store(minimum, std::memory_order_release);
		if (SDL_Window* window = handle())
		{
			SDL_SetWindowMinimumSize(window, minimum.x, minimum.y);
		}
	}

	void SDLWindow::maximize()
	{
		if (SDL_Window* window = handle())
		{
			SDL_MaximizeWindow(window);
		}
	}

	void SDLWindow::restore()
	{
		if (SDL_Window* window = handle())
		{
			SDL_RestoreWindow(window);
		}
	}

	void SDLWindow::minimize()
	{
		if (SDL_Window* window = handle())
		{
			SDL_MinimizeWindow(window);
		}
	}

	void SDLWindow::show()
	{
		if (SDL_Window* window = handle())
		{
			SDL_ShowWindow(window);
			SDL_RaiseWindow(window);
		}
	}

	void SDLWindow::hide()
	{
		// SDL waits for the unmap event, which a window gone behind the program's back (or with its server) never
		// sends: its map state would be read from a failed request.
		if (SDL_Window* window = handle(); window && !XConnectionLost() && !XWindowClosedByError())
		{
			SDL_HideWindow(window);
		}
	}

	Point SDLWindow::fullscreenTargetSize(const bool fullscreen, const std::size_t monitorIndex) const
	{
		if (!fullscreen)
		{
			return m_storedSize;
		}
		const Array<MonitorInfo> monitors = CachedMonitors();
		if (monitors.empty())
		{
			return state.frameBufferSize.load();
		}
		return monitors[MonitorOrCurrent(monitors, monitorIndex, state.bounds.load())].displaySize;
	}

	// Full screen is SDL's desktop mode on the monitor asked for, or on the one the window overlaps most. The windowed
	// position and size are stored on the way in and set again explicitly on the way out, and the window is moved
	// and made to cover the display itself, because without a window manager nobody else would do either.
	void SDLWindow::switchFullscreen(const bool fullscreen, const std::size_t monitorIndex)
	{
		SDL_Window* window = handle();
		if (!window || (state.fullscreen.load() == fullscreen))
		{
			return;
		}
		if (fullscreen)
		{
			SDL_GetWindowPosition(window, &m_storedPos.x, &m_storedPos.y);
			SDL_GetWindowSize(window, &m_storedSize.x, &m_storedSize.y);
			const Array<MonitorInfo> monitors = CachedMonitors();
			Optional<Rect> display;
			if (!monitors.empty())
			{
				display = monitors[MonitorOrCurrent(monitors, monitorIndex, state.bounds.load())].displayRect;
				// Full screen goes to the display that holds the window, so move it there first.
				SDL_SetWindowPosition(window, display->x, display->y);
			}
			SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
			if (display)
			{
				CoverDisplay(window, *display);
			}
		}
		else
		{
			SDL_SetWindowFullscreen(window, 0);
			// Without a window manager SDL would keep the full-screen size: set the stored geometry explicitly.
			SDL_SetWindowSize(window, m_storedSize.x, m_storedSize.y);
			SDL_SetWindowPosition(window, m_storedPos.x, m_storedPos.y);
		}
		state.fullscreen.store(fullscreen, std::memory_order_release);
		refreshGeometry();
	}

	void SDLWindow::refreshGeometry()
	{
		if (!handle())
		{
			return;
		}
		updateWindowBounds();
		const Point size = drawableSize();
		onResize(size.x, size.y);
	}

	void SDLWindow::updateWindowBounds()
	{
		SDL_Window* window = handle();
		if (!window)
		{
			return;
		}
		int x = 0;
		int y = 0;
		int w = 0;
		int h = 0;
		SDL_GetWindowPosition(window, &x, &y);
		SDL_GetWindowSize(window, &w, &h);
		int top = 0;
		int left = 0;
		int bottom = 0;
		int right = 0;
		if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
		{
			top = left = bottom = right = 0;
		}
		state.bounds.store(Rect{ x - left, y - top, w + left + right, h + top + bottom });
		state.border.store(Point{ left, bottom }, std::memory_order_release);
		state.titleBarHeight.store(top, std::memory_order_release);
	}

	Point SDLWindow::drawableSize() const
	{
		SDL_Window* window = handle();
		Point size{ 0, 0 };
		if (!window)
		{
			return size;
		}
		if (m_openGL)
		{
			SDL_GL_GetDrawableSize(window, &size.x, &size.y);
		}
		else
		{
			SDL_GetWindowSizeInPixels(window, &size.x, &size.y);
		}
		return size;
	}

	void SDLWindow::onResize(const int32 width, const int32 height)
	{
		if ((width == 0) && (height == 0))
		{
			return;
		}
		const double inverse = 1.0 / state.scaling.load();
		state.frameBufferSize.store(Point{ width, height }, std::memory_order_release);
		state.virtualSize.store(Point{ static_cast<int32>(width * inverse), static_cast<int32>(height * inverse) },
			std::memory_order_release);
	}

	void SDLWindow::onMinMax(const bool minimized, const bool maximized)
	{
		state.minimized.store(minimized, std::memory_order_release);
		state.maximized.store(!minimized && maximized, std::memory_order_release);
	}

	void SDLWindow::onDPIChange(const uint32 newDpi)
	{
		dpi.store(newDpi, std::memory_order_release);
		state.scaling.store(DpiToScaling(newDpi), std::memory_order_release);
		updateWindowBounds();
		SDL_Window* window = handle();
		if (!window || state.fullscreen.load())
		{
			return;
		}
		const Point virtualSize = state.virtualSize.load();
		const Point size = virtualToClient(virtualSize);
		SDL_SetWindowSize(window, size.x, size.y);
		refreshGeometry();
		state.virtualSize.store(virtualSize, std::memory_order_release);
	}
}
