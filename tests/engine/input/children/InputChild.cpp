// The engine program the end-to-end input tests start as a child process under a private X server: the real
// window, event translator and call queue, with XTest as the user. It plays the scenario named by
// VELKOR_TEST_SCENARIO and prints "FAIL: ..." for each failed check and "CHILD DONE failures N" at the end of Main.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <fmt/format.h>
#include <SDL.h>
#include "engine/core/ClockSource.hpp"
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/UserAction.hpp"
#include "engine/image/Image.hpp"
#include "engine/input/CKeyboard.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/IVelkorGamepad.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/MainThreadCall.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/TextInput.hpp"
#include "engine/input/XInput.hpp"
#include "engine/render/headless/CRenderer_Null.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/CCursor.hpp"
#include "engine/window/IVelkorWindow.hpp"
#include "engine/window/Window.hpp"
#include "ChildDesktop.hpp"
#include "XPointer.hpp"
#include "HeadlessDrawing.hpp"
#include "xvfb/ChildReport.hpp"
#include "xvfb/EngineChild.hpp"
#include "xvfb/XClient.hpp"
#include <X11/keysym.h>

using namespace vlk;
using namespace std::chrono_literals;

namespace
{
	using test::child::Check;
	using test::child::UpdateUntil;

	[[nodiscard]] std::string Text(const Point p)
	{
		return fmt::format("({}, {})", p.x, p.y);
	}

	[[nodiscard]] std::string Text(const Vec2 p)
	{
		return fmt::format("({}, {})", p.x, p.y);
	}

	/// Waits, without a frame, until the main thread has handled what `condition` looks for.
	bool WaitFor(const std::function<bool()>& condition, const std::chrono::milliseconds limit = 5000ms)
	{
		return test::WaitUntil(condition, limit);
	}

	// The cast is unchecked: the keyboard slot has to hold a CKeyboard. Its history is filled by
	// the main thread, so it can be read between frames.
	[[nodiscard]] CKeyboard& Keys()
	{
		return static_cast<CKeyboard&>(*VELKOR_ENGINE(Keyboard));
	}

	// The concrete cursor gives the scenarios its move history, its clock and the style the main
	// thread applied last. The cast is unchecked.
	[[nodiscard]] CCursor& TheCursor()
	{
		return static_cast<CCursor&>(*VELKOR_ENGINE(Cursor));
	}

	/// True once the main thread has put a down of `code` into the keyboard's history after `seen` records.
	[[nodiscard]] bool HistoryHas(const uint8 code, const bool down, const uint32 after = 0)
	{
		// `down` chooses between a press and a release. Records up to `after` are skipped, so an
		// earlier use of the same key cannot satisfy a wait.
		for (const KeyEvent& event : Keys().getEvents())
		{
			if ((event.sequence > after) && (event.code == code) && (event.down == down))
			{
				return true;
			}
		}
		return false;
	}

	[[nodiscard]] uint32 LastSequence()
	{
		// An empty history gives 0, the default of HistoryHas's `after`, so that every record
		// numbered from 1 on counts as new.
		const Array<KeyEvent> events = Keys().getEvents();
		return events.isEmpty() ? 0 : events.back().sequence;
	}

	/// Pushes an SDL event into the main thread's queue.
	void Push(SDL_Event event)
	{
		// SDL copies the event into its queue, so the caller's may go out of scope or be reused. A
		// result other than 1 means it was filtered out or failed.
		Check(SDL_PushEvent(&event) == 1, "SDL_PushEvent");
	}

	void PushKey(const SDL_Scancode scancode, const bool down)
	{
		// Only the scancode is set and the key symbol stays 0; the keyboard's history takes its
		// code from the scancode.
		SDL_Event event{};
		event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
		event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
		event.key.keysym.scancode = scancode;
		Push(event);
	}

	using Desktop = test::ChildDesktop;

	// ---- doubles

	/// The scene at half size, 100 pixels from the window's left edge.
	struct LetterboxRenderer : CRenderer_Null
	{
		[[nodiscard]] LetterboxComposition getLetterboxComposition() const override
		{
			// A client position maps to the scene as ((x - 100) / 0.5, y / 0.5): client (300, 200)
			// is scene (400, 400). The cursor scenarios compute their expected positions from
			// these numbers.
			return LetterboxComposition{ 0.5f, RectF{ 100.0, 0.0, 400.0, 300.0 }, Rect{ 100, 0, 400, 300 } };
		}
	};

