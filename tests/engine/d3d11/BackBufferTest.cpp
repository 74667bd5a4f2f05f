// The back buffer and the scene buffer: a frame of the window's size ends in one resolve and no draw, the colours
// reach the window the right way up, the letterbox composition maps clicks, and the capture is scene-sized.
#include "D3D11Fixture.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/render/d3d11/D3D11BackBuffer.hpp"
#include "xvfb/XClient.hpp"
// Last: Xlib's macros would clash with the engine's names.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace vlk::test
{
	namespace
	{
		// Drives whole frames through the shared engine and checks them from two sides: the traced
		// D3D11 calls of a flush, and the pixels read back from the X server or from a capture.
		// The usual order is beginFrame, then Trace so that only the flush is recorded, flush,
		// present and capture. The engine outlives each test, so whatever a test changes in size,
		// resize mode or colours is put back in TearDown.
		class D3D11BackBufferTest : public D3D11EngineTest
		{
		protected:
			[[nodiscard]] static D3D11BackBuffer& BackBuffer() { return *Engine().renderer().getBackBuffer(); }

			[[nodiscard]] static XWindowId XWindow()
			{
				SDL_SysWMinfo info;
				// SDL reads the version from the structure to know its layout, so it must be
				// filled in before the query, which fails otherwise.
				SDL_VERSION(&info.version);
				EXPECT_TRUE(SDL_GetWindowWMInfo(static_cast<SDL_Window*>(Engine().window().getHandle()), &info));
				return info.info.x11.window;
			}

			void TearDown() override
			{
				// The mode and size are restored first, and the beginFrame after them lets the
				// renderer take up the 800 by 600 window before the base class finishes. Without
				// this the letterbox test would leave a 1000-pixel window to the next one.
				CRenderer_D3D11& renderer = Engine().renderer();
				renderer.SetResizeMode(ResizeMode::Virtual);
				(void)Engine().window().resizeToFrameBuffer(Point{ 800, 600 });
				renderer.beginFrame();
				renderer.SetBackground(Scene::DefaultBackgroundColor);
				renderer.SetLetterbox(Scene::DefaultLetterBoxColor);
				D3D11EngineTest::TearDown();
			}
		};
	}

	TEST_F(D3D11BackBufferTest, ASceneOfTheWindowsSizeEndsInOneResolveAndShowsTheBackground)
	{
		CRenderer_D3D11& renderer = Engine().renderer();
		renderer.beginFrame();
		Trace();
		renderer.flush();
		EXPECT_EQ(CountTraced("ResolveSubresource"), 1u);
		EXPECT_EQ(CountTraced("Draw"), 0u) << "no draw call when the sizes match";
		EXPECT_EQ(CountTraced("CopyResource"), 0u);
		d3d11layer::Diagnostics().traceCalls = false;
		ASSERT_TRUE(renderer.present());

		// The window shows the background colour everywhere, read back from the X server.
		XClient x;
		x.sync();
		const std::optional<XWindowCapture> shot = x.capture(XWindow());
		ASSERT_TRUE(shot);
		ASSERT_EQ(shot->width, 800);
		ASSERT_EQ(shot->height, 600);
		// The four corners and the centre; 799 and 599 are the last column and row, so a picture
		// one pixel short would show.
		for (const auto& [px, py] : { std::pair{ 0, 0 }, std::pair{ 799, 0 }, std::pair{ 400, 300 }, std::pair{ 0, 599 },
				 std::pair{ 799, 599 } })
		{
			EXPECT_EQ(shot->at(px, py), (std::array<int, 3>{ 11, 22, 33 })) << px << "," << py;
		}
		// Leaves a frame begun, so the next test does not start between a present and its
		// beginFrame.
		renderer.beginFrame();
	}

	TEST_F(D3D11BackBufferTest, TheSceneReachesTheWindowTheRightWayUp)
	{
		CRenderer_D3D11& renderer = Engine().renderer();
		renderer.beginFrame();
		// A red band over the scene's top 100 rows: the samples of a cleared 4-sample render texture copied in.
		const TextureID band =
			Engine().texture().createMSRT(Point{ 800, 100 }, TextureFormat::R8G8B8A8_Unorm, false, false);
		ASSERT_NE(band, 0u);
		Engine().texture().clearRT(band, ColorF{ 1.0, 0.0, 0.0, 1.0 });
		// The null box takes the whole source, which lands at the origin and covers rows 0 to 99.
		// It has to happen before the flush, which resolves the scene.
		Context()->CopySubresourceRegion(
			BackBuffer().sceneTexture(), 0, 0, 0, 0, Engine().texture().find(band)->multisampledTexture(), 0, nullptr);
		renderer.flush();
		ASSERT_TRUE(renderer.present());
		XClient x;
		x.sync();
		const std::optional<XWindowCapture> shot = x.capture(XWindow());
		ASSERT_TRUE(shot);
		// A flipped picture would have its red band in rows 500 to 599, failing here and at row
		// 590. Rows 99 and 100 pin the edge of the band exactly.
		EXPECT_EQ(shot->at(400, 10), (std::array<int, 3>{ 255, 0, 0 })) << "the scene's top row is the window's";
		EXPECT_EQ(shot->at(400, 99), (std::array<int, 3>{ 255, 0, 0 }));
		EXPECT_EQ(shot->at(400, 100), (std::array<int, 3>{ 11, 22, 33 }));
		EXPECT_EQ(shot->at(400, 590), (std::array<int, 3>{ 11, 22, 33 }));
		Engine().texture().release(band);
		renderer.beginFrame();
	}

	TEST_F(D3D11BackBufferTest, AnotherWindowSizeLetterboxesAndMapsClientPositions)
	{
		CRenderer_D3D11& renderer = Engine().renderer();
		renderer.SetResizeMode(ResizeMode::Keep);
		ASSERT_TRUE(Engine().window().resizeToFrameBuffer(Point{ 1000, 600 }));
		renderer.beginFrame();
		ASSERT_EQ(BackBuffer().backBufferSize(), (Point{ 1000, 600 }));
		ASSERT_EQ(renderer.sceneBufferSize(), (Point{ 800, 600 }));
		// The scale is the smaller of 1000/800 and 600/600, so 1, and the spare 200 pixels split
		// into two bars of 100. Client x 500 is therefore scene x 400.
		const LetterboxComposition composition = renderer.getLetterboxComposition();
		EXPECT_FLOAT_EQ(composition.scale, 1.0f);
		EXPECT_DOUBLE_EQ(composition.sceneRect.x, 100.0);
		EXPECT_DOUBLE_EQ(composition.sceneRect.w, 800.0);
		EXPECT_EQ(Scene::ClientToScene(Vec2{ 500, 300 }), (Vec2{ 400, 300 }));
		EXPECT_EQ(Scene::ClientToScene(Vec2{ 100, 0 }), (Vec2{ 0, 0 }));

		// The 2D renderer's full-screen triangle copies the resolved scene between the bars.
		renderer.SetLetterbox(ColorF{ 0.0, 0.0, 1.0, 1.0 });
		renderer.SetBackground(ColorF{ 0.0, 1.0, 0.0, 1.0 });
		renderer.beginFrame();
		Trace();
		renderer.flush();
		EXPECT_EQ(CountTraced("ResolveSubresource"), 1u) << "into the resolved scene";
		EXPECT_EQ(CountTraced("Draw 3 0"), 1u) << "the scaled copy";
		d3d11layer::Diagnostics().traceCalls = false;
		ASSERT_TRUE(renderer.present());
		XClient x;
		x.sync();
		const std::optional<XWindowCapture> shot = x.capture(XWindow());
		ASSERT_TRUE(shot);
		// The samples sit on both sides of each edge: columns 0 to 99 and 900 to 999 are bars, 100
		// to 899 the scene.
		EXPECT_EQ(shot->at(50, 300), (std::array<int, 3>{ 0, 0, 255 }));
		EXPECT_EQ(shot->at(99, 300), (std::array<int, 3>{ 0, 0, 255 }));
		EXPECT_EQ(shot->at(100, 300), (std::array<int, 3>{ 0, 255, 0 }));
		EXPECT_EQ(shot->at(500, 300), (std::array<int, 3>{ 0, 255, 0 }));
		EXPECT_EQ(shot->at(899, 300), (std::array<int, 3>{ 0, 255, 0 }));
		EXPECT_EQ(shot->at(900, 300), (std::array<int, 3>{ 0, 0, 255 }));

		// The capture is of the scene, at its size, every alpha 255.
		renderer.SetBackground(ColorF{ 0.2, 0.4, 0.6, 0.5 });
		renderer.beginFrame();
		renderer.flush();
		ASSERT_TRUE(renderer.present());
		ASSERT_TRUE(renderer.requestCapture());
		const Image& captured = renderer.capturedImage();
		ASSERT_EQ(captured.size(), (Point{ 800, 600 }));
		for (const Color& pixel : captured)
		{
			ASSERT_EQ(pixel, (Color{ 51, 102, 153, 255 }));
		}
	}

	TEST_F(D3D11BackBufferTest, TheCurrentSizeAndAnEmptyTargetMakeNoCall)
	{
		Trace();
		BackBuffer().setSceneSize(Engine().renderer().sceneBufferSize());
		BackBuffer().setSceneSize(Point{ 0, 10 });
		BackBuffer().setSceneSize(Point{ 10, -1 });
		BackBuffer().clearTarget(D3D11RenderTargetTexture{}, ColorF{ 1.0 });
		// The message is evaluated only when the check fails, and then the trace has a first
		// entry, so front() is not called on an empty list.
		EXPECT_TRUE(Traced().empty()) << Traced().front();
		EXPECT_EQ(Engine().renderer().sceneBufferSize(), (Point{ 800, 600 }));
	}

	TEST_F(D3D11BackBufferTest, ACaptureAfterPresentIsTheSceneWithOpaqueAlpha)
	{
		CRenderer_D3D11& renderer = Engine().renderer();
		renderer.SetBackground(ColorF{ 1.0, 0.5, 0.0, 0.25 });
		renderer.beginFrame();
		const Image frame = Engine().captureFrame();
		ASSERT_EQ(frame.size(), (Point{ 800, 600 }));
		// The first index is the row and the second the column, so [599][799] is the last pixel.
		// Green 0.5 * 255 = 127.5 rounds up to 128.
		EXPECT_EQ(frame[0][0], (Color{ 255, 128, 0, 255 }));
		EXPECT_EQ(frame[599][799], (Color{ 255, 128, 0, 255 }));
	}
}
