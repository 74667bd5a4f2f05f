// The engine program the window tests start as a child process: it defines Main, runs under the engine's own
// entry (OpenGL or headless, one executable each) and plays the scenario named by VELKOR_TEST_SCENARIO.
// It prints what it sees on standard output; "FAIL: ..." lines mark failed checks, "CHILD DONE" the end of Main.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>
#include <fmt/format.h>
#include <SDL.h>
#include "engine/core/engine/CEmpty.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/SystemMessageBox.hpp"
#include "engine/core/UserAction.hpp"
#include "engine/image/CImageDecoder.hpp"
#include "engine/input/CKeyboard.hpp"
#include "engine/render/headless/CRenderer_Null.hpp"
#include "engine/script/CScript.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/IVelkorWindow.hpp"
#include "engine/window/MainThreadPump.hpp"
#include "engine/window/Monitor.hpp"
#include "engine/window/Window.hpp"
#include "HeadlessDrawing.hpp"
#include "xvfb/ChildReport.hpp"
#include "xvfb/XClient.hpp"
#include <X11/keysym.h>

using namespace vlk;
using namespace std::chrono_literals;

namespace
{
	using test::child::Check;
	using test::child::Out;
	using test::child::Scenario;

	[[nodiscard]] std::string Text(const Point p)
	{
		return fmt::format("{}x{}", p.x, p.y);
	}

	[[nodiscard]] std::string Text(const Rect& r)
	{
		return fmt::format("({}, {}, {}, {})", r.x, r.y, r.w, r.h);
	}

	/// Runs frames until `condition` holds; generous, since the machine may be busy.
	bool UpdateUntil(const std::function<bool()>& condition, const std::chrono::milliseconds limit = 5000ms)
	{
		// The steady clock keeps the limit right when the wall clock is changed during a run.
		const auto deadline = std::chrono::steady_clock::now() + limit;
		while (std::chrono::steady_clock::now() < deadline)
		{
			// Tested before each frame, so no frame runs when the condition already holds, and the
			// loop stops on the very frame that made it true. CloseAndFocus needs this: the action
			// it waits for is gone one frame later.
			if (condition())
			{
				return true;
			}
			// The result is dropped: a run that has ended shows up here only as a condition that
			// stays false until the limit.
			System::Update();
			System::Sleep(2);
		}
		// One last test counts what the final frame did just as the limit ran out.
		return condition();
	}

	void Frames(const int count)
	{
		for (int i = 0; i < count; ++i)
		{
			System::Update();
			System::Sleep(2);
		}
	}

	// Gives the text of an engine Error for comparison with the expected message. An exception of
	// another type passes through to the caller, and the fixed text returned when nothing is
	// thrown makes such a comparison fail.
	template <class Function>
	[[nodiscard]] std::string ThrownText(Function&& function)
	{
		try
		{
			function();
		}
		catch (const Error& error)
		{
			return error.what().toUTF8();
		}
		return "(nothing thrown)";
	}

	// ---- doubles the scenarios put into the factory table

	/// A component of the second start-up stage that fails.
	struct FailingDecoder : CImageDecoder
	{
		// Both branches carry the same text, so the scenarios differ only in the exception type:
		// an EngineError for "init2-engine-error", a standard exception for the other error
		// scenarios.
		void init() override
		{
			if (Scenario() == "init2-engine-error")
			{
				throw EngineError{ U"boom" };
			}
			throw std::runtime_error("boom");
		}
	};

	/// A component of the second stage that needs the main thread while the hand-over waits.
	struct QueuedCallDecoder : CImageDecoder
	{
		void init() override
		{
			// The "init2-queued-call" scenario later checks in Main that this title is still set.
			Window::SetTitle(U"from init2");
			Out("init2 monitors: {}", System::EnumActiveMonitors().size());
		}
	};

	/// Deleted last: reports the X windows this process still has once the window component is gone.
	struct WindowCounter : CEmpty
	{
		// A destructor is noexcept by default, so an exception leaving this one would call
		// std::terminate. A failure is therefore printed in place of the count.
		~WindowCounter() override
		{
			try
			{
				test::XClient x;
				Out("x-windows after teardown: {}", x.windowsOfProcess(::getpid()).size());
			}
			catch (const std::exception& error)
			{
				Out("x-windows after teardown: {}", error.what());
			}
		}
	};

	struct RecordingScript : CScript
	{
		void shutdown() override { Out("script shutdown"); }
	};