	IVelkorComponent* MakeRenderer()
	{
		return static_cast<IVelkorRenderer*>(new LetterboxRenderer);
	}

	/// A clock the history scenario moves by hand.
	struct HandClock : IClockSource
	{
		// Both readings come from this one counter, so microseconds and nanoseconds always agree.
		int64 us = 1000000000000;

		[[nodiscard]] int64 getMicrosec() override { return us; }

		[[nodiscard]] int64 getNanosec() override { return us * 1000; }
	};

	// Before main runs: the scene placement every scenario draws with.
	[[maybe_unused]] const bool g_doublesInstalled = [] {
		// The replacement has to be in place before the engine builds its components, since a
		// factory is used when its component is made.
		detail::ReplaceComponentFactory(IVelkorRenderer::EngineSlot, &MakeRenderer);
		test::UseHeadlessDrawingComponents();
		return true;
	}();

	// ---- keyboard

	void KeyHeld()
	{
		Desktop d;
		d.x.key(XK_a, true);
		// UpdateUntil stops in the first frame in which A is pressed, which is the only frame
		// where down() holds. A further update before the next check would break it.
		Check(UpdateUntil([] { return KeyA.pressed(); }), "A pressed");
		Check(KeyA.down(), "A down in its first frame");
		for (int i = 0; i < 3; ++i)
		{
			System::Update();
			Check(KeyA.pressed() && !KeyA.down(), "A held without a second down");
		}
		d.x.key(XK_a, false);
		Check(UpdateUntil([] { return !KeyA.pressed(); }), "A released");
		// Again the frame in which the wait ended: up() holds there and is gone after the single
		// update below.
		Check(KeyA.up(), "A up in the frame after its release");
		System::Update();
		Check(!KeyA.up(), "up lasts one frame");
	}

	void KeyTap()
	{
		Desktop d;
		// Taken before the keys are sent, so that the wait below looks only at records of this
		// tap.
		const uint32 seen = LastSequence();
		d.x.key(XK_z, true);
		d.x.key(XK_z, false);
		// Waits for the release without running a frame, so press and release both fall between
		// two frames. Waiting with UpdateUntil could put a frame between them and test an ordinary
		// key press instead. 0x5A is the code of Z.
		Check(WaitFor([seen] { return HistoryHas(0x5A, false, seen); }), "the main thread saw the tap");
		System::Update();
		Check(KeyZ.down() && KeyZ.pressed(), "a tap inside one frame is down in the next frame");
		System::Update();
		// The release is held back one frame, so a program that looks only once per frame does not
		// miss the tap.
		Check(KeyZ.up() && !KeyZ.pressed(), "and up in the frame after");
	}

	void EscapeDefault()
	{
		Desktop d;
		d.x.key(XK_Escape, true);
		d.x.key(XK_Escape, false);
		// The loop watches the return value of Update itself, because false is how a program
		// learns that its run ends. The deadline keeps a failure from hanging the child.
		const auto deadline = std::chrono::steady_clock::now() + 5s;
		bool ended = false;
		while (!ended && (std::chrono::steady_clock::now() < deadline))
		{
			ended = !System::Update();
			System::Sleep(2);
		}
		Check(ended, "Escape ends the run with the default triggers");
	}

	void EscapeCloseOnly()
	{
		// Set before the window is set up, because ChildDesktop already runs frames. Escape is
		// then reported but no longer ends the run.
		System::SetTerminationTriggers(UserAction::CloseButtonClicked);
		Desktop d;
		d.x.key(XK_Escape, true);
		Check(UpdateUntil([] { return System::GetUserActions() != 0; }), "Escape reported");
		// Compared for equality, so an action that was not expected fails the check too.
		Check(System::GetUserActions() == (UserAction::EscapeKeyDown | UserAction::AnyKeyDown),
			fmt::format("actions {:#x}", System::GetUserActions()));
		Check(System::Update(), "the run goes on");
		d.x.key(XK_Escape, false);
	}

