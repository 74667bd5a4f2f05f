// Frames drawn through the OpenGL back end, read back as pixels: the scene capture (top row first), render textures
// through readRT, and the window's back buffer. The scenes come from the shared table (render/PixelScenes), which the
// comparison with the Direct3D 11 back end draws too.
#include <cmath>
#include <algorithm>
#include <numbers>
#include <string>
#include <vector>
#include "GLFrameTest.hpp"
#include "engine/core/Grid.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "gl4/GLCallCounter.hpp"

namespace vlk
{
	using test::Background;
	using test::RegionIs;

	namespace
	{
		constexpr Color Red{ 255, 0, 0, 255 };

		class GLPixels : public test::GLFrameTest
		{};
	}

	TEST_F(GLPixels, EmptyFrameIsTheBackground)
	{
		const Image frame = captureScene("shapes", "empty");
		ASSERT_EQ(frame.size(), (Point{ 800, 600 }));
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 800, 600 }, Background));

		// The window shows the scene at scale 1: no bars are left.
		const Image window = gl.readWindowFrame();
		ASSERT_EQ(window.size(), (Point{ 800, 600 }));
		EXPECT_TRUE(RegionIs(window, Rect{ 0, 0, 800, 600 }, Color{ 11, 22, 33 }));
	}

	TEST_F(GLPixels, LetterboxPlacesTheSceneBetweenBars)
	{
		gl.renderer().SetResizeMode(ResizeMode::Keep);
		ASSERT_TRUE(gl.window().resizeToFrameBuffer(Point{ 1280, 720 }));
		gl.endFrame();

		const LetterboxComposition composition = gl.renderer().getLetterboxComposition();
		EXPECT_FLOAT_EQ(composition.scale, 1.2f);
		// Single precision gives 159.99997 here; the viewport is whole pixels.
		EXPECT_NEAR(composition.sceneRect.x, 160.0, 1e-3);
		EXPECT_EQ(composition.sceneRect.y, 0.0);
		EXPECT_NEAR(composition.sceneRect.w, 960.0, 1e-3);
		EXPECT_EQ(composition.sceneRect.h, 720.0);
		EXPECT_EQ(composition.viewport, (Rect{ 160, 0, 960, 720 }));
		EXPECT_EQ(gl.renderer().sceneBufferSize(), (Point{ 800, 600 }));

		RectF{ 0, 0, 800, 600 }.draw(Palette::White);
		const Image window = gl.readWindowFrame();
		ASSERT_EQ(window.size(), (Point{ 1280, 720 }));
		const Color bar{ 1, 2, 3 };
		EXPECT_TRUE(RegionIs(window, Rect{ 0, 0, 160, 720 }, bar));
		EXPECT_TRUE(RegionIs(window, Rect{ 1120, 0, 160, 720 }, bar));
		EXPECT_TRUE(RegionIs(window, Rect{ 160, 0, 960, 720 }, Color{ 255, 255, 255 }));
	}

	namespace
	{
		std::vector<uint32> g_clearMasks;

		void RecordClear(const uint32 mask)
		{
			g_clearMasks.push_back(mask);
			glClear(mask);
		}
	}

	TEST_F(GLPixels, FrameMakesOnlyTheCallsItsCompositionNeeds)
	{
		using detail::GLEntry;
		const auto countFrame = [&](const char* what, const std::vector<uint32>& clears, const uint32 draws) {
			test::GLCallCounter counter;
			counter.forward(&detail::GLFunctions::Clear, &RecordClear);
			g_clearMasks.clear();
			gl.endFrame();
			EXPECT_EQ(g_clearMasks, clears) << what;
			EXPECT_EQ(counter.count(GLEntry::BlitFramebuffer), 1u) << what;
			EXPECT_EQ(counter.count(GLEntry::DrawArrays), draws) << what;
		};
		// At the window's size: the scene's colour (its depth waits for a 3D draw), resolved into the window.
		gl.endFrame();
		countFrame("scale 1", { GL_COLOR_BUFFER_BIT }, 0);

		// Letterboxed: resolved, then drawn between bars cleared for it.
		gl.renderer().SetResizeMode(ResizeMode::Keep);
		ASSERT_TRUE(gl.window().resizeToFrameBuffer(Point{ 1280, 720 }));
		gl.endFrame();
		countFrame("letterboxed", { GL_COLOR_BUFFER_BIT, GL_COLOR_BUFFER_BIT }, 1);
	}

	namespace
	{
		std::vector<std::string> g_frameCalls;

		void LogClear(const uint32 mask)
		{
			g_frameCalls.push_back("clear");
			glClear(mask);
		}

		void LogFinish()
		{
			g_frameCalls.push_back("finish");
			glFinish();
		}

		void LogDraw(const uint32 mode, const int32 count, const uint32 type, const void* indices, const int32 base)
		{
			g_frameCalls.push_back("draw");
			glDrawElementsBaseVertex(mode, count, type, indices, base);
		}
	}

	TEST_F(GLPixels, SceneClearGoesOutWithTheFramesDrawsInItsColourOfTheFrameStart)
	{
		const ColorF before = gl.renderer().GetBackground();
		gl.endFrame();
		{
			// A finish between frames (as a frame timer makes) must not leave the clear alone in a pass of its
			// own: it goes out with the frame's draws.
			test::GLCallCounter counter;
			counter.forward(&detail::GLFunctions::Clear, &LogClear);
			counter.forward(&detail::GLFunctions::Finish, &LogFinish);
			counter.forward(&detail::GLFunctions::DrawElementsBaseVertex, &LogDraw);
			g_frameCalls.clear();
			detail::GL().Finish();
			// Set after the frame began: the frame keeps the background it began with.
			gl.renderer().SetBackground(ColorF{ 0.0, 1.0, 0.0 });
			RectF{ 10, 10, 20, 20 }.draw(ColorF{ 1.0, 0.0, 0.0 });
			const Image frame = gl.captureFrame();
			EXPECT_EQ(g_frameCalls, (std::vector<std::string>{ "finish", "clear", "draw" }));
			EXPECT_TRUE(RegionIs(frame, Rect{ 10, 10, 20, 20 }, Red));
			EXPECT_TRUE(RegionIs(frame, Rect{ 100, 100, 700, 500 }, Background));
		}
		const Image next = gl.captureFrame();
		gl.renderer().SetBackground(before);
		EXPECT_TRUE(RegionIs(next, Rect{ 0, 0, 800, 600 }, Color{ 0, 255, 0, 255 }));
	}

	TEST_F(GLPixels, RectanglesKeepTheirRowOrder)
	{
		const Image frame = captureScene("shapes", "one-rectangle");
		EXPECT_TRUE(RegionIs(frame, Rect{ 100, 50, 200, 100 }, Red));
		EXPECT_TRUE(test::OutsideIsNot(frame, Rect{ 100, 50, 200, 100 }, Red, 40));
		EXPECT_EQ(test::At(frame, 100, 49), Background);
		EXPECT_EQ(test::At(frame, 100, 150), Background);
		EXPECT_EQ(test::At(frame, 99, 50), Background);
		EXPECT_EQ(test::At(frame, 300, 50), Background);
	}

	TEST_F(GLPixels, BlendingKeepsTheTargetsAlpha)
	{
		const RenderTexture target = drawTargetScene("render-targets", "blending-keeps-the-targets-alpha");

		Image read;
		gl.texture().readRT(target.id(), read);
		ASSERT_EQ(read.size(), (Point{ 64, 64 }));
		EXPECT_TRUE(RegionIs(read, Rect{ 0, 0, 64, 64 }, Color{ 128, 0, 0, 0 }, 1));
	}

	TEST_F(GLPixels, OpaqueShapesKeepTheTargetsAlphaAndTranslucentOnesStillBlend)
	{
		const RenderTexture target = drawTargetScene("render-targets", "opaque-and-translucent-over-half-alpha");

		Image read;
		gl.texture().readRT(target.id(), read);
		ASSERT_EQ(read.size(), (Point{ 80, 8 }));
		// Red over (51, 102, 153) at half alpha; the target's alpha stays 128 either way.
		const Color opaque{ 255, 0, 0, 128 };
		const Color half{ 153, 51, 77, 128 };
		struct Case
		{
			int32 x;
			Color expected;
			const char* what;
		};
		for (const Case& c : { Case{ 0, opaque, "opaque vertices" }, Case{ 16, half, "translucent vertices" },
				 Case{ 32, half, "multiplied to half alpha" }, Case{ 48, half, "half alpha added" },
				 Case{ 64, opaque, "alpha above 1" } })
		{
			EXPECT_TRUE(RegionIs(read, Rect{ c.x, 0, 16, 8 }, c.expected, 1)) << c.what;
		}
	}

	TEST_F(GLPixels, AlphaAboveOneBlendsIntoAFloatTarget)
	{
		// A float target takes the source unclamped: alpha 2 adds red twice and takes the target away once, which a
		// plain write would not; the opaque rectangle in the same draw replaces the target either way.
		const RenderTexture target = drawTargetScene("render-targets", "alpha-above-one-into-a-float-target");

		Grid<Float4> read;
		gl.texture().readRT(target.id(), read);
		ASSERT_EQ(read.width(), 32u);
		ASSERT_EQ(read.height(), 8u);
		const auto near = [](const Float4& a, const Float4& b) {
			return (std::abs(a.x - b.x) < 1e-5f) && (std::abs(a.y - b.y) < 1e-5f) && (std::abs(a.z - b.z) < 1e-5f) &&
				(std::abs(a.w - b.w) < 1e-5f);
		};
		for (const uint32 y : { 0u, 7u })
		{
			EXPECT_TRUE(near(read[y][3], Float4{ 1.8f, -0.4f, -0.6f, 0.5f })) << "alpha 2, row " << y;
			EXPECT_TRUE(near(read[y][20], Float4{ 0.5f, 0.0f, 0.0f, 0.5f })) << "alpha 1, row " << y;
		}
	}

	TEST_F(GLPixels, TranslucentShapeInALaterBatchBlends)
	{
		// The translucent rectangle after 65,600 vertices of opaque ones lands in the second batch.
		drawScene("shapes", "translucent-shape-in-a-later-batch");
		EXPECT_EQ(gl.renderer2D().getBatch().batches().size(), 2u);

		const Image frame = gl.captureFrame();
		EXPECT_EQ(test::At(frame, 0, 0), (Color{ 0, 0, 255 }));
		EXPECT_TRUE(RegionIs(frame, Rect{ 100, 100, 50, 50 }, Color{ 133, 139, 144 }, 1)) << "white at half alpha";
	}

	TEST_F(GLPixels, MaxBlendTakesTheLargerAlpha)
	{
		for (const double dstAlpha : { 0.0, 0.5 })
		{
			const RenderTexture target = drawTargetScene(
				"render-targets", ((dstAlpha == 0.0) ? "max-blend-over-alpha-0" : "max-blend-over-alpha-half"));

			Image read;
			gl.texture().readRT(target.id(), read);
			ASSERT_EQ(read.size(), (Point{ 256, 4 }));
			const int dst = int(std::lround(dstAlpha * 255));
			for (int32 x = 0; x < 256; ++x)
			{
				const Color c = test::At(read, x, 2);
				const int src = int(std::lround((x + 0.5) / 256.0 * 255.0));
				ASSERT_EQ(Color(c.r, c.g, c.b), (Color{ 255, 255, 255 })) << "colour keeps the destination at x " << x;
				ASSERT_NEAR(int(c.a), std::max(src, dst), 1) << "x " << x << ", destination alpha " << dst;
			}
		}
	}

	TEST_F(GLPixels, ColourMultiplyAndAdd)
	{
		// Shapes and textures with the multiply and the add switched on and off again between them.
		const Image frame = captureScene("shapes", "colour-states-on-and-off");
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 100, 100 }, Color{ 128, 128, 128 }, 1));
		EXPECT_TRUE(RegionIs(frame, Rect{ 200, 0, 100, 100 }, Color{ 179, 128, 128 }, 1)) << "red +51";
		EXPECT_TRUE(RegionIs(frame, Rect{ 400, 0, 100, 100 }, Color{ 128, 128, 128 }, 1));
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 200, 100, 100 }, Color{ 128, 128, 128 }, 1)) << "texture";
		EXPECT_TRUE(RegionIs(frame, Rect{ 200, 200, 100, 100 }, Color{ 128, 128, 192 }, 1)) << "texture, blue +64";
		EXPECT_TRUE(RegionIs(frame, Rect{ 400, 200, 100, 100 }, Color{ 128, 128, 128 }, 1)) << "texture after";
		EXPECT_TRUE(RegionIs(frame, Rect{ 600, 200, 100, 100 }, Color{ 128, 128, 128 }, 1)) << "shape after";
	}

	TEST_F(GLPixels, NullTextureIsSixteenYellowPixels)
	{
		const Image frame = captureScene("sprites", "null-texture-at-the-origin");
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 16, 16 }, Color{ 255, 255, 0 }));
		EXPECT_EQ(test::At(frame, 16, 0), Background);
		EXPECT_EQ(test::At(frame, 0, 16), Background);
	}

	TEST_F(GLPixels, NearestSamplerGivesExactBlocksAndMirroringSwapsThem)
	{
		// The 2 x 2 picture travels through a PNG file, as an application's would.
		const Image frame = captureScene("sprites", "nearest-checker-from-a-file");

		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 50, 50 }, Color{ 255, 0, 0 }));
		EXPECT_TRUE(RegionIs(frame, Rect{ 50, 0, 50, 50 }, Color{ 0, 255, 0 }));
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 50, 50, 50 }, Color{ 0, 0, 255 }));
		EXPECT_TRUE(RegionIs(frame, Rect{ 50, 50, 50, 50 }, Color{ 255, 255, 255 }));

		EXPECT_TRUE(RegionIs(frame, Rect{ 200, 0, 50, 50 }, Color{ 0, 255, 0 }));
		EXPECT_TRUE(RegionIs(frame, Rect{ 250, 0, 50, 50 }, Color{ 255, 0, 0 }));
		EXPECT_TRUE(RegionIs(frame, Rect{ 200, 50, 50, 50 }, Color{ 255, 255, 255 }));
		EXPECT_TRUE(RegionIs(frame, Rect{ 250, 50, 50, 50 }, Color{ 0, 0, 255 }));
	}

	TEST_F(GLPixels, LocalTransformMovesShapes)
	{
		// A square under a translation of 10, then one after the transform's scope.
		const Image frame = captureScene("shapes", "local-transform");
		EXPECT_EQ(test::At(frame, 15, 5), (Color{ 255, 255, 255 }));
		EXPECT_EQ(test::At(frame, 5, 5), Background);
		EXPECT_EQ(test::At(frame, 5, 25), (Color{ 255, 255, 255 })) << "the transform ends with its scope";
		EXPECT_EQ(test::At(frame, 15, 25), Background);
	}

	TEST_F(GLPixels, CameraPutsItsCentreInTheMiddleOfTheScene)
	{
		// Two world units around the centre (100, 50) at scale 2: four pixels around (400, 300).
		const Image frame = captureScene("shapes", "camera-centre");
		EXPECT_TRUE(RegionIs(frame, Rect{ 398, 298, 4, 4 }, Color{ 255, 255, 255 }));
		EXPECT_TRUE(test::OutsideIsNot(frame, Rect{ 398, 298, 4, 4 }, Color{ 255, 255, 255 }, 8));
		EXPECT_EQ(test::At(frame, 100, 50), Background) << "the world point is not drawn unmoved";
	}

	TEST_F(GLPixels, ViewportMovesTheOriginAndScissorClips)
	{
		Image frame = captureScene("shapes", "viewport-origin");
		EXPECT_TRUE(RegionIs(frame, Rect{ 100, 50, 10, 10 }, Color{ 255, 255, 255 }));
		EXPECT_EQ(test::At(frame, 5, 5), Background);
		EXPECT_EQ(test::At(frame, 99, 49), Background);

		frame = captureScene("shapes", "scissor");
		EXPECT_TRUE(RegionIs(frame, Rect{ 300, 200, 100, 50 }, Color{ 255, 255, 255 }));
		// Mesa's rasteriser tests the scissor per sample: the one-pixel ring around it may be partly covered.
		EXPECT_TRUE(test::OutsideIsNot(frame, Rect{ 299, 199, 102, 52 }, Color{ 255, 255, 255 }, 200));
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 800, 198 }, Background));
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 252, 800, 348 }, Background));

		// The next frame's clears cover the whole targets although the frame ended with the scissor on.
		RectF{ 0, 0, 800, 600 }.draw(Palette::White);
		gl.renderer2D().setRasterizerState(RasterizerState::SolidCullNoneScissor);
		RectF{ 300, 200, 100, 50 }.draw(Palette::White);
		gl.endFrame();
		frame = gl.captureFrame();
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 800, 600 }, Background));
	}

	TEST_F(GLPixels, SquareCapLineCoversItsCaps)
	{
		const Image frame = captureScene("shapes", "square-cap-line");
		const Color white{ 255, 255, 255 };
		EXPECT_TRUE(RegionIs(frame, Rect{ 98, 98, 104, 4 }, white, 1));
		EXPECT_TRUE(test::OutsideIsNot(frame, Rect{ 98, 98, 104, 4 }, white, 200));
		EXPECT_EQ(test::At(frame, 97, 100), Background);
		EXPECT_EQ(test::At(frame, 202, 100), Background);
		EXPECT_EQ(test::At(frame, 150, 97), Background);
		EXPECT_EQ(test::At(frame, 150, 102), Background);
	}

	TEST_F(GLPixels, CircleCoversItsArea)
	{
		const Image frame = captureScene("shapes", "circle-on-black");
		double coverage = 0.0;
		for (const Color& c : frame)
		{
			coverage += (c.r / 255.0);
		}
		const double area = (std::numbers::pi * 50 * 50);
		EXPECT_NEAR(coverage, area, area * 0.01);
		EXPECT_EQ(test::At(frame, 400, 300), (Color{ 255, 255, 255 }));
		EXPECT_EQ(test::At(frame, 400, 248), (Color{ 0, 0, 0 }));
	}

	TEST_F(GLPixels, BoxShadowFallsOffAcrossItsBand)
	{
		// A shadow of alpha 0.8 and blur 20 under the square (300, 200, 200, 200), on white.
		const double alpha = 0.8;
		const Image frame = captureScene("shapes", "box-shadow-on-white");

		// Darkness along a row through the middle, from outside the band to the centre.
		int last = -1;
		for (int32 x = 270; x <= 400; ++x)
		{
			const int darkness = (255 - test::At(frame, x, 300).r);
			ASSERT_GE(darkness, last) << "x " << x;
			last = darkness;
		}
		EXPECT_EQ(test::At(frame, 270, 300), (Color{ 255, 255, 255 })) << "outside the band";
		// The blurred box peaks just below full coverage (253 of 255).
		EXPECT_NEAR(test::At(frame, 400, 300).r, 255 * (1 - alpha), 3) << "the centre is at the colour's alpha";
	}

	TEST_F(GLPixels, SRGBTargetStoresEncodedValues)
	{
		// Grey 0.5 drawn into a 16 x 16 sRGB target.
		const RenderTexture target = drawTargetScene("render-targets", "srgb-target");

		Image read;
		gl.texture().readRT(target.id(), read);
		EXPECT_TRUE(RegionIs(read, Rect{ 0, 0, 16, 16 }, Color{ 188, 188, 188, 255 }, 1));

		// A clear of the sRGB target goes through the curve once, however the last frame left the framebuffer.
		target.clear(ColorF{ 0.5, 0.5, 0.5, 1.0 });
		gl.texture().readRT(target.id(), read);
		EXPECT_TRUE(RegionIs(read, Rect{ 0, 0, 16, 16 }, Color{ 188, 188, 188, 255 }, 1));
	}

	TEST_F(GLPixels, CaptureIsOpaque)
	{
		// Red at alpha 0.3 over the background.
		const Image frame = captureScene("shapes", "translucent-over-the-background");
		const auto over = [](const double src, const int dst) {
			return Color::ToUint8(src * 0.3 + (dst / 255.0) * 0.7);
		};
		const Color expected{ over(1.0, 11), over(0.0, 22), over(0.0, 33), 255 };
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 100, 100 }, expected, 1));
	}

	TEST_F(GLPixels, FrameAcrossTwoBatchesDrawsBoth)
	{
		// 17,500 one-pixel rectangles, the first 8,000 red: 70,000 vertices, past the 65,535 of one batch.
		constexpr int32 Count = 17500;
		drawScene("shapes", "two-batches");
		const auto& commands = gl.renderer2D().getCommandRecorder().getCommands();
		EXPECT_NE(
			std::find(commands.begin(), commands.end(), Renderer2DCommand{ Renderer2DCommandType::UpdateBuffers, 1 }),
			commands.end());
		EXPECT_EQ(gl.renderer2D().getBatch().batches().size(), 2u);

		const Image frame = gl.captureFrame();
		EXPECT_EQ(test::At(frame, 0, 0), Red) << "the first rectangle, batch 0";
		EXPECT_EQ(test::At(frame, 7999 % 800, 7999 / 800), Red);
		EXPECT_EQ(test::At(frame, 8000 % 800, 8000 / 800), (Color{ 0, 0, 255 }));
		EXPECT_EQ(test::At(frame, (Count - 1) % 800, (Count - 1) / 800), (Color{ 0, 0, 255 }))
			<< "the last rectangle, batch 1";
		EXPECT_EQ(test::At(frame, Count % 800, Count / 800), Background);
	}
}