	/// Records the scene resizes and scene-size updates; keeps the resize mode (starting in Virtual).
	struct RecordingRenderer : CRenderer_Null
	{
		std::vector<Point> resizes;

		int sceneUpdates = 0;

		ResizeMode mode = ResizeMode::Virtual;

		// The mode is only stored, with no call to the base class. AltEnter reads it back through
		// Scene::GetResizeMode to see full screen switch to Keep and then restore Virtual.
		void SetResizeMode(const ResizeMode m) override { mode = m; }

		[[nodiscard]] ResizeMode GetResizeMode() const override { return mode; }

		void Resize(const Point& size) override { resizes.push_back(size); }

		void updateSceneSize() override { ++sceneUpdates; }
	};

	// Set by MakeRenderer when the engine creates the component, and null until then. Scenarios
	// only read through it and must not delete the object.
	RecordingRenderer* g_renderer = nullptr;

	/// One key event as the translator handed it over.
	struct KeyInput
	{
		int32 scancode = 0;
		bool down = false;
		bool repeat = false;
		bool consumed = false;
	};

	struct RecordingKeyboard : CKeyboard
	{
		// Guards events, which the scenario may read while a key is being recorded. Read the list
		// through KeyEvents, which takes this lock.
		std::mutex mutex;

		std::vector<KeyInput> events;

		// Records the event and then passes it on unchanged, so the real keyboard still keeps its
		// own history. The inner block releases the lock first, so the base class never runs with
		// the mutex held.
		void onKeyInput(const int32 scancode, const bool down, const bool repeat, const bool consumed) override
		{
			{
				std::lock_guard lock{ mutex };
				events.push_back(KeyInput{ scancode, down, repeat, consumed });
			}
			CKeyboard::onKeyInput(scancode, down, repeat, consumed);
		}
	};

	RecordingKeyboard* g_keyboard = nullptr;

	// A factory function for the component table. The cast to Interface comes first, so the
	// pointer returned is the IVelkorComponent base belonging to that interface.
	template <class Interface, class Component>
	IVelkorComponent* Make()
	{
		return static_cast<Interface*>(new Component);
	}

	// Not an instance of Make, because the scenarios also need the concrete object to read what it
	// recorded.
	IVelkorComponent* MakeRenderer()
	{
		g_renderer = new RecordingRenderer;
		return static_cast<IVelkorRenderer*>(g_renderer);
	}

	IVelkorComponent* MakeKeyboard()
	{
		g_keyboard = new RecordingKeyboard;
		return static_cast<IVelkorKeyboard*>(g_keyboard);
	}

	// Before main runs, as a test program may: the doubles of this run's scenario.
	[[maybe_unused]] const bool g_doublesInstalled = [] {
		// Runs during static initialisation. Both global pointers above have constant
		// initialisers, so they are already null by now and nothing resets them after a factory
		// has filled them.
		const std::string scenario = Scenario();
		// Both ends of the name are tested: "init2-engine-error" matches, while
		// "init2-queued-call" fails the second test and gets its own decoder below.
		if (scenario.starts_with("init2-") && scenario.ends_with("-error"))
		{
			detail::ReplaceComponentFactory(
				IVelkorImageDecoder::EngineSlot, &Make<IVelkorImageDecoder, FailingDecoder>);
			detail::ReplaceComponentFactory(IVelkorEmpty::EngineSlot, &Make<IVelkorEmpty, WindowCounter>);
		}
		if (scenario == "init2-queued-call")
		{
			detail::ReplaceComponentFactory(
				IVelkorImageDecoder::EngineSlot, &Make<IVelkorImageDecoder, QueuedCallDecoder>);
		}
		// Scenarios such as "main-throw-42" let an exception leave Main; the recording script then
		// shows in the output whether the script component was still shut down.
		if (scenario.starts_with("main-"))
		{
			detail::ReplaceComponentFactory(IVelkorScript::EngineSlot, &Make<IVelkorScript, RecordingScript>);
		}
		detail::ReplaceComponentFactory(IVelkorRenderer::EngineSlot, &MakeRenderer);
		test::UseHeadlessDrawingComponents();
		detail::ReplaceComponentFactory(IVelkorKeyboard::EngineSlot, &MakeKeyboard);
		return true;
	}();

	// ---- scenarios

	[[nodiscard]] test::XWindowId OurWindow(test::XClient& x)
	{
		const auto windows = x.windowsOfProcess(::getpid());
		// An empty list gives 0 as the window id, so front() is never called on an empty list.
		Check(windows.size() == 1, fmt::format("one X window, found {}", windows.size()));
		return windows.empty() ? 0 : windows.front();
	}

