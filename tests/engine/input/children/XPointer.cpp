/*
 * Drives and reads the X server's pointer over the client's display connection. Xlib buffers
 * requests, so the two fake-event senders end with a sync, while the position query is a round
 * trip in itself.
 */
#include "XPointer.hpp"
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace vlk::test
{
	void MovePointer(XClient& x, const int rootX, const int rootY)
	{
		Display* display = static_cast<Display*>(x.display());
		XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
		x.sync();
	}

	void PressButton(XClient& x, const unsigned int button, const bool press)
	{
		XTestFakeButtonEvent(static_cast<Display*>(x.display()), button, press ? True : False, CurrentTime);
		x.sync();
	}

	std::pair<int, int> PointerIn(XClient& x, const XWindowId window)
	{
		Window root = 0;
		Window child = 0;
		int rootX = 0;
		int rootY = 0;
		int winX = 0;
		int winY = 0;
		unsigned int mask = 0;
		// Xlib also gives zero window coordinates when the pointer is on another screen.
		XQueryPointer(static_cast<Display*>(x.display()), window, &root, &child, &rootX, &rootY, &winX, &winY, &mask);
		return { winX, winY };
	}
}
