// An engine program with the real window that the window-manager tests start under their X server. It prints
// "FAIL: ..." for each failed check and "CHILD DONE failures N" at the end of Main.
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>
#include <fmt/format.h>
#include <SDL.h>
#include "app/core/WindowManager.hpp"
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/window/IVelkorWindow.hpp"
#include "engine/window/Window.hpp"
#include "xvfb/ChildReport.hpp"
#include "xvfb/XClient.hpp"

using namespace std::chrono_literals;
using Tarnwick::WindowManager;
using Tarnwick::WindowSize;
using Tarnwick::WindowSizeChanger;
using vlk::test::child::Check;
using vlk::test::child::Out;

namespace
{
	// Manager steps take this fixed time however long a real frame lasts, so the frame numbers
	// checked below are exact.
	constexpr double Frame = 1.0 / 60.0;

	/// Engine frames (not manager steps) until `condition` holds; generous, since the machine may be busy.
	bool UpdateUntil(const std::function<bool()>& condition, const std::chrono::milliseconds limit = 5000ms)
	{
		const auto deadline = std::chrono::steady_clock::now() + limit;
		while (std::chrono::steady_clock::now() < deadline)
		{
			// Tested before the first engine frame, so a condition that already holds returns at
			// once.
			if (condition())
			{
				return true;
			}
			vlk::System::Update();
			vlk::System::Sleep(2);
		}
		// One last look, since the final `Update` may have brought the change after the loop's own
		// test.
		return condition();
	}

	// Asks the X server, not the engine, for this process's first window. The result is empty
	// while there is none.
	std::optional<vlk::test::XWindowGeometry> Geometry(vlk::test::XClient& x)
	{
		const auto windows = x.windowsOfProcess(::getpid());
		return windows.empty() ? std::nullopt : x.geometry(windows.front());
	}

	// Waits up to the default 5 s. A window that has no geometry yet counts as the wrong size, not
	// as an error.
	bool XSizeIs(vlk::test::XClient& x, const int width, const int height)
	{
		return UpdateUntil([&] {
			const auto g = Geometry(x);
			return g && g->width == width && g->height == height;
		});
	}