	void ShowAndTitle()
	{
		test::XClient x;
		const test::XWindowId window = OurWindow(x);
		const auto before = x.geometry(window);
		Check(before && !before->viewable, "the window is unmapped before the first System::Update");

		System::Update();
		// Mapping reaches the X server asynchronously, so the state is polled. The lambda runs no
		// frame, so the single System::Update above has to be enough to show the window.
		const bool viewable = test::WaitUntil(
			[&] {
				auto g = x.geometry(window);
				return g && g->viewable;
			},
			5000ms);
		Check(viewable, "the window is viewable after the first System::Update");
		const auto after = x.geometry(window);
		// The centred position on the 1280x720 screen: (1280 - 800) / 2 = 240 and (720 - 600) / 2
		// = 60.
		Check(after && after->x == 240 && after->y == 60 && after->width == 800 && after->height == 600,
			after ? fmt::format("client at ({}, {}) {}x{}", after->x, after->y, after->width, after->height)
				  : "no geometry");
		Check(Window::GetState().bounds == Rect(240, 60, 800, 600), "bounds " + Text(Window::GetState().bounds));

		Window::SetTitle(U"Ä漢");
		// _NET_WM_NAME holds UTF-8, so the bytes are compared. The two characters take two and
		// three bytes, which a Latin-1 or truncated title would not match.
		const std::string expected = TextCodec::EncodeUTF8(U"Ä漢");
		Check(test::WaitUntil([&] { return x.netWmName(window) == expected; }, 5000ms),
			"_NET_WM_NAME " + x.netWmName(window));
		Check(Window::GetTitle() == U"Ä漢", "GetTitle");
	}

	// Hide takes the window off the screen before it returns, keeps its state, and frames do not bring it back.
	void HideAndShowAgain()
	{
		test::XClient x;
		const test::XWindowId window = OurWindow(x);
		System::Update();
		Check(test::WaitUntil(
				  [&] {
					  const auto g = x.geometry(window);
					  return g && g->viewable;
				  },
				  5000ms),
			"viewable after the first System::Update");
		const Rect bounds = Window::GetState().bounds;

		Window::Hide();
		// Read once and without waiting, since the window has to be off the screen by the time
		// Hide returns. A poll here would also accept a late unmapping.
		const auto hidden = x.geometry(window);
		Check(hidden && !hidden->viewable, "unmapped when Hide returns");
		Check(Window::GetState().bounds == bounds, "the bounds stay " + Text(Window::GetState().bounds));
		for (int frame = 0; frame < 5; ++frame)
		{
			System::Update();
		}
		const auto later = x.geometry(window);
		Check(later && !later->viewable, "still unmapped after five frames");
		// Hides a window that is already hidden; the one Centering call that follows must still
		// bring it back.
		Window::Hide();

		Window::Centering();
		const auto again = x.geometry(window);
		Check(again && again->viewable, "Centering maps it again");
		Check(again && (again->width == 800) && (again->height == 600), "at its size");
	}

	void Scaling()
	{
		const WindowState state = Window::GetState();
		test::XClient x;
		const auto geometry = x.geometry(OurWindow(x));
		// The values are printed, not checked here, so the expected numbers rest with whoever
		// reads the output. A missing geometry prints as 0x0.
		Out("scaling {} client {} virtual {} x-size {}x{}", state.scaling, Text(state.frameBufferSize),
			Text(state.virtualSize), geometry ? geometry->width : 0, geometry ? geometry->height : 0);
	}