	void Click()
	{
		// With no triggers neither the click nor anything else the scenario does can end the run.
		System::SetTerminationTriggers(UserAction::NoAction);
		Desktop d;
		d.pointerTo(Point{ 50, 50 });
		// SDL drops a click that comes within 10 ms of the window getting the focus.
		System::Sleep(30);
		System::Update();
		d.button(1, true);
		Check(UpdateUntil([] { return MouseL.down(); }), "MouseL down");
		// Checked in the very frame MouseL went down, when a button wrongly listed among the keys
		// would show.
		Check(Keyboard::GetAllInputs().isEmpty(), "the button is no key");
		// The actions of a frame's input step are taken by the next frame's termination check.
		System::Update();
		Check(System::GetUserActions() == UserAction::MouseButtonDown,
			fmt::format("actions {:#x}", System::GetUserActions()));
		d.button(1, false);
		Check(UpdateUntil([] { return MouseL.up(); }), "MouseL up");
		d.button(3, true);
		d.button(3, false);
		// Button 3 is the right one in X. Press and release are sent together, so the wait may end
		// in the frame of the press or in that of the release; either proves the button arrived.
		Check(UpdateUntil([] { return MouseR.pressed() || MouseR.up(); }), "MouseR");
	}

	void FocusAway()
	{
		Desktop d;
		d.x.key(XK_w, true);
		Check(UpdateUntil([] { return KeyW.pressed(); }), "W held");
		d.x.focusRoot();
		// Waits without a frame, so that the single update below is the one that handles the loss
		// of focus. up() lasts one frame and would be missed after a second.
		Check(WaitFor([] { return !Window::GetState().focused; }), "focus gone");
		System::Update();
		Check(KeyW.up() && !KeyW.pressed(), "the held key is released in the next frame");
		// Released while the root has the focus, so our window gets no key up. The key is then no
		// longer held when the focus returns.
		d.x.key(XK_w, false);
		d.x.focus(d.window);
		Check(UpdateUntil([] { return Window::GetState().focused; }), "focus back");
		System::Update();
		Check(!KeyW.pressed(), "W stays released");
	}

	void History()
	{
		Desktop d;
		const uint32 seen = LastSequence();
		// 75 presses and releases make 150 records, more than the history holds.
		for (int i = 0; i < 75; ++i)
		{
			PushKey(SDL_SCANCODE_Q, true);
			PushKey(SDL_SCANCODE_Q, false);
		}
		// The sequence goes on counting when old records drop out, so it tells that all 150
		// arrived although only 100 remain.
		Check(WaitFor([seen] { return LastSequence() >= seen + 150; }), "150 events in the history");
		System::Update();
		const Array<KeyEvent> events = Keys().getEvents();
		Check(events.size() == 100, fmt::format("history of {}", events.size()));
		// The newest record must carry the last number, which shows that the oldest 50 were
		// dropped and not the latest.
		Check(!events.isEmpty() && (events.back().sequence == seen + 150), "the last ones stay");
	}

	// ---- mouse

	void Wheel()
	{
		Desktop d;
		d.pointerTo(Point{ 100, 100 });
		System::Update();
		const uint32 seen = LastSequence();
		for (int i = 0; i < 2; ++i)
		{
			// X reports the wheel as buttons: one press and release of button 5 is one notch
			// toward the user.
			d.button(5, true);
			d.button(5, false);
		}
		// X delivers in order: once the marker key is in, so are the wheel clicks.
		d.x.key(XK_m, true);
		d.x.key(XK_m, false);
		// No frame runs during the wait, so both notches add up in the one update below. 0x4D is
		// the code of M.
		Check(WaitFor([seen] { return HistoryHas(0x4D, false, seen); }), "marker seen");
		System::Update();
		Check(Mouse::Wheel() == 2.0, fmt::format("two notches toward the user: {}", Mouse::Wheel()));
		System::Update();
		// The wheel value is the movement of one frame and not a running total.
		Check(Mouse::Wheel() == 0.0, "0 in the next frame");

		SDL_Window* window = static_cast<SDL_Window*>(VELKOR_ENGINE(Window)->getHandle());
		for (const bool flipped : { false, true })
		{
			SDL_Event event{};
			event.type = SDL_MOUSEWHEEL;
			event.wheel.windowID = SDL_GetWindowID(window);
			// Positive y in SDL is away from the user, while Mouse::Wheel() is positive toward the
			// user, so 1 is expected as -1. The horizontal value keeps its sign, and a flipped
			// direction reverses both.
			event.wheel.y = 1;
			event.wheel.preciseY = 1.0f;
			event.wheel.preciseX = 0.5f;
			event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
			const uint32 before = LastSequence();
			Push(event);
			PushKey(SDL_SCANCODE_M, true);
			// Looks for a press after `before`, so the release left over from the round before
			// cannot end the wait early.
			Check(WaitFor([before] { return HistoryHas(0x4D, true, before); }), "marker after the wheel event");
			System::Update();
			const double sign = flipped ? -1.0 : 1.0;
			Check(Mouse::Wheel() == (-1.0 * sign), fmt::format("vertical {} flipped {}", Mouse::Wheel(), flipped));
			Check(Mouse::WheelH() == (0.5 * sign), fmt::format("horizontal {} flipped {}", Mouse::WheelH(), flipped));
			// Released after the checks, so that the marker of the next round is a new press.
			PushKey(SDL_SCANCODE_M, false);
		}
	}