namespace vlk
{
	TEST_F(GLPixels, DownSampleAveragesACheckerboard)
	{
		// A 2 x 2 checkerboard of black and white into one pixel.
		const RenderTexture half = drawTargetScene("filters", "down-sample-a-checkerboard");
		Image read;
		gl.texture().readRT(half.id(), read);
		ASSERT_EQ(read.size(), (Point{ 1, 1 }));
		EXPECT_TRUE(test::Near(test::At(read, 0, 0), Color{ 128, 128, 128, 255 }, 1))
			<< test::Describe(test::At(read, 0, 0));
	}

	TEST_F(GLPixels, TwoPassGaussianBlurIsSeparable)
	{
		// One white pixel at (16, 16) of a 32 x 32 target, blurred with 9 taps each way.
		const RenderTexture target = drawTargetScene("filters", "two-pass-gaussian-blur-of-a-point");

		Image read;
		gl.texture().readRT(target.id(), read);
		ASSERT_EQ(read.size(), (Point{ 32, 32 }));
		const double weights[9] = { 66, 220, 495, 792, 924, 792, 495, 220, 66 };
		for (int32 j = -6; j <= 6; ++j)
		{
			for (int32 i = -6; i <= 6; ++i)
			{
				const double wi = ((std::abs(i) <= 4) ? weights[i + 4] / 4070.0 : 0.0);
				const double wj = ((std::abs(j) <= 4) ? weights[j + 4] / 4070.0 : 0.0);
				const int expected = int(std::lround(255.0 * wi * wj));
				const Color c = test::At(read, 16 + i, 16 + j);
				ASSERT_NEAR(int(c.r), expected, 1) << "offset " << i << ", " << j;
				ASSERT_EQ(c.r, c.g);
				ASSERT_EQ(c.g, c.b);
			}
		}
	}
}

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include "xvfb/XClient.hpp"