	void Resizes()
	{
		System::Update();
		test::XClient x;
		const test::XWindowId window = OurWindow(x);

		// The four calls sit on both sides of each limit: 0 and 8193 throw with the name of the
		// called function in the text, while 1 and 8192 pass.
		Check(ThrownText([] { Window::ResizeActual(0, 600); }) ==
				"Window::ResizeActual(): width and height must be in the range [1, 8192]",
			"ResizeActual(0, 600) text");
		Check(ThrownText([] { Window::ResizeVirtual(800, 8193); }) ==
				"Window::ResizeVirtual(): width and height must be in the range [1, 8192]",
			"ResizeVirtual(800, 8193) text");
		Check(Window::ResizeActual(1, 1, Centering::No), "ResizeActual(1, 1) passes");
		Check(Window::ResizeVirtual(8192, 8192, Centering::No), "ResizeVirtual(8192, 8192) passes");

		// Taken after the limit tests, so the scene resizes they cause do not count. The checks
		// below compare with before + 1 and before + 2 and would miss neither a lost resize nor a
		// doubled one.
		const std::size_t before = g_renderer->resizes.size();
		Check(Window::ResizeActual(1200, 900, Centering::No), "ResizeActual(1200, 900)");
		Check(Window::GetState().frameBufferSize == Point(1200, 900),
			"frameBufferSize on return " + Text(Window::GetState().frameBufferSize));
		const auto geometry = x.geometry(window);
		Check(geometry && geometry->width == 1200 && geometry->height == 900, "X size 1200x900");
		Check(g_renderer->resizes.size() == before + 1 && g_renderer->resizes.back() == Point(1200, 900),
			"Virtual mode: scene 1200x900");

		// The current size: true, the scene is resized again and the window centred.
		Check(Window::ResizeActual(1200, 900, Centering::Yes), "ResizeActual to the current size");
		Check(g_renderer->resizes.size() == before + 2, "the current size still resizes the scene");
		// Centring does not clamp to the screen: (1280 - 1200) / 2 = 40, but (720 - 900) / 2 =
		// -90, so the top edge lies above it.
		Check(
			Window::GetState().bounds == Rect(40, -90, 1200, 900), "centred bounds " + Text(Window::GetState().bounds));

		Window::SetMinimumFrameBufferSize(Point{ 640, 480 });
		// The state just before the refused call; both the size and the position must equal it
		// afterwards.
		const WindowState kept = Window::GetState();
		Check(!Window::ResizeActual(320, 240, Centering::Yes), "below the minimum: false");
		Check(g_renderer->resizes.size() == before + 2, "below the minimum: no scene resize");
		Check(Window::GetState().frameBufferSize == kept.frameBufferSize && Window::GetState().bounds == kept.bounds,
			"below the minimum: nothing moves");

		// Also lifts the 640x480 minimum set above. Each side is raised to 1 separately, so 0 and
		// -5 both become 1.
		Window::SetMinimumFrameBufferSize(Point{ 0, -5 });
		Check(Window::GetState().minFrameBufferSize == Point(1, 1), "a minimum below 1 counts as 1");
		Check(Window::ResizeActual(1600, 1000, Centering::Yes), "ResizeActual(1600, 1000)");
		// Larger than the screen on both axes: (1280 - 1600) / 2 = -160 and (720 - 1000) / 2 =
		// -140.
		Check(Window::GetState().bounds == Rect(-160, -140, 1600, 1000),
			"centred 1600x1000 " + Text(Window::GetState().bounds));
	}

	void StylesAndFullscreen()
	{
		test::XClient x;
		const test::XWindowId window = OurWindow(x);
		// Called before the first System::Update, while the window has not been shown yet.
		Window::SetStyle(WindowStyle::Fixed);
		const auto hidden = x.geometry(window);
		Check(hidden && !hidden->viewable, "SetStyle with the current style leaves a hidden window hidden");

		System::Update();
		// Kept before entering full screen, so that leaving it can be checked against the exact
		// earlier position and size.
		const Rect windowed = Window::GetState().bounds;
		Window::SetFullscreen(true, 5);
		WindowState state = Window::GetState();
		Check(state.fullscreen, "full screen");
		Check(state.frameBufferSize == Point(1280, 720), "full-screen size " + Text(state.frameBufferSize));
		// SetFullscreen updates the scene size exactly once per switch: 1 after entering, 2 after
		// leaving. The Alt+Enter toggle differs and must leave this counter at 0.
		Check(
			g_renderer->sceneUpdates == 1, fmt::format("updateSceneSize after entering: {}", g_renderer->sceneUpdates));

		Window::SetStyle(WindowStyle::Sizable);
		Check(Window::GetState().style == WindowStyle::Fixed, "SetStyle in full screen does nothing");

		Window::SetFullscreen(false, 0);
		state = Window::GetState();
		Check(!state.fullscreen, "windowed again");
		Check(state.frameBufferSize == Point(800, 600), "windowed size " + Text(state.frameBufferSize));
		Check(state.bounds == windowed, "windowed position " + Text(state.bounds));
		Check(g_renderer->sceneUpdates == 2, "updateSceneSize after leaving");

		// The same call that was ignored in full screen now works, which ties the refusal to full
		// screen and not to the style.
		Window::SetStyle(WindowStyle::Sizable);
		Check(Window::GetState().style == WindowStyle::Sizable, "SetStyle(Sizable)");
	}