	void Touch()
	{
		Desktop d;
		const Point size = Window::GetState().frameBufferSize;
		// The finger goes down at a quarter of the width and moves to the middle. SDL gives finger
		// positions as fractions of the window, so they are independent of its size.
		for (const Uint32 type : { SDL_FINGERDOWN, SDL_FINGERMOTION })
		{
			SDL_Event event{};
			event.type = type;
			event.tfinger.touchId = 1;
			event.tfinger.fingerId = 5;
			event.tfinger.x = (type == SDL_FINGERDOWN) ? 0.25f : 0.5f;
			event.tfinger.y = 0.5f;
			Push(event);
			const bool down = (type == SDL_FINGERDOWN);
			Check(UpdateUntil([down] {
				return down
					? MouseL.pressed()
					: (Cursor::PosRaw().x != 0) && (Cursor::PosRaw().x == Window::GetState().frameBufferSize.x / 2);
			}),
				down ? "the finger presses MouseL" : "the finger moves the cursor");
		}
		Check(Cursor::PosRaw() == Point(size.x / 2, size.y / 2), "primary position " + Text(Cursor::PosRaw()));
		// Carries the same touch and finger ids as the press, so that it is the lift of this
		// finger.
		SDL_Event up{};
		up.type = SDL_FINGERUP;
		up.tfinger.touchId = 1;
		up.tfinger.fingerId = 5;
		Push(up);
		Check(UpdateUntil([] { return MouseL.up(); }), "the finger's lift releases MouseL");
	}

	// ---- cursor

	void CursorPositions()
	{
		Desktop d;
		d.pointerTo(Point{ 300, 200 });
		Check(UpdateUntil([] { return Cursor::PosRaw() == Point(300, 200); }), "PosRaw " + Text(Cursor::PosRaw()));
		// Through the letterbox: (300 - 100) / 0.5 = 400 and 200 / 0.5 = 400.
		Check(Cursor::PosF() == Vec2(400, 400), "PosF " + Text(Cursor::PosF()));
		Check(Cursor::ScreenPos() == d.origin() + Point(300, 200), "ScreenPos " + Text(Cursor::ScreenPos()));

		// PosF applies the inverse of the camera: a shift of -50 adds 50, giving 450. No frame
		// runs before the check.
		Cursor::SetCameraTransform(Mat3x2::Translate(-50.0f, 0.0f));
		Check(Cursor::PosF() == Vec2(450, 400), "the camera moves PosF at once: " + Text(Cursor::PosF()));
		// The identity is put back because the SetPos checks below count on the letterbox alone.
		Cursor::SetCameraTransform(Mat3x2::Identity());

		Cursor::SetPos(400, 400);
		// SetPos takes scene coordinates: 400 * 0.5 + 100 = 300 and 400 * 0.5 = 200. The position
		// is asked from the X server, not from the engine.
		Check(d.pointerInWindow() == Point(300, 200), "SetPos(400, 400) at client " + Text(d.pointerInWindow()));
		Check(Cursor::PosRaw() == Point(300, 200), "positions follow SetPos at once: " + Text(Cursor::PosRaw()));
		Cursor::SetPos(Point{ 100, 50 });
		// 100 * 0.5 + 100 = 150 and 50 * 0.5 = 25.
		Check(d.pointerInWindow() == Point(150, 25), "SetPos(100, 50) at client " + Text(d.pointerInWindow()));
		// A frame follows to show that polling the pointer does not bring back an older position.
		System::Update();
		Check(Cursor::PosF() == Vec2(100, 50), "and stays there " + Text(Cursor::PosF()));

		const int32 width = Window::GetState().frameBufferSize.x;
		d.pointerTo(Point{ width, 10 });
		Check(UpdateUntil([width] { return Cursor::PosRaw().x == width; }), "at x = width");
		// The client area runs from 0 up to but not including its width, so the last column inside
		// is width - 1.
		Check(!Cursor::OnClientRect(), "x = width is outside");
		d.pointerTo(Point{ 0, 10 });
		Check(UpdateUntil([] { return Cursor::PosRaw().x == 0; }), "at x = 0");
		Check(Cursor::OnClientRect(), "x = 0 is inside");
	}

