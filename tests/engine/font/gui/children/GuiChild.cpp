// The engine program the end-to-end GUI tests start under a private X server: the real window, event translator
// and cursor, with XTest as the user and the widgets drawn headless. It plays the scenario named by
// VELKOR_TEST_SCENARIO and prints "FAIL: ..." for each failed check and "CHILD DONE failures N" at the end of Main.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <fmt/format.h>
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/UserAction.hpp"
#include "engine/font/SimpleGUI.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/window/Window.hpp"
#include "HeadlessDrawing.hpp"
#include "input/children/XPointer.hpp"
#include "xvfb/ChildReport.hpp"
#include "xvfb/XClient.hpp"

using namespace vlk;
using namespace std::chrono_literals;

namespace
{
	using test::child::Check;
	using test::child::Out;
	using test::child::Scenario;

	[[maybe_unused]] const bool g_doublesInstalled = [] {
		test::UseHeadlessDrawingComponents();
		return true;
	}();

	/// Our window, shown and focused, and the X connection of the test.
	struct Desktop
	{
		test::XClient x;

		test::XWindowId window = 0;

		Desktop()
		{
			System::Update();
			const auto windows = x.windowsOfProcess(::getpid());
			Check(windows.size() == 1, fmt::format("one X window, found {}", windows.size()));
			window = windows.empty() ? 0 : windows.front();
			Check(test::WaitUntil(
					  [&] {
						  auto g = x.geometry(window);
						  return g && g->viewable;
					  },
					  5000ms),
				"viewable");
			x.focus(window);
			for (int i = 0; (i < 500) && !Window::GetState().focused; ++i)
			{
				System::Update();
				System::Sleep(2);
			}
			Check(Window::GetState().focused, "focused");
		}

		void pointerTo(const Point client)
		{
			const auto g = x.geometry(window);
			const Point origin = g ? Point{ g->x, g->y } : Point{ 0, 0 };
			test::MovePointer(x, origin.x + client.x, origin.y + client.y);
		}

		void button(const unsigned int button, const bool press) { test::PressButton(x, button, press); }
	};

	/// Frames with the widget drawn until the condition holds after one.
	bool FramesUntil(const std::function<void()>& widget, const std::function<bool()>& condition)
	{
		const auto deadline = std::chrono::steady_clock::now() + 5000ms;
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

	const std::map<std::string, void (*)()> Scenarios = {
		{ "slider-drag", SliderDrag },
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
