/*
 * Inspects and drives an X display from outside the program under test: properties, geometry and
 * pixels are read through plain Xlib requests, while pointer, button and key input is faked
 * through XTest. The methods share the one connection that the constructor opens and the
 * destructor closes. Methods that send input or change server state end in a sync, so the server
 * has handled the request before the caller looks for its effect. X errors are swallowed, so
 * readers tell a vanished window by what Xlib returns.
 */
#include "XClient.hpp"
#include <stdexcept>
#include <thread>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace vlk::test
{
	namespace
	{
		[[nodiscard]] Display* Dpy(void* display) noexcept
		{
			return static_cast<Display*>(display);
		}

		// Windows that vanish while they are inspected raise errors that must not end the test.
		int IgnoreErrors(Display*, XErrorEvent*)
		{
			return 0;
		}

		// Accepts any property type, so STRING and UTF8_STRING names both work. The length counts
		// 32-bit units: 1 << 16 asks for at most 262144 bytes. A missing property succeeds with
		// null data and gives nullopt, while one that exists but is empty gives an empty string.
		[[nodiscard]] std::optional<std::string> ReadTextProperty(
			Display* display, const Window window, const Atom property)
		{
			Atom type = None;
			int format = 0;
			unsigned long count = 0;
			unsigned long after = 0;
			unsigned char* data = nullptr;
			if ((XGetWindowProperty(display, window, property, 0, 1 << 16, False, AnyPropertyType, &type, &format,
					 &count, &after, &data) != Success) ||
				!data)
			{
				return std::nullopt;
			}
			std::string text(reinterpret_cast<const char*>(data), count);
			XFree(data);
			return text;
		}
	}

	XClient::XClient()
	{
		m_display = XOpenDisplay(nullptr);
		if (!m_display)
		{
			throw std::runtime_error("cannot connect to the X server of DISPLAY");
		}
		// The handler is set for the whole process, not for this connection alone. Xlib's default
		// handler would end the process on the first error.
		XSetErrorHandler(&IgnoreErrors);
	}

	XClient::~XClient()
	{
		XCloseDisplay(Dpy(m_display));
	}

	std::vector<XWindowId> XClient::windowsOfProcess(const pid_t pid)
	{
		Display* display = Dpy(m_display);
		const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
		std::vector<XWindowId> result;
		Window root = 0;
		Window parent = 0;
		Window* children = nullptr;
		unsigned int count = 0;
		if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
		{
			return result;
		}
		for (unsigned int i = 0; i < count; ++i)
		{
			Atom type = None;
			int format = 0;
			unsigned long items = 0;
			unsigned long after = 0;
			unsigned char* data = nullptr;
			if ((XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
					 &after, &data) == Success) &&
				data)
			{
				// Xlib hands format 32 items over as C longs, 8 bytes each on 64-bit Linux, so the
				// value is read as unsigned long and then narrowed to pid_t.
				if ((format == 32) && (items == 1) &&
					(static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid))
				{
					result.push_back(children[i]);
				}
				XFree(data);
			}
		}
		if (children)
		{
			XFree(children);
		}
		return result;
	}

	std::optional<XWindowId> XClient::findWindowByTitle(const std::string& title)
	{
		Display* display = Dpy(m_display);
		const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
		// Depth-first search with an explicit stack, starting at the root window itself.
		// XQueryTree lists siblings from bottom to top and the last one is taken first, so among
		// siblings with the same title the topmost wins.
		std::vector<Window> pending{ DefaultRootWindow(display) };
		while (!pending.empty())
		{
			const Window window = pending.back();
			pending.pop_back();
			if ((ReadTextProperty(display, window, netName) == title) ||
				(ReadTextProperty(display, window, XA_WM_NAME) == title))
			{
				return window;
			}
			Window root = 0;
			Window parent = 0;
			Window* children = nullptr;
			unsigned int count = 0;
			if (XQueryTree(display, window, &root, &parent, &children, &count))
			{
				pending.insert(pending.end(), children, children + count);
				if (children)
				{
					XFree(children);
				}
			}
		}
		return std::nullopt;
	}

	std::optional<XWindowGeometry> XClient::geometry(const XWindowId window)
	{
		Display* display = Dpy(m_display);
		XWindowAttributes attributes{};
		if (!XGetWindowAttributes(display, window, &attributes))
		{
			return std::nullopt;
		}
		int x = 0;
		int y = 0;
		Window child = 0;
		// The attributes give x and y relative to the parent, so the window's origin is translated
		// to root coordinates instead.
		XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
		return XWindowGeometry{ x, y, attributes.width, attributes.height, attributes.map_state == IsViewable };
	}

	std::string XClient::netWmName(const XWindowId window)
	{
		Display* display = Dpy(m_display);
		return ReadTextProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False)).value_or("");
	}

	std::optional<XWindowIcon> XClient::netWmIcon(const XWindowId window)
	{
		Display* display = Dpy(m_display);
		Atom type = None;
		int format = 0;
		unsigned long count = 0;
		unsigned long after = 0;
		unsigned char* data = nullptr;
		// Format 32 comes back as longs; the first two are the width and the height.
		const int status = XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1L << 22,
			False, XA_CARDINAL, &type, &format, &count, &after, &data);
		std::optional<XWindowIcon> icon;
		if ((status == Success) && data && (format == 32) && (count >= 2))
		{
			const auto* values = reinterpret_cast<const unsigned long*>(data);
			const unsigned long width = values[0];
			const unsigned long height = values[1];
			// The 4096 limits come first and keep the product at 16777216 or less, so it cannot
			// overflow. The count check above keeps count - 2 from wrapping. A 16 x 16 icon needs
			// 256 pixel values, so count must be at least 258; further icons behind it are
			// ignored.
			if ((width > 0) && (height > 0) && (width <= 4096) && (height <= 4096) && (width * height <= count - 2))
			{
				icon.emplace();
				icon->width = static_cast<int>(width);
				icon->height = static_cast<int>(height);
				icon->argb.assign(values + 2, values + 2 + width * height);
			}
		}
		if (data)
		{
			XFree(data);
		}
		return icon;
	}

	std::optional<XWindowCapture> XClient::capture(const XWindowId window)
	{
		Display* display = Dpy(m_display);
		XWindowAttributes attributes{};
		// XGetImage raises a BadMatch error on a window that is not viewable, so that case is
		// sorted out first.
		if (!XGetWindowAttributes(display, window, &attributes) || (attributes.map_state != IsViewable))
		{
			return std::nullopt;
		}
		XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned int>(attributes.width),
			static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
		if (!image)
		{
			return std::nullopt;
		}
		XWindowCapture result;
		result.width = attributes.width;
		result.height = attributes.height;
		result.rgb.resize(static_cast<std::size_t>(result.width) * result.height * 3);
		// Shifts a channel down until the lowest bit of its mask is bit 0, then scales it to
		// 0..255. With mask 0xF800 a channel value of 16 becomes 16 * 255 / 31 = 131; with an
		// 8-bit mask the value stays as it is. A zero mask returns early, since the loop would
		// never find a set bit.
		const auto channel = [](const unsigned long pixel, const unsigned long mask) {
			if (mask == 0)
			{
				return 0ul;
			}
			unsigned long shifted = pixel & mask;
			unsigned long m = mask;
			while ((m & 1ul) == 0)
			{
				m >>= 1;
				shifted >>= 1;
			}
			return (shifted * 255ul) / m;
		};
		std::size_t i = 0;
		for (int y = 0; y < result.height; ++y)
		{
			for (int x = 0; x < result.width; ++x)
			{
				const unsigned long pixel = XGetPixel(image, x, y);
				result.rgb[i++] = static_cast<unsigned char>(channel(pixel, image->red_mask));
				result.rgb[i++] = static_cast<unsigned char>(channel(pixel, image->green_mask));
				result.rgb[i++] = static_cast<unsigned char>(channel(pixel, image->blue_mask));
			}
		}
		XDestroyImage(image);
		return result;
	}

	void XClient::pointerMove(const int x, const int y)
	{
		Display* display = Dpy(m_display);
		XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
		sync();
	}

	void XClient::warpPointer(const XWindowId window, const int x, const int y)
	{
		Display* display = Dpy(m_display);
		const Window to = (window != 0) ? static_cast<Window>(window) : DefaultRootWindow(display);
		// With None as the source window the move is unconditional, and x and y count from the
		// origin of the destination window.
		XWarpPointer(display, None, to, 0, 0, 0, 0, x, y);
		sync();
	}

	void XClient::pointerButton(const unsigned int button, const bool press)
	{
		XTestFakeButtonEvent(Dpy(m_display), button, press ? True : False, CurrentTime);
		sync();
	}

	void XClient::focus(const XWindowId window)
	{
		XSetInputFocus(Dpy(m_display), window, RevertToPointerRoot, CurrentTime);
		sync();
	}

	void XClient::focusRoot()
	{
		Display* display = Dpy(m_display);
		XSetInputFocus(display, DefaultRootWindow(display), RevertToPointerRoot, CurrentTime);
		sync();
	}

	void XClient::key(const unsigned long keysym, const bool press)
	{
		Display* display = Dpy(m_display);
		XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), press ? True : False, CurrentTime);
		sync();
	}

	void XClient::chord(const std::vector<unsigned long>& keysyms)
	{
		for (const unsigned long keysym : keysyms)
		{
			key(keysym, true);
		}
		// Releasing in reverse keeps modifiers held around the keys after them: Control, A goes
		// Control down, A down, A up, Control up.
		for (auto it = keysyms.rbegin(); it != keysyms.rend(); ++it)
		{
			key(*it, false);
		}
	}

	void XClient::sendDeleteWindow(const XWindowId window)
	{
		Display* display = Dpy(m_display);
		XEvent event{};
		event.xclient.type = ClientMessage;
		event.xclient.window = window;
		event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
		event.xclient.format = 32;
		event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
		event.xclient.data.l[1] = CurrentTime;
		// With an empty event mask the server delivers the message to the client that created the
		// window.
		XSendEvent(display, window, False, NoEventMask, &event);
		sync();
	}

	void XClient::setRootResources(const std::string& resources)
	{
		Display* display = Dpy(m_display);
		const Window root = DefaultRootWindow(display);
		if (resources.empty())
		{
			XDeleteProperty(display, root, XA_RESOURCE_MANAGER);
		}
		else
		{
			XChangeProperty(display, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
				reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
		}
		sync();
	}

	void XClient::sync()
	{
		XSync(Dpy(m_display), False);
	}

	bool WaitUntil(const std::function<bool()>& condition, const std::chrono::milliseconds limit)
	{
		const auto deadline = std::chrono::steady_clock::now() + limit;
		for (;;)
		{
			if (condition())
			{
				return true;
			}
			if (std::chrono::steady_clock::now() >= deadline)
			{
				// One more test after the deadline catches a condition that came true since the
				// last one. A limit of zero therefore still tests the condition, twice if it fails
				// at first.
				return condition();
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
	}
}
