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
#include "render/ProgramSoak.hpp"
#include "render/WindowDestroyedRun.hpp"
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

using namespace vlk;

namespace
{
	using test::child::Check;
	using test::child::Out;

	// Gives null when no engine is running, so that a caller can report the missing renderer
	// instead of crashing on it.
	[[nodiscard]] IVelkorRenderer* Renderer()
	{
		VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
		return (engine ? engine->get<IVelkorRenderer>() : nullptr);
	}

	void DrawScene(const int frame)
	{
		test::DrawSoakScene(frame);
	}

	void Startup()
	{
		IVelkorRenderer* renderer = Renderer();
		Check(renderer != nullptr, "a renderer");
		// The check only records the failure; without this return the next line would use a null
		// renderer.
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

	void Soak()
	{
		test::RunSoak(Renderer());
	}

	// F12 through the X server, as a user presses it; the saved file must hold the renderer's captured frame.
	void CaptureKey()
	{
		IVelkorScreenCapture* capture = detail::g_engine.load(std::memory_order_acquire)->get<IVelkorScreenCapture>();
		test::XClient x;
		// Looks windows up by this process's own id, so windows of other clients on the same X
		// server do not count.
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
		// Ends at the first capture, or after 600 frames when none comes, so a lost key press
		// fails the check below instead of hanging the child.
		for (int frame = 0; (frame < 600) && (!captured); ++frame)
		{
			// The shapes are drawn anew in each pass, because each Update ends a frame and any of
			// them may be the one captured.
			RectF{ 100, 50, 200, 100 }.draw(ColorF{ 1.0, 0.0, 0.0 });
			Circle{ 400, 300, 60 }.draw(ColorF{ 0.0, 0.5, 1.0, 0.3 });
			if ((!pressed) && (frame == 5))
			{
				// Blocks until xdotool has exited; zero means it succeeded. Frame 5 comes once, so
				// a failed press is not repeated.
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
		// Iterating over a missing folder would throw; skipping it leaves the list empty, and the
		// check below reports 0 files.
		if (std::filesystem::is_directory(folder))
		{
			for (const auto& entry : std::filesystem::directory_iterator{ folder })
			{
				files.push_back(entry.path());
			}
		}
		// Exactly one file is accepted, so the folder must hold nothing from an earlier run.
		Check(files.size() == 1, fmt::format("one screenshot file, found {}", files.size()));
		if (files.size() != 1)
		{
			return;
		}
		const Image saved{ TextCodec::DecodeUTF8(files.front().string()) };
		Check(saved.size() == image.size(), "the file has the captured size");
		// The sizes are compared first because std::equal reads as many pixels from the captured
		// image as the saved one has. The pixels must match exactly, which only a lossless file
		// format can give.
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
	else if (test::WindowDestruction how; test::WindowDestructionOf(scenario, how))
	{
		test::RunWindowDestroyed(how);
	}
	else
	{
		// Returns without the closing line, so a misspelt scenario cannot pass for a finished run.
		Out("FAIL: unknown scenario {}", scenario);
		return;
	}
	// Also reached when a scenario gave up early, so the line shows that the child ran to its end
	// and the count tells whether its checks held.
	Out("CHILD DONE failures {}", test::child::g_failures);
}
