// Draws one group of the shared pixel scenes through the engine's own entry, on the back end it was built for, and
// writes each scene's capture as "<scene>.png" into VELKOR_SCENE_OUT; "FAIL: ..." lines mark failed checks,
// "CHILD DONE" the end. The comparison tests run it once per back end and compare the files.
#include <cstdlib>
#include <string>
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/image/IVelkorScreenCapture.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/text/TextCodec.hpp"
#include "render/PixelScenes.hpp"
#include "xvfb/ChildReport.hpp"
#include "xvfb/XClient.hpp"
#include <unistd.h>
#include <array>
#include <optional>

using namespace vlk;
using test::child::Check;
using test::child::Out;

void Main()
{
	const char* out = std::getenv("VELKOR_SCENE_OUT");
	const std::string group = test::child::Scenario();
	const std::vector<test::PixelScene> scenes = test::PixelScenesOf(group);
	Check((out != nullptr), "VELKOR_SCENE_OUT is set");
	Check(!scenes.empty(), "the group " + group + " has scenes");
	VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
	IVelkorScreenCapture* capture = engine->get<IVelkorScreenCapture>();
	if (const IVelkorRenderer* renderer = engine->get<IVelkorRenderer>())
	{
		Out("renderer {}", renderer->getName().toUTF8());
	}
	if (!out || !capture)
	{
		Out("CHILD DONE failures {}", test::child::g_failures);
		return;
	}
	// A few frames first, so that the start-up's own frames are behind.
	for (int frame = 0; frame < 3; ++frame)
	{
		System::Update();
	}
	for (const test::PixelScene& scene : scenes)
	{
		scene.draw();
		capture->requestScreenCapture(U"");
		bool captured = false;
		for (int frame = 0; (frame < 10) && !captured; ++frame)
		{
			Check(System::Update(), "System::Update goes on");
			captured = capture->hasNewFrame();
			if (!captured)
			{
				scene.draw();
			}
		}
		Check(captured, scene.name + " was captured");
		if (captured)
		{
			const std::string path = std::string{ out } + "/" + scene.name + ".png";
			Check(capture->receiveScreenCapture().save(TextCodec::DecodeUTF8(path)), "saved " + path);
		}
		if (scene.window)
		{
			// A few more frames, so that the window has its size and shows the scene, then its pixels.
			for (int frame = 0; frame < 4; ++frame)
			{
				scene.draw();
				Check(System::Update(), "System::Update goes on");
			}
			test::XClient x;
			const auto windows = x.windowsOfProcess(::getpid());
			Check(windows.size() == 1, "one X window");
			x.sync();
			const auto shot = (windows.empty() ? std::nullopt : x.capture(windows.front()));
			Check(shot.has_value(), scene.name + ": the window's pixels");
			if (shot)
			{
				Image image{ shot->width, shot->height };
				for (int32 y = 0; y < shot->height; ++y)
				{
					for (int32 x = 0; x < shot->width; ++x)
					{
						const std::array<int, 3> c = shot->at(x, y);
						image[Point{ x, y }] = Color{ uint8(c[0]), uint8(c[1]), uint8(c[2]) };
					}
				}
				const std::string path = std::string{ out } + "/" + scene.name + ".window.png";
				Check(image.save(TextCodec::DecodeUTF8(path)), "saved " + path);
			}
		}
	}
	Out("CHILD DONE failures {}", test::child::g_failures);
}
