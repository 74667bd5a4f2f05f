// An engine program with a real window that opens a file dialog whose stand-in `zenity` (first on PATH) writes
// "$STUB_DIR/started", sleeps and then names a file. While the dialog is open a second thread pings the window the
// way a window manager does (_NET_WM_PING): only a main thread that keeps serving events answers. Prints what the
// call gave, whether the ping was answered while the call was still open, and how many frames ran meanwhile.
#include <X11/Xlib.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/fs/Dialog.hpp"
#include "engine/window/MainThreadPump.hpp"
#include "xvfb/XClient.hpp"

using namespace vlk;
using namespace std::chrono_literals;

namespace
{
	constexpr long PingMark = 4242;

	/// Sends the window manager's ping to the window and waits for the answer the client sends to the root window.
	bool PingAnswered(test::XClient& x, const test::XWindowId window, const std::chrono::milliseconds limit)
	{
		Display* display = static_cast<Display*>(x.display());
		const Window root = DefaultRootWindow(display);
		const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
		const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
		XSelectInput(display, root, SubstructureNotifyMask);

		XEvent event{};
		event.xclient.type = ClientMessage;
		event.xclient.window = window;
		event.xclient.message_type = protocols;
		event.xclient.format = 32;
		event.xclient.data.l[0] = static_cast<long>(ping);
		event.xclient.data.l[1] = PingMark;
		event.xclient.data.l[2] = static_cast<long>(window);
		XSendEvent(display, window, False, NoEventMask, &event);
		XFlush(display);

		return test::WaitUntil(
			[&] {
				while (XPending(display) > 0)
				{
					XEvent reply{};
					XNextEvent(display, &reply);
					if ((reply.type == ClientMessage) && (reply.xclient.message_type == protocols) &&
						(reply.xclient.data.l[0] == static_cast<long>(ping)) && (reply.xclient.data.l[1] == PingMark))
					{
						return true;
					}
				}
				return false;
			},
			limit);
	}
}

void Main()
{
	System::Update();
	const std::filesystem::path started = std::filesystem::path{ std::getenv("STUB_DIR") } / "started";

	std::atomic<bool> returned{ false };
	std::atomic<bool> answeredWhileOpen{ false };
	std::thread pinger{ [&] {
		// A connection of this thread's own; the dialog's stand-in says when it runs.
		test::XClient x;
		const auto windows = x.windowsOfProcess(::getpid());
		if (windows.empty() || !test::WaitUntil([&] { return std::filesystem::exists(started); }, 20000ms))
		{
			return;
		}
		const bool answered = PingAnswered(x, windows.front(), 5000ms);
		answeredWhileOpen = (answered && !returned.load());
	} };

	const int32 framesBefore = Scene::FrameCount();
	const uint64 passesBefore = detail::GetPumpStatistics().passes;
	const Optional<FilePath> chosen = Dialog::OpenFile({}, U"", U"Pick");
	returned = true;
	const int32 framesAfter = Scene::FrameCount();
	const uint64 passesAfter = detail::GetPumpStatistics().passes;
	pinger.join();
	System::Update();

	std::printf("chosen %s\n", chosen ? chosen->toUTF8().c_str() : "none");
	std::printf("frames during the call %d\n", static_cast<int>(framesAfter - framesBefore));
	std::printf("frames after one update %d\n", static_cast<int>(Scene::FrameCount() - framesAfter));
	std::printf("ping answered during the call %s\n", answeredWhileOpen.load() ? "yes" : "no");
	std::printf("pump passes during the call %llu\n", static_cast<unsigned long long>(passesAfter - passesBefore));
	std::fflush(stdout);
}
