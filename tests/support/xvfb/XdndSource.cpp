/*
 * Plays a complete drag and drop against another client's window over a connection of its own. The
 * source window is never mapped; it owns the selection and is the address the target replies to.
 * After announcing the offer, drop runs an event loop in which the target's messages drive the
 * steps: a status releases the drop message, a selection request is answered with the bytes, and
 * the finish message or the time limit ends the loop.
 */
#include "XdndSource.hpp"
#include <stdexcept>
#include <poll.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace vlk::test
{
	namespace
	{
		constexpr long XdndVersion = 5;

		[[nodiscard]] Display* Dpy(void* display) noexcept
		{
			return static_cast<Display*>(display);
		}

		[[nodiscard]] Atom Intern(Display* display, const std::string& name)
		{
			return XInternAtom(display, name.c_str(), False);
		}

		void SendClientMessage(Display* display, const Window to, const Atom type, const long (&data)[5])
		{
			XEvent event{};
			event.xclient.type = ClientMessage;
			event.xclient.display = display;
			event.xclient.window = to;
			event.xclient.message_type = type;
			event.xclient.format = 32;
			for (int i = 0; i < 5; ++i)
			{
				event.xclient.data.l[i] = data[i];
			}
			XSendEvent(display, to, False, NoEventMask, &event);
			XFlush(display);
		}

		/// Hands the bytes to the requestor, or refuses a type that was not offered.
		void AnswerRequest(Display* display, const XSelectionRequestEvent& request, const std::vector<Atom>& types,
			const std::string& bytes, XdndOutcome& outcome)
		{
			XEvent reply{};
			reply.xselection.type = SelectionNotify;
			reply.xselection.display = display;
			reply.xselection.requestor = request.requestor;
			reply.xselection.selection = request.selection;
			reply.xselection.target = request.target;
			reply.xselection.time = request.time;
			// None in the reply means refusal; it is replaced only once the data is in place.
			reply.xselection.property = None;
			bool offered = false;
			for (const Atom type : types)
			{
				offered = offered || (type == request.target);
			}
			if (offered && (request.property != None))
			{
				char* name = XGetAtomName(display, request.target);
				outcome.requestedType = name ? name : "";
				XFree(name);
				// The property is written before the notification goes out, because the requestor
				// reads it on receiving that event.
				XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
					reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
				reply.xselection.property = request.property;
			}
			XSendEvent(display, request.requestor, False, NoEventMask, &reply);
			XFlush(display);
		}
	}

	XdndSource::XdndSource()
	{
		m_display = XOpenDisplay(nullptr);
		if (!m_display)
		{
			throw std::runtime_error("cannot connect to the X server of DISPLAY");
		}
		Display* display = Dpy(m_display);
		m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
	}

	XdndSource::~XdndSource()
	{
		Display* display = Dpy(m_display);
		XDestroyWindow(display, m_window);
		XCloseDisplay(display);
	}

	XdndOutcome XdndSource::drop(const XWindowId target, const int rootX, const int rootY, const XdndOffer& offer,
		const std::chrono::milliseconds limit)
	{
		Display* display = Dpy(m_display);
		const Atom selection = Intern(display, "XdndSelection");
		const Atom enter = Intern(display, "XdndEnter");
		const Atom position = Intern(display, "XdndPosition");
		const Atom status = Intern(display, "XdndStatus");
		const Atom dropMessage = Intern(display, "XdndDrop");
		const Atom finished = Intern(display, "XdndFinished");
		const Atom copy = Intern(display, "XdndActionCopy");
		std::vector<Atom> types;
		for (const std::string& type : offer.types)
		{
			types.push_back(Intern(display, type));
		}

		// A real pointer moves through its device, which is what the target reads the drop point from.
		XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
		XSetSelectionOwner(display, selection, m_window, CurrentTime);
		// The server must know the new pointer position and selection owner before the target
		// hears of the drag, as the target may ask for either right away.
		XSync(display, False);

		// Up to three types fit into the message; more go into the type list property.
		const bool list = (types.size() > 3);
		if (list)
		{
			const Atom typeList = Intern(display, "XdndTypeList");
			XChangeProperty(display, m_window, typeList, XA_ATOM, 32, PropModeReplace,
				reinterpret_cast<const unsigned char*>(types.data()), static_cast<int>(types.size()));
		}
		// The version sits in the top byte, and bit 0 says that the type list property must be
		// read: four types give 0x05000001, three give 0x05000000. The property is set above,
		// before this message can announce it.
		long enterData[5] = { static_cast<long>(m_window), (XdndVersion << 24) | (list ? 1 : 0), 0, 0, 0 };
		for (std::size_t i = 0; (i < 3) && (i < types.size()); ++i)
		{
			enterData[2 + i] = static_cast<long>(types[i]);
		}
		SendClientMessage(display, target, enter, enterData);
		// Root coordinates share one value, x in the high 16 bits and y in the low: (300, 200)
		// gives 0x012C00C8. The mask keeps the sign bits of a negative y out of x.
		const long positionData[5] = { static_cast<long>(m_window), 0,
			(static_cast<long>(rootX) << 16) | (rootY & 0xFFFF), CurrentTime, static_cast<long>(copy) };
		SendClientMessage(display, target, position, positionData);

		XdndOutcome outcome;
		bool dropped = false;
		const auto deadline = std::chrono::steady_clock::now() + limit;
		while (!outcome.finished && (std::chrono::steady_clock::now() < deadline))
		{
			// The drop goes out once, after the first status; a later status only updates the
			// outcome.
			if (outcome.status && !dropped)
			{
				const long dropData[5] = { static_cast<long>(m_window), 0, CurrentTime, 0, 0 };
				SendClientMessage(display, target, dropMessage, dropData);
				dropped = true;
			}
			// Xlib may hold events it has already read from the socket, so its queue is checked
			// before polling. The 20 ms limit lets the loop look at the deadline again while the
			// target stays silent.
			if (XPending(display) == 0)
			{
				pollfd poller{ ConnectionNumber(display), POLLIN, 0 };
				::poll(&poller, 1, 20);
				continue;
			}
			XEvent event;
			XNextEvent(display, &event);
			if ((event.type == ClientMessage) && (event.xclient.message_type == status))
			{
				outcome.status = true;
				outcome.statusAccepted = (event.xclient.data.l[1] & 1) != 0;
			}
			else if ((event.type == ClientMessage) && (event.xclient.message_type == finished))
			{
				outcome.finished = true;
				outcome.finishedAccepted = (event.xclient.data.l[1] & 1) != 0;
			}
			else if (event.type == SelectionRequest)
			{
				// Answered at any point of the loop, since a target may ask for the data before
				// the drop as well as after it.
				AnswerRequest(display, event.xselectionrequest, types, offer.bytes, outcome);
			}
		}
		XSetSelectionOwner(display, selection, None, CurrentTime);
		XSync(display, False);
		return outcome;
	}
}
