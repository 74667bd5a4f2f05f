// The renderer component on the layer: its start-up in two stages and their log, its names, the frame's clears,
// vertical sync and the resize modes across a window change.
#include <SDL2/SDL.h>
#include "D3D11Fixture.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/render/d3d11/D3D11BackBuffer.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"

namespace vlk::test
{
	namespace
	{
		class D3D11Renderer : public D3D11EngineTest
		{};
	}

	// First in the suite: its log capture sees the engine start.
	TEST_F(D3D11Renderer, StartsOnTheLayersWARPDeviceWithTheSecondStageAsATask)
	{
		CRenderer_D3D11& renderer = Engine().renderer();
		EXPECT_TRUE(log.contains(LogSeverity::Warning, U"ℹ️ Adapter not found. Fallback to WARP"));
		EXPECT_TRUE(log.contains(LogSeverity::Info, U"ℹ️ [D3D_DRIVER_TYPE_WARP] supports D3D_FEATURE_LEVEL_11_0"));
		EXPECT_TRUE(
			log.contains(LogSeverity::Info, U"✅ D3D11 device created. Driver type: WARP (D3D_FEATURE_LEVEL_11_0)"));
		EXPECT_TRUE(log.contains(LogSeverity::Info, U"✅ Velkor engine has initialized"));
		EXPECT_EQ(renderer.getName(), StringView{ U"D3D11" });
		EXPECT_EQ(ToRendererKind(renderer.rendererKind()), RendererKind::Direct3D11);
		EXPECT_TRUE(renderer.IsVSyncEnabled()) << "vertical sync starts on";
		ASSERT_NE(renderer.getDeviceHolder(), nullptr);
		EXPECT_EQ(renderer.getDeviceHolder()->driverType(), d3d11layer::D3D_DRIVER_TYPE_WARP);
		EXPECT_NE(renderer.getBlendState(), nullptr);
		EXPECT_NE(renderer.getRasterizerState(), nullptr);
		EXPECT_NE(renderer.getDepthStencilState(), nullptr);
		EXPECT_NE(renderer.getSamplerState(), nullptr);
		EXPECT_EQ(renderer.getTexture(), &Engine().texture());
		// The scene buffer's defaults.
		EXPECT_EQ(renderer.sceneBufferSize(), (Point{ 800, 600 }));
		EXPECT_EQ(renderer.GetResizeMode(), ResizeMode::Virtual);
		EXPECT_EQ(renderer.GetSceneTextureFilter(), TextureFilter::Linear);
		EXPECT_EQ(renderer.GetBackground(), Scene::DefaultBackgroundColor);
		EXPECT_EQ(renderer.GetLetterBox(), Scene::DefaultLetterBoxColor);
		EXPECT_EQ(renderer.getBackBuffer()->backBufferSize(), (Point{ 800, 600 }));
		for (const LogCapture::Line& line : log.lines())
		{
			EXPECT_NE(line.severity, LogSeverity::Fail) << line.text.toUTF8();
			EXPECT_NE(line.severity, LogSeverity::Error) << line.text.toUTF8();
		}
	}

	TEST_F(D3D11Renderer, EachFrameClearsTheSceneAndTheBarsAndVSyncOffPresentsWithTearing)
	{
		CRenderer_D3D11& renderer = Engine().renderer();
		// A scene of another size leaves bars: the back buffer is cleared too.
		renderer.Resize(Point{ 400, 300 });
		Engine().endFrame();
		Trace();
		renderer.beginFrame();
		EXPECT_EQ(CountTraced("ClearRenderTargetView"), 2u) << "the back buffer and the scene buffer";
		Engine().endFrame();
		// One of the back buffer's size covers all of it: clearing the back buffer would be drawn over.
		renderer.Resize(renderer.getBackBuffer()->backBufferSize());
		Engine().endFrame();
		Trace();
		renderer.beginFrame();
		EXPECT_EQ(CountTraced("ClearRenderTargetView"), 1u) << "the scene buffer only";
		Engine().endFrame();
		EXPECT_EQ(CountTraced("Present 1 0"), 1u);
		renderer.SetVSyncEnabled(false);
		EXPECT_FALSE(renderer.IsVSyncEnabled());
		Engine().endFrame();
		EXPECT_EQ(CountTraced("Present 0 512"), 1u) << "DXGI_PRESENT_ALLOW_TEARING";
		renderer.SetVSyncEnabled(true);
	}

	TEST_F(D3D11Renderer, ActualFollowsTheWindowAtTheNextFrameStartAndKeepOnlyTheBackBuffer)
	{
		CRenderer_D3D11& renderer = Engine().renderer();
		D3D11TestWindow& window = Engine().window();
		renderer.SetResizeMode(ResizeMode::Actual);
		ASSERT_TRUE(window.resizeToFrameBuffer(Point{ 640, 400 }));
		// What the window does after a full-screen switch: the scene follows at once, the back buffer at the
		// next frame start.
		renderer.updateSceneSize();
		EXPECT_EQ(renderer.sceneBufferSize(), (Point{ 640, 400 }));
		renderer.beginFrame();
		EXPECT_EQ(renderer.getBackBuffer()->backBufferSize(), (Point{ 640, 400 }));

		renderer.SetResizeMode(ResizeMode::Keep);
		ASSERT_TRUE(window.resizeToFrameBuffer(Point{ 720, 480 }));
		renderer.updateSceneSize();
		renderer.beginFrame();
		EXPECT_EQ(renderer.getBackBuffer()->backBufferSize(), (Point{ 720, 480 }));
		EXPECT_EQ(renderer.sceneBufferSize(), (Point{ 640, 400 })) << "Keep leaves the scene";

		renderer.SetResizeMode(ResizeMode::Virtual);
		EXPECT_EQ(renderer.sceneBufferSize(), (Point{ 720, 480 })) << "the mode applies at once";
		ASSERT_TRUE(window.resizeToFrameBuffer(Point{ 800, 600 }));
		renderer.beginFrame();
		EXPECT_EQ(renderer.sceneBufferSize(), (Point{ 800, 600 }));
		EXPECT_EQ(renderer.getBackBuffer()->backBufferSize(), (Point{ 800, 600 }));
		Engine().endFrame();
	}
}
