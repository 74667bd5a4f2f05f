// An engine program on the Direct3D 11 components, run by the D3D11Program tests as a child process under their X
// server: the window on the main thread, the device's first stage and every frame on the engine thread, the second
// stage on the start-up task, through the engine's own entry. It plays the scenario named by VELKOR_TEST_SCENARIO;
// "FAIL: ..." lines mark failed checks, "CHILD DONE" the end.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/image/IVelkorScreenCapture.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/d3d11layer/LayerDiagnostics.hpp"
#include "engine/text/TextCodec.hpp"
#include "xvfb/ChildReport.hpp"
#include "xvfb/XClient.hpp"
#include "render/ProgramSoak.hpp"
#include "render/WindowDestroyedRun.hpp"
#include <unistd.h>

using namespace vlk;

namespace
{
	using test::child::Check;
	using test::child::Out;

	// Before the engine starts: the scenario that makes the swap chain fail.
	const bool g_failSwapChain = [] {
		if (test::child::Scenario() == "fail-swap-chain")
		{
			d3d11layer::Diagnostics().failSwapChain = true;
		}
		return true;
	}();

	[[nodiscard]] IVelkorRenderer* Renderer()
	{
		VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
		return (engine ? engine->get<IVelkorRenderer>() : nullptr);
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
		Scene::SetBackground(ColorF{ 0.0, 0.5, 1.0 });
		for (int frame = 0; frame < 10; ++frame)
		{
			Check(System::Update(), "System::Update goes on");
		}
		// The window, read back from the X server, shows the background.
		test::XClient x;
		const auto windows = x.windowsOfProcess(::getpid());
		Check(windows.size() == 1, fmt::format("one X window, found {}", windows.size()));
		if (!windows.empty())
		{
			x.sync();
			const auto shot = x.capture(windows.front());
			Check(shot.has_value(), "the window's pixels");
			if (shot)
			{
				const std::array<int, 3> centre = shot->at(shot->width / 2, shot->height / 2);
				Check(centre == (std::array<int, 3>{ 0, 128, 255 }),
					fmt::format("the window shows the background, found {} {} {}", centre[0], centre[1], centre[2]));
			}
		}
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
		Scene::SetBackground(ColorF{ 1.0, 0.25, 0.0, 0.5 });
		bool pressed = false;
		bool captured = false;
		for (int frame = 0; (frame < 600) && (!captured); ++frame)
		{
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
		Check(std::all_of(image.begin(), image.end(),
				  [](const Color& c) {
					  return c == Color{ 255, 64, 0, 255 };
				  }),
			"the capture is the background with opaque alpha");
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
	else if (scenario == "capture-key")
	{
		CaptureKey();
	}
	else if (test::WindowDestruction how; test::WindowDestructionOf(scenario, how))
	{
		test::RunWindowDestroyed(how);
	}
	else if (scenario == "soak")
	{
		VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
		test::RunSoak(engine ? engine->get<IVelkorRenderer>() : nullptr);
	}
	else
	{
		Out("FAIL: unknown scenario {}", scenario);
		return;
	}
	Out("CHILD DONE failures {}", test::child::g_failures);
}
