#pragma once
// A test's own connection to the X server, to look at the engine's window from outside and to send it input.
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace vlk::test
{
	/// An X window ID (the XID, without the Xlib headers).
	using XWindowId = unsigned long;

	struct XWindowGeometry
	{
		/// The window's position relative to the root window.
		int x = 0;
		int y = 0;
		int width = 0;
		int height = 0;

		/// Mapped and all ancestors mapped.
		bool viewable = false;
	};

	/// The first picture of a window's _NET_WM_ICON: ARGB pixels, row-major, top row first.
	struct XWindowIcon
	{
		int width = 0;
		int height = 0;
		std::vector<unsigned long> argb;
	};

	/// A window's pixels as XGetImage reads them: 8-bit RGB, row-major, top row first.
	struct XWindowCapture
	{
		int width = 0;
		int height = 0;
		std::vector<unsigned char> rgb;

		/// The pixel at (x, y) as {r, g, b}.
		[[nodiscard]] std::array<int, 3> at(int x, int y) const
		{
			const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
			return { rgb[i], rgb[i + 1], rgb[i + 2] };
		}
	};

	class XClient
	{
	public:
		/// Connects to DISPLAY; throws std::runtime_error when that fails.
		XClient();

		XClient(const XClient&) = delete;
		XClient& operator=(const XClient&) = delete;

		~XClient();

		/// Top-level windows (children of the root) whose _NET_WM_PID is `pid`.
		[[nodiscard]] std::vector<XWindowId> windowsOfProcess(pid_t pid);

		/// The first window in the tree whose _NET_WM_NAME or WM_NAME is `title`.
		[[nodiscard]] std::optional<XWindowId> findWindowByTitle(const std::string& title);

		[[nodiscard]] std::optional<XWindowGeometry> geometry(XWindowId window);

		/// _NET_WM_NAME as UTF-8 bytes; empty when the property is missing.
		[[nodiscard]] std::string netWmName(XWindowId window);

		/// The first icon of _NET_WM_ICON; none when the property is missing or shorter than its header says.
		[[nodiscard]] std::optional<XWindowIcon> netWmIcon(XWindowId window);

		/// The window's client area read back through XGetImage; none when the window cannot be read.
		[[nodiscard]] std::optional<XWindowCapture> capture(XWindowId window);

		/// Moves the pointer to (x, y) on the root window through XTest.
		void pointerMove(int x, int y);

		/// Warps the pointer to (x, y) of `window` (0: the root window) through XWarpPointer, as remote desktops and
		/// xdotool move it: no input device moves, so no raw device event is sent.
		void warpPointer(XWindowId window, int x, int y);

		/// Presses (true) or releases (false) a pointer button (1 left, 2 middle, 3 right, 4/5 wheel) through XTest.
		void pointerButton(unsigned int button, bool press);

		/// Gives the window the input focus.
		void focus(XWindowId window);

		/// Moves the input focus to the root window, away from every application window.
		void focusRoot();

		/// Presses (true) or releases (false) the key of an X keysym through XTest.
		void key(unsigned long keysym, bool press);

		/// Presses the keys in order and releases them in reverse order.
		void chord(const std::vector<unsigned long>& keysyms);

		/// The client message a window manager sends for the close button.
		void sendDeleteWindow(XWindowId window);

		/// Sets (or, for an empty text, removes) the RESOURCE_MANAGER property of the root window.
		void setRootResources(const std::string& resources);

		void sync();

		/// The raw Xlib display, for checks these helpers do not cover.
		[[nodiscard]] void* display() const noexcept { return m_display; }

	private:
		void* m_display = nullptr;
	};

	/// Polls `condition` every few milliseconds until it holds or `limit` passes; returns the last result.
	bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);
}