	// Returns a copy made under the lock, so callers can loop over it while new events are being
	// recorded.
	[[nodiscard]] std::vector<KeyInput> KeyEvents()
	{
		std::lock_guard lock{ g_keyboard->mutex };
		return g_keyboard->events;
	}

	void AltEnter()
	{
		System::Update();
		test::XClient x;
		// X delivers key presses to the window with the focus, so the chord is sent only after the
		// engine has seen the focus arrive.
		x.focus(OurWindow(x));
		Check(UpdateUntil([] { return Window::GetState().focused; }), "focused");

		x.chord({ XK_Alt_L, XK_Return });
		Check(UpdateUntil([] { return Window::GetState().fullscreen; }), "Alt+Enter enters full screen");
		Check(Scene::GetResizeMode() == ResizeMode::Keep, "resize mode Keep in full screen");
		Check(g_renderer->sceneUpdates == 0, "the toggle leaves the scene size alone");

		// A chord of two keys makes four events, two presses and two releases. Full screen can be
		// reached before the releases arrive, so the rest is awaited here; if some are missing,
		// the count of Return events below reports it.
		UpdateUntil([] { return KeyEvents().size() >= 4; }, 2000ms);
		int returnEvents = 0;
		for (const KeyInput& event : KeyEvents())
		{
			if (event.scancode == SDL_SCANCODE_RETURN)
			{
				++returnEvents;
				Check(event.consumed, fmt::format("Return {} marked consumed", event.down ? "down" : "up"));
			}
			else
			{
				Check(!event.consumed, "Alt not consumed");
			}
		}
		Check(returnEvents == 2, fmt::format("Return seen down and up: {}", returnEvents));
		// The consumed flag travels through RecordingKeyboard to CKeyboard. The event is thus in
		// the recorded list but must not appear in the history that programs read.
		for (const KeyEvent& event : g_keyboard->getEvents())
		{
			Check(event.code != 0x0D, "Return stays out of the keyboard's history");
		}

		x.chord({ XK_Alt_L, XK_Return });
		Check(UpdateUntil([] { return !Window::GetState().fullscreen; }), "second Alt+Enter leaves full screen");
		// Virtual is the mode RecordingRenderer starts with, so this shows that the toggle
		// remembered it while Keep was in force.
		Check(Scene::GetResizeMode() == ResizeMode::Virtual, "the earlier resize mode is back");

		Window::SetToggleFullscreenEnabled(false);
		Check(!Window::IsToggleFullscreenEnabled(), "toggling off");
		const std::size_t seen = KeyEvents().size();
		x.chord({ XK_Alt_L, XK_Return });
		// Waits until the four events of the chord have arrived, since otherwise the check could
		// pass merely because the keys were still on their way. The ten frames then give a late
		// toggle time to show.
		UpdateUntil([&] { return KeyEvents().size() >= seen + 4; }, 2000ms);
		Frames(10);
		Check(!Window::GetState().fullscreen, "disabled: Alt+Enter does nothing");
		// A chord that was put aside while toggling was off, instead of being dropped, would take
		// effect in the frames after this.
		Window::SetToggleFullscreenEnabled(true);
		Frames(10);
		Check(!Window::GetState().fullscreen, "a later enabling does not toggle");
	}

	void CloseAndFocus()
	{
		// With the default triggers the close button ends the run, as CloseWithDefaultTriggers
		// checks, and the second close could not be tested.
		System::SetTerminationTriggers(UserAction::NoAction);
		System::Update();
		test::XClient x;
		const test::XWindowId window = OurWindow(x);
		// The second round shows that an ignored close request does not keep the next one from
		// being reported.
		for (int i = 0; i < 2; ++i)
		{
			x.sendDeleteWindow(window);
			Check(UpdateUntil([] { return System::GetUserActions() == UserAction::CloseButtonClicked; }),
				fmt::format("close {} reported once", i + 1));
			System::Update();
			Check(System::GetUserActions() == UserAction::NoAction, "the next frame has no action");
		}
		const auto geometry = x.geometry(window);
		Check(geometry && geometry->viewable, "the window lives after two closes");

		x.focus(window);
		Check(UpdateUntil([] { return Window::GetState().focused; }), "focus gained");
		x.focusRoot();
		// A bit test, unlike the equality used for the close button, because other actions may be
		// reported in the same frame.
		Check(UpdateUntil([] { return (System::GetUserActions() & UserAction::WindowDeactivated) != 0; }),
			"losing the focus reports WindowDeactivated");
		Check(!Window::GetState().focused, "focused false");
	}

