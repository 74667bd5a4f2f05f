// velkor: internal
#pragma once
#include <atomic>
#include <cstddef>
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"
#include "engine/window/AtomicWindowState.hpp"

namespace vlk
{
	class Image;
}

struct SDL_Window;

namespace vlk::detail
{
	/// The engine window's GL visual: RGB8 without alpha, depth or stencil, double-buffered. Set before the window
	/// is made (on X11 the visual is fixed then).
	void SetWindowGLAttributes();

	/// The main-thread half of the window component: the SDL window itself and the state it shares with the
	/// engine thread. Every member function except the state accessors runs on the main thread; the engine thread
	/// reaches them through the call queue, holding this object by shared pointer so that a late call stays safe.
	class SDLWindow
	{
	public:
		SDLWindow() = default;

		SDLWindow(const SDLWindow&) = delete;
		SDLWindow& operator=(const SDLWindow&) = delete;

		~SDLWindow();

		/// Creates the hidden window centred on the first monitor; throws EngineError on failure.
		void create(bool openGL);

		/// Destroys the window; later calls find no window and do nothing.
		void destroy() noexcept;

		[[nodiscard]] bool exists() const noexcept { return m_window.load(std::memory_order_acquire) != nullptr; }

		[[nodiscard]] SDL_Window* handle() const noexcept { return m_window.load(std::memory_order_acquire); }

		[[nodiscard]] uint32 windowID() const noexcept { return m_windowID; }

		/// A touch device is present.
		[[nodiscard]] bool touchAvailable() const;

		AtomicWindowState state;

		/// The DPI the window is laid out for (96 × scaling); read by the engine thread for virtual sizes.
		std::atomic<uint32> dpi{ 96 };

		/// Set on Alt+Enter by the event translator, taken by the component's update.
		std::atomic<bool> toggleFullscreenRequest{ false };

		// ---- calls (main thread)

		void setTitle(const String& title);

		/// Sets the window's icon (on X11 the _NET_WM_ICON property) from RGBA pixels; an empty image does nothing.
		void setIcon(const Image& icon);

		void setStyle(WindowStyle style);

		void setPos(Point pos);

		/// Sizes the client area to `size` at its position and shows the window.
		void resizeClient(Point size);

		void setMinimumSize(Point size);

		void maximize();

		void restore();

		void minimize();

		void show();

		/// Unmaps the window and waits for the server's answer; nothing once an X error or a lost connection has
		/// closed it.
		void hide();

		/// Enters full screen on the monitor `monitorIndex` (beyond the list: the current one), or leaves it.
		void switchFullscreen(bool fullscreen, std::size_t monitorIndex);

		/// The client size full screen or windowed mode will settle at, for the call queue's settle test.
		[[nodiscard]] Point fullscreenTargetSize(bool fullscreen, std::size_t monitorIndex) const;

		/// True once the window has been shown and the event of it has been handled.
		[[nodiscard]] bool shownHandled() const noexcept { return m_shownHandled; }

		/// Reads position, size and decoration back from SDL into the state.
		void refreshGeometry();

		// ---- event handlers (main thread, called by the event translator)

		void updateWindowBounds();

		/// The client size in pixels, from the drawable.
		[[nodiscard]] Point drawableSize() const;

		void onResize(int32 width, int32 height);

		void onMinMax(bool minimized, bool maximized);

		void onShown() noexcept { m_shownHandled = true; }

		void onHidden() noexcept { m_shownHandled = false; }

		/// A new DPI: the virtual size is kept, so the client size follows the scaling.
		void onDPIChange(uint32 newDpi);

		void requestToggleFullscreen() noexcept { toggleFullscreenRequest.store(true, std::memory_order_release); }

	private:
		std::atomic<SDL_Window*> m_window{ nullptr };

		uint32 m_windowID = 0;

		bool m_openGL = false;

		String m_actualTitle{ U"Velkor App" };

		/// Client position and size kept while in full screen.
		Point m_storedPos{ 0, 0 };

		Point m_storedSize{ 800, 600 };

		bool m_shownHandled = false;

		[[nodiscard]] Point virtualToClient(Point virtualSize) const noexcept;
	};
}
