// An engine program's soak run, shared by the back ends' program children: frames as fast as they go while the X
// server sends the window keys and pointer motion, which the main thread pumps while the engine thread draws.
#pragma once
#include <chrono>
#include <cstdlib>
#include <fmt/format.h>
#include <unistd.h>
#include "engine/core/engine/System.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/window/Window.hpp"
#include "xvfb/ChildReport.hpp"
#include "xvfb/XClient.hpp"
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vlk::test
{
	/// A few moving shapes for a 200 × 150 window.
	inline void DrawSoakScene(const int frame)
	{
		const double x = (frame % 160);
		RectF{ x, 50, 40, 30 }.draw(ColorF{ 1.0, 0.5, 0.0 });
		Circle{ 100, 75, double(10 + (frame % 30)) }.draw(ColorF{ 0.2, 0.6, 1.0, 0.8 });
		Line{ 0, 0, 200, double(frame % 150) }.draw(ColorF{ 1.0 });
	}

	/// VELKOR_TEST_FRAMES frames (5,000 by default) in a small window without vertical sync.
	inline void RunSoak(IVelkorRenderer* renderer)
	{
		using child::Check;
		using child::Out;
		if (!renderer)
		{
			Check(false, "a renderer");
			return;
		}
		renderer->SetVSyncEnabled(false);
		// A small window keeps five thousand frames of a software rasteriser within seconds.
		Check(Window::Resize(200, 150), "Window::Resize");

		XClient x;
		const auto windows = x.windowsOfProcess(::getpid());
		Check(windows.size() == 1, fmt::format("one X window, found {}", windows.size()));
		System::Update();
		if (!windows.empty())
		{
			x.focus(windows.front());
		}
		Display* display = static_cast<Display*>(x.display());

		const char* framesValue = std::getenv("VELKOR_TEST_FRAMES");
		const int Frames = (framesValue ? std::atoi(framesValue) : 5000);
		const auto start = std::chrono::steady_clock::now();
		int framesWithKeyDown = 0;
		int framesRun = 0;
		for (int frame = 0; frame < Frames; ++frame)
		{
			if ((frame % 10) == 0)
			{
				x.key(XK_a, true);
			}
			else if ((frame % 10) == 5)
			{
				x.key(XK_a, false);
			}
			if ((frame % 3) == 0)
			{
				XTestFakeMotionEvent(display, -1, 500 + (frame % 300), 250 + (frame % 200), CurrentTime);
				XFlush(display);
			}
			DrawSoakScene(frame);
			if (!System::Update())
			{
				break;
			}
			++framesRun;
			framesWithKeyDown += (KeyA.pressed() ? 1 : 0);
		}
		x.key(XK_a, false);
		Out("frames {} with A held {} in {} ms", framesRun, framesWithKeyDown,
			std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
		Check(framesRun == Frames, "every frame ran");
		Check(framesWithKeyDown > 0, "the injected keys reached the engine");
	}
}