	void CloseWithDefaultTriggers()
	{
		System::Update();
		test::XClient x;
		x.sendDeleteWindow(OurWindow(x));
		const auto deadline = std::chrono::steady_clock::now() + 5s;
		bool ended = false;
		while (!ended && std::chrono::steady_clock::now() < deadline)
		{
			// System::Update returns false once the run is to end; the deadline keeps a close
			// request that was lost from hanging the test.
			ended = !System::Update();
			System::Sleep(2);
		}
		Check(ended, "the close button ends the run");
	}

	/// Frames until the run ends by itself: the test takes the X server away once they run. The pointer is outside
	/// the window, so that the main thread reads it from the server in every pass. The scenario's own connection is
	/// closed first: Xlib would end the process on its lost connection.
	void LostServer()
	{
		{
			test::XClient x;
			// The centred window starts at (240, 60), so the point (1, 1) is outside it.
			x.warpPointer(0, 1, 1);
		}
		Frames(3);
		Out("frames running");
		const auto deadline = std::chrono::steady_clock::now() + 30s;
		bool ended = false;
		while (!ended && (std::chrono::steady_clock::now() < deadline))
		{
			ended = !System::Update();
			System::Sleep(2);
		}
		Check(ended, "the lost connection ends the frame loop");
	}

	// Feeds a window event straight into SDL's queue, so no window manager has to cause it. SDL
	// copies the event, so the local variable may go out of scope. The id must be that of the
	// engine's window, or the event is dropped.
	void PushWindowEvent(const uint8 kind)
	{
		SDL_Event event{};
		event.type = SDL_WINDOWEVENT;
		event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(VELKOR_ENGINE(Window)->getHandle()));
		event.window.event = kind;
		SDL_PushEvent(&event);
	}

	void WindowManagerEvents()
	{
		System::Update();
		const WindowState shown = Window::GetState();

		PushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);
		// The event is handled some time after it is pushed, so each change is awaited before the
		// next event goes in.
		Check(UpdateUntil([] { return Window::GetState().maximized; }), "MAXIMIZED sets maximized");
		PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
		Check(UpdateUntil([] { return Window::GetState().minimized; }), "MINIMIZED sets minimized");
		WindowState state = Window::GetState();
		Check(!state.maximized, "minimised is not maximised");
		Check(state.frameBufferSize == shown.frameBufferSize && state.virtualSize == shown.virtualSize,
			"minimising keeps both sizes");
		PushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);
		Check(UpdateUntil([] { return Window::GetState().maximized && !Window::GetState().minimized; }),
			"MAXIMIZED again");
		PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
		Check(UpdateUntil([] { return !Window::GetState().maximized; }), "RESTORED clears maximized");

		// Events of another window are dropped.
		SDL_Event other{};
		other.type = SDL_WINDOWEVENT;
		other.window.windowID = 0x7777;
		other.window.event = SDL_WINDOWEVENT_MINIMIZED;
		SDL_PushEvent(&other);
		// Nothing can be awaited when no change is expected, so a fixed number of frames gives a
		// wrongly accepted event time to act.
		Frames(20);
		Check(!Window::GetState().minimized, "another window's event is dropped");

		Window::Maximize();
		Window::Maximize();
		Check(Window::GetState().bounds == shown.bounds && !Window::GetState().maximized,
			"Maximize on Fixed keeps the geometry");
	}

	void Monitors()
	{
		const Array<MonitorInfo> monitors = System::EnumActiveMonitors();
		Check(monitors.size() == 1, fmt::format("one monitor, found {}", monitors.size()));
		// The failed check above does not leave the function, and front() on an empty array would
		// be undefined.
		if (monitors.empty())
		{
			return;
		}
		const MonitorInfo& m = monitors.front();
		Check(m.displayRect == Rect(0, 0, 1280, 720), "displayRect " + Text(m.displayRect));
		Check(m.workArea == Rect(0, 0, 1280, 720), "workArea " + Text(m.workArea));
		Check(m.displaySize == Point(1280, 720), "displaySize");
		// The screen size at 96 dots per inch: 1280 * 25.4 / 96 = 338.7 and 720 * 25.4 / 96 =
		// 190.5, rounded to 339 and 191.
		Check(m.sizeMillimeter == Point(339, 191),
			"sizeMillimeter " + (m.sizeMillimeter ? Text(*m.sizeMillimeter) : "none"));
		Check(!m.refreshRate, "refreshRate empty");
		Check(m.scaling == 1.0, "scaling 1.0");
		Check(m.isPrimary, "isPrimary");
		Check(!m.id.empty() && !m.displayDeviceName.empty(), "id and display name");
		Check(System::GetCurrentMonitorIndex() == 0, "current monitor 0");
		Check(System::GetCurrentMonitor().displayRect == m.displayRect, "GetCurrentMonitor");
		Out("monitor {} id {} display {}", m.name.toUTF8(), m.id.toUTF8(), m.displayDeviceName.toUTF8());
	}

	void Flood()
	{
		// The counters are running totals, so later values are compared with this snapshot.
		const detail::PumpStatistics before = detail::GetPumpStatistics();
		for (int i = 0; i < 1000; ++i)
		{
			SDL_Event event{};
			event.type = SDL_USEREVENT;
			event.user.code = i;
			// SDL_PushEvent returns 1 only when the event was queued; 0 means filtered out and a
			// negative value an error. A lost event would keep the wait below from reaching 1000.
			Check(SDL_PushEvent(&event) == 1, "push");
		}
		// No frame is run here, so the main thread has to drain the queue without help from this
		// one.
		Check(test::WaitUntil(
				  [&] { return detail::GetPumpStatistics().userEvents >= before.userEvents + 1000; }, 10000ms),
			"all 1000 events arrive");
		const detail::PumpStatistics after = detail::GetPumpStatistics();
		Out("max events per pass {}", after.maxEventsPerPass);
		Check(after.maxEventsPerPass <= 100, "at most 100 events per pass");
		// Follows from the limit per pass: 1000 / 100 = 10.
		Check(after.passes >= before.passes + 10, "1000 events take at least 10 passes");
	}

	void InteractiveBox()
	{
		System::Update();
		std::atomic<bool> found{ false };
		// Connected before the box: SDL forks to show it, and a fork while another thread is inside
		// XOpenDisplay leaves Xlib's global lock taken in the child.
		test::XClient x;
		// ShowMessageBox blocks its caller until the box is answered, so the key presses have to
		// come from a second thread.
		std::thread user([&] {
			std::optional<test::XWindowId> box;
			// The assignment inside the condition keeps the id of the box for use after the wait.
			test::WaitUntil([&] { return (box = x.findWindowByTitle("Velkor box test")).has_value(); }, 20000ms);
			if (!box)
			{
				return;
			}
			found = true;
			// The box maps itself; give it the focus, then press Return until it is gone.
			test::WaitUntil(
				[&] {
					x.focus(*box);
					x.key(XK_Return, true);
					x.key(XK_Return, false);
					return !x.findWindowByTitle("Velkor box test").has_value();
				},
				20000ms);
		});
		// Read right before the box opens, so the difference counts only the passes made while it
		// was open.
		const uint64 passes = detail::GetPumpStatistics().passes;
		const MessageBoxResult result =
			ShowMessageBox(U"Velkor box test", U"Press Return", MessageBoxStyle::Info, MessageBoxButtons::OKCancel);
		const uint64 during = detail::GetPumpStatistics().passes - passes;
		// Must come before the function returns: destroying a thread that is still joinable calls
		// std::terminate, and the thread uses locals by reference.
		user.join();
		Check(found, "the box was found by its title");
		Check(result == MessageBoxResult::OK, fmt::format("Return picks OK, got {}", static_cast<int>(result)));
		Check(during > 5, fmt::format("the main thread kept pumping: {} passes", during));
	}

	/// One frame, then a loop that never reads a close request again, as a script caught in an endless loop.
	[[noreturn]] void StuckAfterOneFrame()
	{
		System::Update();
		// Tells the reader of the output that the loop has been entered. Since this function never
		// returns, "CHILD DONE" is not printed.
		Out("stuck");
		for (;;)
		{
			std::this_thread::sleep_for(10ms);
		}
	}

	/// Frames until the run ends, then a shut-down slower than the signal's delay, as a save on a slow disk.
	void SlowClose()
	{
		bool announced = false;
		while (System::Update())
		{
			// Announced once, after the first successful frame, so the reader of the output knows
			// that frames are running.
			if (!announced)
			{
				Out("frames");
				announced = true;
			}
			System::Sleep(2);
		}
		// Reached only when System::Update has returned false, so this line marks the end of the
		// run as the program sees it.
		Out("closing");
		std::this_thread::sleep_for(4s);
		Out("closed");
	}

	/// The close button is not a termination trigger: the frame loop sees the close request, goes on for longer
	/// than the signal's delay and then returns by itself.
	void OwnClose()
	{
		// Makes Escape the only trigger, so a close request is merely reported and the program
		// decides when to leave.
		System::SetTerminationTriggers(UserAction::EscapeKeyDown);
		System::Update();
		Out("frames");
		// The request comes from outside the process, hence a limit much longer than the usual
		// five seconds.
		const bool asked =
			UpdateUntil([] { return (System::GetUserActions() & UserAction::CloseButtonClicked) != 0; }, 30s);
		Check(asked, "the signal reaches the frame loop as the close button");
		Out("closing");
		const auto until = std::chrono::steady_clock::now() + 4s;
		while (std::chrono::steady_clock::now() < until)
		{
			Check(System::Update(), "the close button does not end the run");
			System::Sleep(2);
		}
		Out("closed");
	}

	// Volatile, so the compiler cannot take the condition as constant and has to allow for the
	// recursion ending.
	volatile bool g_recurse = true;

	// Overflows the stack on purpose. The argument is no level counter: it goes 0, 1, 3, 7 and so
	// on, because frame[0] holds the depth cut down to a char.
	void Recurse(const int depth)
	{
		// Volatile accesses must be carried out, so each level really takes up its 512 bytes of
		// stack.
		volatile char frame[512];
		frame[0] = static_cast<char>(depth);
		if (g_recurse)
		{
			Recurse(depth + frame[0] + 1);
		}
		// A write after the call keeps it from being a tail call, which the compiler could turn
		// into a loop that uses no more stack.
		frame[1] = 0;
	}

	// Maps each scenario name to its function. The prefixes matter: g_doublesInstalled picks the
	// doubles by "init2-" and "main-", so a renamed entry can lose its double. The "init2-" error
	// scenarios have no entry, as their decoder throws during start-up.
	const std::map<std::string, std::function<void()>> Scenarios = {
		{ "plain", [] {} },
		{ "init2-queued-call", [] { Check(Window::GetTitle() == U"from init2", "title set during init2"); } },
		{ "show", ShowAndTitle },
		{ "hide", HideAndShowAgain },
		{ "scaling", Scaling },
		{ "resize", Resizes },
		{ "fullscreen", StylesAndFullscreen },
		{ "alt-enter", AltEnter },
		{ "close-focus", CloseAndFocus },
		{ "close-default", CloseWithDefaultTriggers },
		{ "lost-server", LostServer },
		{ "wm-events", WindowManagerEvents },
		{ "monitors", Monitors },
		{ "flood", Flood },
		{ "box-interactive", InteractiveBox },
		{ "box-noninteractive",
			[] {
				// Nobody presses a key in this scenario, so the call has to return OK by itself.
				Check(System::MessageBoxOK(U"T", U"x", MessageBoxStyle::Error) == MessageBoxResult::OK,
					"MessageBoxOK returns OK");
			} },
		{ "main-out-of-range", [] { throw std::out_of_range("x"); } },
		{ "main-parse-error", [] { throw ParseError{ U"bad input" }; } },
		{ "main-format-error", [] { Out("{}", fmt::format(fmt::runtime("{:d}"), "text")); } },
		{ "main-throw-42", [] { throw 42; } },
		{ "fault-null",
			[] {
				// The target is volatile, so the store counts as a visible effect and is not
				// dropped as unused.
				volatile int* pointer = nullptr;
				*pointer = 1;
			} },
		{ "fault-divide",
			[] {
				// Volatile operands keep the division for run time, where the compiler cannot work
				// it out beforehand.
				volatile int zero = 0;
				volatile int one = 1;
				Out("{}", one / zero);
			} },
		{ "fault-recursion", [] { Recurse(0); } },
		{ "signal-stuck", StuckAfterOneFrame },
		{ "signal-slow-close", SlowClose },
		{ "signal-own-close", OwnClose },
	};
}

void Main()
{
	Out("cwd {}", std::filesystem::current_path().string());
	const auto scenario = Scenarios.find(Scenario());
	// A mistyped name is reported as a failure, so it cannot pass for a scenario without checks
	// such as "plain".
	if (scenario == Scenarios.end())
	{
		Out("FAIL: unknown scenario {}", Scenario());
		return;
	}
	scenario->second();
	// Printed only when the scenario returns. One that throws, faults or hangs leaves this line
	// out, which tells it apart from a run that merely had failed checks.
	Out("CHILD DONE failures {}", test::child::g_failures);
}