	// Puts the event in SDL's queue as if the window had sent it. The engine notices it in a later
	// `System::Update`, so callers must wait for the state to change.
	void PushWindowEvent(const vlk::uint8 kind)
	{
		SDL_Event event{};
		event.type = SDL_WINDOWEVENT;
		event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(VELKOR_ENGINE(Window)->getHandle()));
		event.window.event = kind;
		SDL_PushEvent(&event);
	}

	void SizeChange()
	{
		vlk::test::XClient x;
		vlk::System::Update();
		WindowManager manager;
		std::vector<vlk::Rect> sizes;
		manager.onClientSizeChanged = [&](const vlk::Rect& r) { sizes.push_back(r); };
		// The red here is not 0, so the red of 0 checked in frame 1 shows that the size change has
		// set its own colour.
		vlk::Scene::SetBackground(vlk::ColorF{ 0.2, 0.4, 0.6, 1.0 });

		manager.sizeChanger.Request(WindowSize::Size1280x720);
		for (int frame = 1; frame <= 25; ++frame)
		{
			manager.Update(Frame);
			const vlk::ColorF bg = vlk::Scene::GetBackground();
			if (frame == 1)
			{
				// The alpha values fit 4p³ with p = timer / 0.1: frame 1 has p = 1/6 and gives
				// 4/216 = 0.0185185, and frame 3 has p = 0.5 and gives 0.5.
				Check(std::abs(bg.a - 0.0185185) < 1e-4 && bg.r == 0.0, fmt::format("frame 1 alpha {}", bg.a));
			}
			if (frame == 3)
			{
				Check(std::abs(bg.a - 0.5) < 1e-6, fmt::format("frame 3 alpha {}", bg.a));
			}
			if (frame == 6)
			{
				Check(manager.sizeChanger.state == 1, "still darkening in frame 6");
			}
			if (frame == 7)
			{
				Check(manager.sizeChanger.state == 2, "size applied in frame 7");
				// The wait runs engine frames but no manager steps, so the change's timer stands
				// still however long the X server takes.
				Check(XSizeIs(x, 1280, 720), "X geometry 1280x720 after frame 7");
			}
			if (frame == 24)
			{
				Check(manager.sizeChanger.state == 2, "not yet restored in frame 24");
			}
			vlk::System::Update();
		}
		const vlk::ColorF bg = vlk::Scene::GetBackground();
		Check(manager.sizeChanger.state == 0 && bg.r == 0.0 && bg.g == 0.0 && bg.b == 0.0 && bg.a == 1.0,
			"(0, 0, 0, 1) restored in frame 25");
		// The last report is compared, which allows for other sizes reported on the way.
		Check(!sizes.empty() && sizes.back() == vlk::Rect{ 0, 0, 1280, 720 }, "the new client size is reported");

		// The same request again does nothing; a new one while the size is applied starts over.
		manager.sizeChanger.Request(WindowSize::Size1280x720);
		Check(manager.sizeChanger.state == 0, "the same size again does nothing");
		manager.sizeChanger.Request(WindowSize::Size800x600);
		manager.Update(0.1);
		manager.sizeChanger.Request(WindowSize::Size1280x720);
		Check(manager.sizeChanger.state == 1 && manager.sizeChanger.timer == 0.0, "a new request starts over");
		// The timer restarted at 0, so this one step applies the newer size.
		manager.Update(0.1);
		Check(XSizeIs(x, 1280, 720), "the newer size is applied");
	}

	void FullScreenAndBack()
	{
		vlk::test::XClient x;
		vlk::System::Update();
		WindowSizeChanger::Apply(WindowSize::FullScreen);
		// Both checks are needed: a plain 1280x720 window would have the same geometry, and only
		// the engine's flag tells the two apart.
		Check(XSizeIs(x, 1280, 720) && UpdateUntil([] { return vlk::Window::GetState().fullscreen; }),
			"full screen covers the screen");
		WindowSizeChanger::Apply(WindowSize::Size800x600);
		Check(XSizeIs(x, 800, 600) && UpdateUntil([] { return !vlk::Window::GetState().fullscreen; }),
			"800x600 returns to a window");
		WindowSizeChanger::Apply(WindowSize{ -1 });
		WindowSizeChanger::Apply(WindowSize{ 7 });
		Check(XSizeIs(x, 800, 600), "None and unknown sizes leave the window");

		WindowManager manager;
		UpdateUntil([] { return vlk::Window::GetState().virtualSize == vlk::Point{ 800, 600 }; });
		// Brings the manager's last state level with the 800x600 window before the listener is
		// set, so the one report expected below comes from the next size.
		manager.Update(Frame);
		WindowSizeChanger::Apply(WindowSize::Size1280x720);
		UpdateUntil([] { return vlk::Window::GetState().virtualSize == vlk::Point{ 1280, 720 }; });
		std::vector<vlk::Rect> sizes;
		manager.onClientSizeChanged = [&](const vlk::Rect& r) { sizes.push_back(r); };
		manager.Update(Frame);
		Check(sizes == std::vector<vlk::Rect>{ { 0, 0, 1280, 720 } }, "the first Update reports (0, 0, 1280, 720)");
	}

	void MinimizeAndRestore()
	{
		vlk::System::Update();
		WindowManager manager;
		std::vector<bool> flags;
		manager.onMinimizedChanged = [&](bool m) { flags.push_back(m); };
		// The manager looks at the window state first, then the engine runs a frame. Two steps
		// follow each event, so a flag reported twice would show up in the list.
		auto step = [&] {
			manager.Update(Frame);
			vlk::System::Update();
		};
		PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
		UpdateUntil([] { return vlk::Window::GetState().minimized; });
		step();
		step();
		PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
		UpdateUntil([] { return !vlk::Window::GetState().minimized; });
		step();
		step();
		Check(flags == std::vector<bool>{ true, false }, fmt::format("minimised flags reported {}", flags.size()));
	}
}

void Main()
{
	const std::string scenario = vlk::test::child::Scenario();
	if (scenario == "size-change")
	{
		SizeChange();
	}
	else if (scenario == "fullscreen")
	{
		FullScreenAndBack();
	}
	else if (scenario == "minimize")
	{
		MinimizeAndRestore();
	}
	else
	{
		// Returns without the closing line, so the parent test, which looks for "CHILD DONE
		// failures 0", fails on a mistyped scenario as well.
		Out("FAIL: unknown scenario {}", scenario);
		return;
	}
	Out("CHILD DONE failures {}", vlk::test::child::g_failures);
}
