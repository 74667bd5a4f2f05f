// The engine program the end-to-end GUI tests start under a private X server: the real window, event translator,
// clipboard and cursor, with XTest, xdotool and xclip as the user and the widgets drawn headless; the composition
// scenario draws on OpenGL and reads the window back. It plays the scenario named by VELKOR_TEST_SCENARIO and prints
// "FAIL: ..." for each failed check and "CHILD DONE failures N" at the end of Main.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <fmt/format.h>
#include <SDL.h>
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/UserAction.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/Print.hpp"
#include "engine/font/SimpleGUI.hpp"
#include "engine/font/TextBox.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/window/Window.hpp"
#include "HeadlessDrawing.hpp"
#include "input/children/XPointer.hpp"
#include "input/children/ChildDesktop.hpp"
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

	/// The scenario that reads pixels back draws with the real components.
	constexpr const char* PixelScenario = "textbox-composition";

	[[maybe_unused]] const bool g_doublesInstalled = [] {
		if (Scenario() != PixelScenario)
		{
			test::UseHeadlessDrawingComponents();
		}
		return true;
	}();

	using Desktop = test::ChildDesktop;

	/// Frames with the widget drawn until the condition holds after one.
	bool FramesUntil(const std::function<void()>& widget, const std::function<bool()>& condition,
		const std::chrono::milliseconds limit = 5000ms)
	{
		const auto deadline = std::chrono::steady_clock::now() + limit;
		while (std::chrono::steady_clock::now() < deadline)
		{
			System::Update();
			widget();
			if (condition())
			{
				return true;
			}
			System::Sleep(2);
		}
		return false;
	}

	void SliderDrag()
	{
		System::SetTerminationTriggers(UserAction::NoAction);
		Desktop d;
		double v = 2.5;
		const auto slider = [&] { SimpleGUI::Slider(U"Speed", v, 0, 10, Vec2{ 100, 100 }, 80, 200); };
		d.pointerTo(Point{ 300, 118 });
		Check(FramesUntil(slider, [] { return Cursor::Pos() == Point{ 300, 118 }; }), "the cursor at (300, 118)");
		// SDL drops a click that comes within 10 ms of the window getting the focus.
		System::Sleep(30);
		d.button(1, true);
		Check(FramesUntil(slider, [] { return MouseL.pressed(); }), "MouseL held");
		const double pressed = 10.0 * (300 - 196) / 168;
		Check(std::abs(v - pressed) < 1e-9, fmt::format("the press sets {} (v = {})", pressed, v));

		d.pointerTo(Point{ 250, 120 });
		Check(FramesUntil(slider, [] { return Cursor::Pos() == Point{ 250, 120 }; }), "dragged to (250, 120)");
		const double dragged = 10.0 * (250 - 196) / 168;
		Check(std::abs(v - dragged) < 1e-9, fmt::format("the drag sets {} (v = {})", dragged, v));

		// Below the 30-pixel strip (103 to 133) the drag stops changing the value.
		d.pointerTo(Point{ 330, 140 });
		Check(FramesUntil(slider, [] { return Cursor::Pos() == Point{ 330, 140 }; }), "out of the strip");
		Check(std::abs(v - dragged) < 1e-9, fmt::format("the value stays {} (v = {})", dragged, v));
		d.button(1, false);
		Check(FramesUntil(slider, [] { return !MouseL.pressed(); }), "MouseL released");
	}

	// ---- the text box

	constexpr Vec2 BoxPos{ 100, 100 };

	/// Runs a command of this test with DISPLAY pointing at the test's server; the frame loop waits meanwhile.
	void Shell(const std::string& command)
	{
		const int status = std::system((command + " >/dev/null 2>&1").c_str());
		Check(status == 0, fmt::format("`{}` exited with {}", command, status));
	}

	/// A text box drawn every frame, remembering what its calls reported.
	struct Box
	{
		TextEditState state;

		Optional<std::size_t> maxChars;

		bool changed = false;

		bool entered = false;

		void operator()()
		{
			changed = SimpleGUI::TextBox(state, BoxPos, 200, maxChars) || changed;
			entered = state.enterKey || entered;
		}
	};

	void TextBoxTyped()
	{
		System::SetTerminationTriggers(UserAction::NoAction);
		Desktop d;
		Box box;
		box.state.active = true;
		Shell("xdotool type --delay 40 12");
		Check(FramesUntil(std::ref(box), [&] { return box.state.text == U"12"; }),
			fmt::format("typed {:?}", box.state.text.toUTF8()));
		Shell("xdotool key BackSpace");
		Check(FramesUntil(std::ref(box), [&] { return box.state.text == U"1"; }),
			fmt::format("after BackSpace {:?}", box.state.text.toUTF8()));
		Check(box.state.active && (box.state.cursorPos == 1) && !box.entered, "still active, the caret at 1");
		Shell("xdotool key Return");
		Check(FramesUntil(std::ref(box), [&] { return box.entered; }), "enterKey");
		Check(!box.state.active, "Return leaves the box");
		Check((box.state.text == U"1") && (box.state.cursorPos == 1),
			fmt::format("Return typed nothing: {:?} at {}", box.state.text.toUTF8(), box.state.cursorPos));

		// Inactive now: further typing goes nowhere.
		Shell("xdotool type 3");
		Check(!FramesUntil(
				  std::ref(box), [&] { return box.state.text != U"1"; }, 500ms),
			"an inactive box types nothing");
	}

	void TextBoxPaste()
	{
		System::SetTerminationTriggers(UserAction::NoAction);
		Desktop d;
		// xclip serves the selection from its background half once the command returned: wait until it offers text.
		Shell("printf 'a\\tbcdefg' | xclip -selection clipboard");
		Check(test::WaitUntil(
				  [] {
					  return std::system(
								 "xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q UTF8_STRING") == 0;
				  },
				  5000ms),
			"xclip took the clipboard");
		Box box;
		box.state.active = true;
		box.maxChars = 3;
		// Control held over frames, so that V goes down while it is pressed.
		d.x.key(XK_Control_L, true);
		Check(FramesUntil(std::ref(box), [] { return KeyControl.pressed(); }), "Control held");
		box.changed = false;
		d.x.key(XK_v, true);
		Check(FramesUntil(std::ref(box), [&] { return box.changed; }), "the paste changes the text");
		d.x.key(XK_v, false);
		d.x.key(XK_Control_L, false);
		// The tab is dropped, and the six characters left are cut to three.
		Check((box.state.text == U"abc") && (box.state.cursorPos == 3),
			fmt::format("pasted {:?}, the caret at {}", box.state.text.toUTF8(), box.state.cursorPos));
		Check(FramesUntil(std::ref(box), [] { return !KeyControl.pressed(); }), "Control released");
	}

	/// Pixels of the window in the last presented frame.
	struct Capture
	{
		std::optional<test::XWindowCapture> image;

		[[nodiscard]] bool near(const int x, const int y, const int value, const int tolerance = 3) const
		{
			if (!image || (x < 0) || (y < 0) || (x >= image->width) || (y >= image->height))
			{
				return false;
			}
			const auto c = image->at(x, y);
			return std::all_of(c.begin(), c.end(), [&](const int v) { return std::abs(v - value) <= tolerance; });
		}
	};

	void TextBoxComposition()
	{
		System::SetTerminationTriggers(UserAction::NoAction);
		// A dark background, so that the overlay's white composition box shows.
		Scene::SetBackground(ColorF{ 0.2, 0.2, 0.2 });
		Desktop d;
		// The overlay draws only while it has something to print.
		Print << U"overlay";
		SDL_Event edit{};
		edit.type = SDL_TEXTEDITING_EXT;
		edit.editExt.text = SDL_strdup("きかい");
		edit.editExt.start = 0;
		edit.editExt.length = 3;
		Check(SDL_PushEvent(&edit) == 1, "SDL_PushEvent");

		Capture shot;
		const auto capture = [&] {
			shot.image = d.x.capture(d.window);
			return shot.image.has_value();
		};
		// Nobody takes the composition yet: the overlay draws it black on white at (1, 1).
		Check(
			FramesUntil([] {}, [&] { return capture() && shot.near(2, 2, 255); }), "the overlay shows the composition");

		TextEditState state{ String{ U"ab" } };
		state.cursorPos = 1;
		state.active = true;
		const Font& font = SimpleGUI::GetFont();
		double caret = BoxPos.x + 8.0;
		std::vector<double> pens;
		for (const CachedGlyph& g : font.getCachedGlyphs(U"a", false))
		{
			caret += g.metrics.xAdvance;
		}
		pens.push_back(caret);
		for (const CachedGlyph& g : font.getCachedGlyphs(U"きかい", false))
		{
			pens.push_back(pens.back() + g.metrics.xAdvance);
		}
		Check(pens.size() == 4, fmt::format("three composed glyphs, found {}", pens.size() - 1));
		if (pens.size() != 4)
		{
			return;
		}
		const double y0 = 118.0 - double(font.height() / 2) - 1.5;
		const double bottom = y0 + font.height();
		// Below the active box's 2.5-px frame, above the glyphs' ink.
		const int top = int(y0) + 4;
		const auto box = [&] { SimpleGUI::TextBox(state, BoxPos, 200); };
		Check(FramesUntil(box, [&] { return capture() && shot.near(int(caret) + 2, top, 204); }),
			"the grey composition box at the caret");
		// One more frame for the overlay, which learns a frame late that the box took the composition.
		System::Update();
		box();
		System::Update();
		Check(capture(), "captured");

		Check(!shot.near(2, 2, 255) && shot.near(2, 2, 51), "the overlay does not draw the taken composition");
		Check(shot.near(int(pens[3]) - 2, top, 204), "the grey box reaches the last composed glyph");
		Check(shot.near(int(pens[3]) + 2, top, 255), "and ends there on the box's white");
		Check(shot.near(int(caret) - 2, top, 255), "it starts at the caret");
		// The underline: 2 px at the bottom of the line box, under all three glyphs and no further. The shapes are
		// anti-aliased, so each row shows the share of it that the underline, the grey box and the white cover.
		const auto overlap = [](const double a0, const double a1, const double b0, const double b1) {
			return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
		};
		const auto underlined = [&](const int x) {
			std::string seen, expected;
			bool ok = true;
			for (int y = int(bottom) - 4; y <= int(bottom) + 1; ++y)
			{
				const double line = overlap(y, y + 1, bottom - 2.0, bottom);
				const double grey = overlap(y, y + 1, y0, bottom) - line;
				const int value = int(std::lround(28.0 * line + 204.0 * grey + 255.0 * (1.0 - line - grey)));
				ok = ok && shot.near(x, y, value, 6);
				seen += fmt::format(" {}", shot.image->at(x, y)[0]);
				expected += fmt::format(" {}", value);
			}
			Check(ok,
				fmt::format(
					"the underline at x = {}, from y = {}:{} (expected{})", x, int(bottom) - 4, seen, expected));
		};
		// Between the glyphs, clear of their ink.
		for (const double x : { pens[0] + 1.5, pens[1] + 0.5, pens[2] + 0.5, pens[3] - 1.5 })
		{
			underlined(int(x));
		}
		const auto dark = [&](const int x) { return shot.image->at(x, int(bottom) - 1)[0] < 150; };
		Check(!dark(int(pens[3]) + 2) && !dark(int(caret) - 2), "no underline outside the composition");
		Check(state.text == U"ab", "composing changes no text");
	}

	const std::map<std::string, void (*)()> Scenarios = {
		{ "slider-drag", SliderDrag },
		{ "textbox-typed", TextBoxTyped },
		{ "textbox-paste", TextBoxPaste },
		{ PixelScenario, TextBoxComposition },
	};
}

void Main()
{
	const auto scenario = Scenarios.find(Scenario());
	if (scenario == Scenarios.end())
	{
		Out("FAIL: unknown scenario {}", Scenario());
		return;
	}
	scenario->second();
	Out("CHILD DONE failures {}", test::child::g_failures);
}