	/// Warps of the pointer, which move no input device (remote desktops, xdotool): each is seen within frames,
	/// inside the window, outside it and back, with a device move after them.
	void CursorWarp()
	{
		Desktop d;
		d.pointerTo(Point{ 300, 200 });
		Check(UpdateUntil([] { return Cursor::PosRaw() == Point(300, 200); }), "moved to " + Text(Cursor::PosRaw()));

		d.x.warpPointer(d.window, 120, 80);
		Check(UpdateUntil([] { return Cursor::PosRaw() == Point(120, 80); }, 2000ms),
			"warped inside the window: " + Text(Cursor::PosRaw()));
		Check(Cursor::ScreenPos() == d.origin() + Point(120, 80), "ScreenPos " + Text(Cursor::ScreenPos()));
		// (120 - 100) / 0.5 = 40 and 80 / 0.5 = 160.
		Check(Cursor::PosF() == Vec2(40, 160), "through the letterbox: PosF " + Text(Cursor::PosF()));

		// Window 0 makes the coordinates relative to the screen, as the expected ScreenPos shows.
		d.x.warpPointer(0, 3, 4);
		Check(UpdateUntil([] { return Cursor::ScreenPos() == Point(3, 4); }, 2000ms),
			"warped outside the window: " + Text(Cursor::ScreenPos()));
		// Outside the window the raw position is still relative to its origin, so it may be
		// negative.
		Check(Cursor::PosRaw() == Point(3, 4) - d.origin(), "PosRaw " + Text(Cursor::PosRaw()));

		d.x.warpPointer(d.window, 7, 9);
		Check(UpdateUntil([] { return Cursor::PosRaw() == Point(7, 9); }, 2000ms),
			"warped back into the window: " + Text(Cursor::PosRaw()));

		// Ordinary moves must still be followed after warps, so that neither way of tracking the
		// pointer blocks the other.
		d.pointerTo(Point{ 250, 150 });
		Check(UpdateUntil([] { return Cursor::PosRaw() == Point(250, 150); }), "moved after the warps to " +
			Text(Cursor::PosRaw()));
	}