namespace vlk
{
	TEST_F(GLPixels, PresentedFrameReachesTheScreen)
	{
		drawScene("shapes", "one-rectangle");
		gl.renderer().flush();
		gl.renderer().present();

		// The X server's own picture of the root window, as a screenshot tool would take it.
		test::XClient x;
		Display* display = static_cast<Display*>(x.display());
		XSync(display, False);
		XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, 800, 600, AllPlanes, ZPixmap);
		ASSERT_NE(image, nullptr);
		const auto pixel = [&](const int px, const int py) {
			const unsigned long v = XGetPixel(image, px, py);
			return Color{ uint8((v & image->red_mask) >> 16), uint8((v & image->green_mask) >> 8),
				uint8(v & image->blue_mask) };
		};
		const Color inside = pixel(150, 100);
		const Color outside = pixel(50, 20);
		const Color corner = pixel(299, 149);
		const Color past = pixel(300, 150);
		XDestroyImage(image);
		gl.renderer().beginFrame();

		EXPECT_EQ(inside, (Color{ 255, 0, 0 }));
		EXPECT_EQ(corner, (Color{ 255, 0, 0 }));
		EXPECT_EQ(outside, (Color{ 11, 22, 33 }));
		EXPECT_EQ(past, (Color{ 11, 22, 33 }));
	}
}
