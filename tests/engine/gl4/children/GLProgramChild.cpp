// An engine program on the OpenGL components, run by the GL program tests as a child process under their X server:
// the window on the main thread, the context and every draw on the engine thread, through the engine's own entry.
// It plays the scenario named by VELKOR_TEST_SCENARIO; "FAIL: ..." lines mark failed checks, "CHILD DONE" the end.
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <vector>
#include <cstdlib>
#include <string>
#include <fmt/format.h>
#include "xvfb/ChildReport.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/image/IVelkorScreenCapture.hpp"
#include "engine/image/Image.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/Window.hpp"
#include "xvfb/XClient.hpp"
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

using namespace vlk;

namespace
{
	using test::child::Check;
	using test::child::Out;

	[[nodiscard]] IVelkorRenderer* Renderer()
	{
		VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
		return (engine ? engine->get<IVelkorRenderer>() : nullptr);
	}

	void DrawScene(const int frame)
	{
		const double x = (frame % 160);
		RectF{ x, 50, 40, 30 }.draw(ColorF{ 1.0, 0.5, 0.0 });
		Circle{ 100, 75, double(10 + (frame % 30)) }.draw(ColorF{ 0.2, 0.6, 1.0, 0.8 });
		Line{ 0, 0, 200, double(frame % 150) }.draw(ColorF{ 1.0 });
	}

	void Startup()
	{
		IVelkorRenderer* renderer = Renderer();
		Check(renderer != nullptr, "a renderer");
		if (!renderer)
		{
			return;
		}
		Out("renderer {} kind {}", renderer->getName().toUTF8(), System::GetRendererType());
		for (int frame = 0; frame < 10; ++frame)
		{
			DrawScene(frame);
			Check(System::Update(), "System::Update goes on");
		}
	}

	// Frames as fast as they go while the X server sends the window keys and pointer motion, which the main
	// thread pumps while the engine thread draws.
	void Soak()
	{
		IVelkorRenderer* renderer = Renderer();
		if (!renderer)
		{
			Check(false, "a renderer");
			return;
		}
		renderer->SetVSyncEnabled(false);
		// A small window keeps five thousand frames of a software rasteriser within seconds.
		Check(Window::Resize(200, 150), "Window::Resize");

		test::XClient x;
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
			DrawScene(frame);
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

	// F12 through the X server, as a user presses it; the saved file must hold the renderer's captured frame.
	void CaptureKey()
	{
		IVelkorScreenCapture* capture = detail::g_engine.load(std::memory_order_acquire)->get<IVelkorScreenCapture>();
		test::XClient x;
		const auto windows = x.windowsOfProcess(::getpid());
		Check(windows.size() == 1, fmt::format("one X window, found {}", windows.size()));
		System::Update();
		if (!windows.empty())
		{
			x.focus(windows.front());
		}
		x.sync();

		bool pressed = false;
		bool captured = false;
		for (int frame = 0; (frame < 600) && (!captured); ++frame)
		{
			RectF{ 100, 50, 200, 100 }.draw(ColorF{ 1.0, 0.0, 0.0 });
			Circle{ 400, 300, 60 }.draw(ColorF{ 0.0, 0.5, 1.0, 0.3 });
			if ((!pressed) && (frame == 5))
			{
				pressed = (std::system("xdotool key F12") == 0);
				Check(pressed, "xdotool key F12");
			}
			System::Update();
			captured = capture->hasNewFrame();
		}
		Check(captured, "F12 gave a capture");
		if (!captured)
		{
			return;
		}

		const Image& image = capture->receiveScreenCapture();
		Check(image.size() == Point(800, 600), fmt::format("captured {}x{}", image.width(), image.height()));
		const std::filesystem::path folder{ capture->getScreenshotDirectory().toUTF8() };
		std::vector<std::filesystem::path> files;
		if (std::filesystem::is_directory(folder))
		{
			for (const auto& entry : std::filesystem::directory_iterator{ folder })
			{
				files.push_back(entry.path());
			}
		}
		Check(files.size() == 1, fmt::format("one screenshot file, found {}", files.size()));
		if (files.size() != 1)
		{
			return;
		}
		const Image saved{ TextCodec::DecodeUTF8(files.front().string()) };
		Check(saved.size() == image.size(), "the file has the captured size");
		Check((saved.size() == image.size()) && std::equal(saved.begin(), saved.end(), image.begin()),
			"the file decodes to the captured image");
		Out("screenshot {}", files.front().string());
	}
}

void Main()
{
	const std::string scenario = test::child::Scenario();
	if (scenario == "startup")
	{
		Startup();
	}
	else if (scenario == "soak")
	{
		Soak();
	}
	else if (scenario == "capture-key")
	{
		CaptureKey();
	}
	else
	{
		Out("FAIL: unknown scenario {}", scenario);
		return;
	}
	Out("CHILD DONE failures {}", test::child::g_failures);
}
