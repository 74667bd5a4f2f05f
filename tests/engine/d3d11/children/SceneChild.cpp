// Draws one group of the shared pixel scenes through the engine's own entry, on the back end it was built for, and
// writes each scene's capture as "<scene>.png" into VELKOR_SCENE_OUT (a scene drawn into a render texture: that
// texture, as "<scene>.f32" with its raw floats for a float target); "FAIL: ..." lines mark failed checks,
// "CHILD DONE" the end. The comparison tests run it once per back end and compare the files.
#include <cstdlib>
#include <fstream>
#include <string>
#include "engine/core/engine/Profiler.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/image/IVelkorScreenCapture.hpp"
#include "engine/image/Image.hpp"
#include "engine/core/Grid.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/render/SceneDefaults.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"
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

namespace
{
	/// Draws the scene, ends its frame and writes its target: 8-bit targets as PNG, float ones as their raw floats.
	void SaveTarget(const test::PixelScene& scene, const std::string& path)
	{
		const RenderTexture target = scene.drawTarget();
		Check(System::Update(), "System::Update goes on");
		IVelkorTexture& textures = *VELKOR_ENGINE(Texture);
		if (!scene.floatTarget)
		{
			Image image;
			textures.readRT(target.id(), image);
			Check(!image.isEmpty(), scene.name + ": the target reads back");
			Check(image.save(TextCodec::DecodeUTF8(path + ".png")), "saved " + path + ".png");
			return;
		}
		Grid<Float4> floats;
		textures.readRT(target.id(), floats);
		Check(!floats.isEmpty(), scene.name + ": the target reads back");
		std::ofstream file{ path + ".f32", std::ios::binary };
		file.write(reinterpret_cast<const char*>(floats.data()), std::streamsize(floats.num_elements() * sizeof(Float4)));
		Check(static_cast<bool>(file), "saved " + path + ".f32");
	}
}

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
	// The scenes make their textures and targets anew in each frame on purpose.
	Profiler::EnableAssetCreationWarning(false);
	// A few frames first, so that the start-up's own frames are behind.
	for (int frame = 0; frame < 3; ++frame)
	{
		System::Update();
	}
	for (const test::PixelScene& scene : scenes)
	{
		if (scene.background)
		{
			// A frame keeps the background it began with.
			Scene::SetBackground(*scene.background);
			Check(System::Update(), "System::Update goes on");
		}
		if (scene.drawTarget)
		{
			SaveTarget(scene, std::string{ out } + "/" + scene.name);
			if (scene.background)
			{
				Scene::SetBackground(Scene::DefaultBackgroundColor);
			}
			continue;
		}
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
				Image image{ static_cast<std::size_t>(shot->width), static_cast<std::size_t>(shot->height) };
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
		if (scene.background)
		{
			Scene::SetBackground(Scene::DefaultBackgroundColor);
		}
	}
	Out("CHILD DONE failures {}", test::child::g_failures);
}