	void CursorStyles()
	{
		Desktop d;
		// The number of the style the main thread has set, which can lag behind the frame that
		// asked for it; hence a wait after each update.
		const auto applied = [] { return TheCursor().appliedByMainThread(); };
		Check(WaitFor([&] { return applied() == 0; }), "the arrow at first");
		Cursor::RequestStyle(CursorStyle::Hidden);
		System::Update();
		// Waits without a further frame: the one update above must be enough to bring the request
		// to the main thread.
		Check(WaitFor([&] { return applied() == static_cast<int32>(CursorStyle::Hidden); }),
			"hidden in the requested frame");
		// A requested style holds for one frame. Without a new request the next update returns to
		// the default.
		System::Update();
		Check(WaitFor([&] { return applied() == 0; }), "the default again in the next frame");

		const Image image{ 8, 8, Color{ 0, 255, 0, 255 } };
		Check(Cursor::RegisterCustomCursorStyle(U"green", image, Point{ 4, 4 }), "a custom cursor");
		// Refused although the hotspot differs: the name alone decides, and the first registration
		// stays.
		Check(!Cursor::RegisterCustomCursorStyle(U"green", image, Point{ 0, 0 }), "the same name again");
		Cursor::RequestStyle(U"green");
		System::Update();
		// 11 is the number this first custom cursor reports; it changes if the numbering of the
		// styles before it does.
		Check(WaitFor([&] { return applied() == 11; }), fmt::format("the custom cursor shows: {}", applied()));
		Cursor::RequestStyle(CursorStyle::Hand);
		System::Update();
		Check(WaitFor([&] { return applied() == static_cast<int32>(CursorStyle::Hand); }), "the hand");

		// XTest's absolute moves pass any confinement, so the check is on the rectangle SDL was given.
		const auto mouseRect = [] {
			// Stays "none" when SDL returns null, which means that no rectangle is set.
			std::string text = "none";
			// The lambda writes to a local by reference, so this relies on the call having
			// finished on the main thread before it returns.
			detail::RunInputCallOnMainThread([&text] {
				SDL_Window* window = static_cast<SDL_Window*>(VELKOR_ENGINE(Window)->getHandle());
				if (const SDL_Rect* rect = SDL_GetWindowMouseRect(window))
				{
					text = fmt::format("({}, {}, {}, {})", rect->x, rect->y, rect->w, rect->h);
				}
			});
			return text;
		};
		Cursor::ClipToWindow(true);
		Check(Cursor::IsClippedToWindow(), "clipped");
		const Point size = Window::GetState().frameBufferSize;
		Check(mouseRect() == fmt::format("(0, 0, {}, {})", size.x, size.y),
			"confined to the client area: " + mouseRect());
		Check(Window::ResizeActual(640, 480), "resized");
		// Frames are needed here: the rectangle has to be set again once the new size is known.
		Check(UpdateUntil([&] { return mouseRect() == "(0, 0, 640, 480)"; }),
			"the confinement follows a resize: " + mouseRect());
		Cursor::ClipToWindow(false);
		Check(!Cursor::IsClippedToWindow(), "released");
		Check(mouseRect() == "none", "no confinement: " + mouseRect());
	}

	void CursorHistory()
	{
		// Declared before the desktop and handed over first, so the moves made below are stamped
		// with a time that stands still.
		HandClock clock;
		TheCursor().setClock(&clock);
		Desktop d;
		d.pointerTo(Point{ 10, 10 });
		d.pointerTo(Point{ 20, 20 });
		// Waits for the second move, so both are recorded before the frame that drops old records.
		Check(WaitFor([] { return TheCursor().getHistory().back().client == Point(20, 20); }), "moves recorded");
		System::Update();
		Check(TheCursor().getHistory().size() >= 2, "recent moves stay");
		// One microsecond more than a second, so every record so far is now too old to keep.
		clock.us += 1000001;
		System::Update();
		// The newest record stays whatever its age, so the history still knows where the pointer
		// is.
		Check(TheCursor().getHistory().size() == 1,
			fmt::format("one record after a second: {}", TheCursor().getHistory().size()));
		Check(TheCursor().getHistory().back().client == Point(20, 20), "the last move");
		// The clock is a local and the cursor lives on, so the pointer has to be taken back before
		// the scenario ends.
		TheCursor().setClock(nullptr);
	}

	// ---- controllers through the main thread

	void Controllers()
	{
		Desktop d;
		SDL_Joystick* joystick = nullptr;
		// Device calls are run on the main thread, which also polls the joysticks. The pointer is
		// filled in by reference before the call returns.
		detail::RunInputCallOnMainThread([&joystick] {
			SDL_VirtualJoystickDesc desc{};
			desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
			desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
			desc.naxes = SDL_CONTROLLER_AXIS_MAX;
			desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
			desc.name = "Virtual Pad";
			const int index = SDL_JoystickAttachVirtualEx(&desc);
			// Attaching gives a device index, negative on failure. The failure is passed on as
			// null and reported by the check below.
			joystick = (index >= 0) ? SDL_JoystickOpen(index) : nullptr;
			if (joystick)
			{
				// The lowest raw value is a released trigger. 0 is the middle of the range and
				// would read as half pulled.
				SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
				SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
			}
		});
		Check(joystick != nullptr, "virtual pad attached");
		// One device must show up in both interfaces, so the wait needs both in the same frame.
		Check(UpdateUntil([] { return XInput(0).isConnected() && Gamepad::GetState(0).isConnected(); }),
			"both see the pad");
		detail::RunInputCallOnMainThread(
			[joystick] { SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED); });
		Check(UpdateUntil([] { return XInput(0).buttonA.pressed() && VELKOR_ENGINE(Gamepad)->pressed(0, 0); }),
			"A through both");
		// The pad declares six axes, but its Gamepad record has five.
		Check(Gamepad::GetState(0).axes.size() == 5, "five axes");
		detail::RunInputCallOnMainThread([joystick] {
			// Read before the close, after which the joystick pointer is no longer valid.
			const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
			SDL_JoystickClose(joystick);
			for (int i = 0; i < SDL_NumJoysticks(); ++i)
			{
				// Detaching takes a device index, which can shift as devices come and go, so the
				// device is found again by its instance id.
				if (SDL_JoystickGetDeviceInstanceID(i) == id)
				{
					SDL_JoystickDetachVirtual(i);
				}
			}
		});
		Check(UpdateUntil([] { return !XInput(0).isConnected() && !Gamepad::GetState(0).isConnected(); }),
			"both see it go");
	}

	// ---- text input

	/// The raw input of every frame until `condition` holds on all of it.
	[[nodiscard]] std::u32string TypedUntil(const std::function<bool(const std::u32string&)>& condition)
	{
		std::u32string typed;
		static_cast<void>(UpdateUntil([&] {
			// The raw input lasts one frame, so it is gathered frame by frame; text that arrives
			// spread over several frames still ends up whole and in order.
			typed += TextInput::GetRawInput().str();
			return condition(typed);
		}));
		// Returned after a time-out too, so the caller's check can show what did arrive.
		return typed;
	}

	[[nodiscard]] std::string Escaped(const std::u32string& text)
	{
		std::string out;
		for (const char32 ch : text)
		{
			// Control characters are written as hex in angle brackets, a backspace as <08> and a
			// delete as <7F>, to keep failure messages readable.
			out += ((ch < 32) || (ch == 127)) ? fmt::format("<{:02X}>", static_cast<uint32>(ch))
											  : TextCodec::EncodeUTF8(StringView{ &ch, 1 });
		}
		return out;
	}

	void TextTyped()
	{
		// The scenario types Escape, which would end the run with the default triggers.
		System::SetTerminationTriggers(UserAction::CloseButtonClicked);
		Desktop d;
		String text;
		std::size_t cursor = 0;
		std::u32string typed;
		const auto type = [&](const unsigned long keysym, const std::u32string& expected) {
			d.x.key(keysym, true);
			d.x.key(keysym, false);
			// Stops in the frame the character arrives, so the caller can still apply the same raw
			// input with UpdateText.
			const std::u32string got = TypedUntil([&](const std::u32string& t) { return !t.empty(); });
			Check(got == expected, fmt::format("key {:#x} typed {}", keysym, Escaped(got)));
			typed += got;
		};
		type(XK_1, U"1");
		cursor = TextInput::UpdateText(text, cursor);
		type(XK_2, U"2");
		cursor = TextInput::UpdateText(text, cursor);
		type(XK_BackSpace, U"\b");
		cursor = TextInput::UpdateText(text, cursor);
		type(XK_Tab, U"\t");
		// Tab is not allowed in this mode, so it is dropped and both text and cursor stay as they
		// were.
		cursor = TextInput::UpdateText(text, cursor, TextInputMode::AllowEnterBackSpace);
		type(XK_Return, U"\r");
		cursor = TextInput::UpdateText(text, cursor);
		type(XK_Escape, U"\x1B");
		// Delete types nothing through SDL: its character is the text input's own, in the frame it goes down.
		type(XK_Delete, U"\x7F");
		// The text goes "1", "12", "1" after the backspace, unchanged by the tab, then "1" and a
		// line feed, with the cursor at 2. Escape and Delete were checked only as raw input and
		// never applied.
		Check(text == String{ U"1\n" } && cursor == 2, fmt::format("text {} cursor {}", Escaped(text.str()), cursor));

		// With Alt held a control key types nothing; the next plain key still does.
		d.x.chord({ XK_Alt_L, XK_BackSpace });
		// A backspace from the chord would show up in front of the a and fail the comparison.
		type(XK_a, U"a");
		Check(TextInput::GetEditingText().isEmpty(), "no composition without an input method");
	}

	void TextPushed()
	{
		System::SetTerminationTriggers(UserAction::CloseButtonClicked);
		// Without this hint SDL does not send compositions too long for the event's own buffer as
		// extended events.
		Check(SDL_GetHintBoolean(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, SDL_FALSE), "long compositions asked for");
		System::Update();
		const auto text = [](const char* utf8) {
			SDL_Event event{};
			event.type = SDL_TEXTINPUT;
			SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
			Push(event);
		};
		const auto key = [](const SDL_Keycode sym, const SDL_Scancode scancode) {
			SDL_Event event{};
			event.type = SDL_KEYDOWN;
			event.key.state = SDL_PRESSED;
			event.key.keysym.sym = sym;
			event.key.keysym.scancode = scancode;
			Push(event);
			// The same event is reused for the release, which works because the queue already
			// holds a copy of the press.
			event.type = SDL_KEYUP;
			event.key.state = SDL_RELEASED;
			Push(event);
		};
		text("a");
		key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
		text("b\xFF");
		key(SDLK_TAB, SDL_SCANCODE_TAB);
		key(SDLK_RETURN, SDL_SCANCODE_RETURN);
		text("\xE6\xA9\x9F");
		// Seven code points are expected: a, backspace, b, one replacement for the invalid byte,
		// tab, return and the three-byte character at the end.
		const std::u32string typed = TypedUntil([](const std::u32string& t) { return t.size() >= 7; });
		Check(typed == U"a\bb\uFFFD\t\r機", fmt::format("typed {}", Escaped(typed)));

		// A composition longer than an event holds, on the heap as SDL sends it.
		std::string long_;
		for (int i = 0; i < 1000; ++i)
		{
			long_ += "か";
		}
		SDL_Event edit{};
		edit.type = SDL_TEXTEDITING_EXT;
		// The receiver frees this text, so it has to come from SDL's allocator and must not be
		// freed here.
		edit.editExt.text = SDL_strdup(long_.c_str());
		edit.editExt.start = 3;
		edit.editExt.length = 2;
		Push(edit);
		Check(UpdateUntil([] { return !TextInput::GetEditingText().isEmpty(); }), "composition arrived");
		const String editing = TextInput::GetEditingText();
		Check(editing.size() == 1000 && TextCodec::EncodeUTF8(editing) == long_,
			fmt::format("composition of {} code points", editing.size()));
		Check(TextInput::GetEditingCursor() == std::pair<int32, int32>{ 3, 2 }, "composition cursor");

		// Keys during the composition are the input method's.
		key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
		// Zeroed, so its text is empty, which is what ends a composition.
		SDL_Event end{};
		end.type = SDL_TEXTEDITING;
		Push(end);
		text("z");
		// The backspace pushed during the composition must leave no trace, so the first raw input
		// seen has to be exactly the z.
		const std::u32string after = TypedUntil([](const std::u32string& t) { return !t.empty(); });
		Check(after == U"z", fmt::format("after the composition {}", Escaped(after)));
		Check(TextInput::GetEditingText().isEmpty(), "composition ended");
	}

	// The names are the values VELKOR_TEST_SCENARIO may take; a new scenario can be started only
	// once it is listed here.
	const test::child::Scenarios Scenarios = {
		{ "key-held", KeyHeld },
		{ "key-tap", KeyTap },
		{ "escape-default", EscapeDefault },
		{ "escape-close-only", EscapeCloseOnly },
		{ "click", Click },
		{ "focus-away", FocusAway },
		{ "history", History },
		{ "wheel", Wheel },
		{ "touch", Touch },
		{ "cursor-positions", CursorPositions },
		{ "cursor-warp", CursorWarp },
		{ "cursor-styles", CursorStyles },
		{ "cursor-history", CursorHistory },
		{ "controllers", Controllers },
		{ "text-typed", TextTyped },
		{ "text-pushed", TextPushed },
	};
}

// Runs beside the main thread, which goes on handling events between frames. The waits without a
// frame depend on that.
void Main()
{
	test::child::PlayScenario(Scenarios);
}
