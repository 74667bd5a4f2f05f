// Widgets drawn through the OpenGL back end and read back: the slider's track, fill and handle, the colour wheel
// and the disabled picker's veil, and a button label's ink.
#include <cmath>
#include "engine/font/ColorPicker.hpp"
#include "engine/font/SimpleGUI.hpp"
#include "engine/font/TextBox.hpp"
#include "engine/gl4/opengl/GLFrameTest.hpp"

namespace vlk
{
	namespace
	{
		class GLWidgets : public test::GLFrameTest
		{
		protected:
			void SetUp() override
			{
				GLFrameTest::SetUp();
				gl.renderer().SetBackground(ColorF{ 0.0, 0.0, 0.0, 1.0 });
				gl.endFrame();
			}
		};

		[[nodiscard]] ::testing::AssertionResult Near(const Color& actual, const Color& expected, const int tolerance)
		{
			if ((std::abs(actual.r - expected.r) <= tolerance) && (std::abs(actual.g - expected.g) <= tolerance) &&
				(std::abs(actual.b - expected.b) <= tolerance))
			{
				return ::testing::AssertionSuccess();
			}
			return ::testing::AssertionFailure()
				<< "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ") instead of ("
				<< int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
		}
	}

	TEST_F(GLWidgets, SliderTrackFillAndHandle)
	{
		double v = 2.5;
		EXPECT_FALSE(SimpleGUI::Slider(U"Speed", v, 0, 10, Vec2{ 100, 100 }, 80, 200));
		// That frame is dropped; the scene draws the same slider.
		gl.endFrame();
		const Image frame = captureScene("gui", "slider");
		EXPECT_TRUE(Near(frame[118][300], Color{ 84, 84, 84 }, 1)) << "track";
		EXPECT_TRUE(Near(frame[118][200], Color{ 89, 179, 255 }, 1)) << "fill";
		// The handle's white interior on the row through the track, centred at x = 238.
		int32 first = -1, last = -1;
		for (int32 x = 220; x < 260; ++x)
		{
			if (Near(frame[118][x], Color{ 255, 255, 255 }, 1))
			{
				first = (first < 0) ? x : first;
				last = x;
			}
		}
		ASSERT_GE(first, 0);
		EXPECT_NEAR((first + last + 1) / 2.0, 238.0, 0.5) << first << ".." << last;
		EXPECT_GE(last - first + 1, 12);
		// The handle's frame is dark, inside the handle.
		EXPECT_LT(frame[118][230].r, 150);
		EXPECT_TRUE(Near(frame[118][229], Color{ 89, 179, 255 }, 1));
		// The white background around, the label's dark ink inside its area.
		EXPECT_TRUE(Near(frame[102][300], Color{ 255, 255, 255 }, 0));
		int dark = 0;
		for (int32 y = 104; y < 132; ++y)
		{
			for (int32 x = 108; x < 180; ++x)
			{
				dark += (frame[y][x].r < 100) ? 1 : 0;
			}
		}
		EXPECT_GT(dark, 30) << "the label";
	}

	TEST_F(GLWidgets, ColorWheelAndDisabledVeil)
	{
		// The wheel's centre is (158, 158); 40 px above it the hue is 0 at high saturation.
		const Image enabled = captureScene("gui", "colour-picker");
		const Color top = enabled[118][158];
		EXPECT_GT(top.r, 240);
		EXPECT_LT(top.g, 90);
		EXPECT_LT(top.b, 90);
		const Color right = enabled[158][198];
		EXPECT_GT(right.g, 200) << "hue 90 to the right";
		EXPECT_LT(right.b, 90);

		const Image disabled = captureScene("gui", "colour-picker-disabled");
		for (const Point p : { Point{ 158, 118 }, Point{ 198, 158 }, Point{ 130, 170 } })
		{
			const Color e = enabled[p.y][p.x];
			const Color veiled{ uint8((e.r + 255) / 2), uint8((e.g + 255) / 2), uint8((e.b + 255) / 2) };
			EXPECT_TRUE(Near(disabled[p.y][p.x], veiled, 3)) << p.x << "," << p.y;
		}
		// The value bar is veiled as well.
		EXPECT_TRUE(Near(enabled[110][236], Color{ 255, 255, 255 }, 4));
		EXPECT_TRUE(Near(enabled[200][236], Color{ 15, 15, 15 }, 15));
		EXPECT_GT(disabled[200][236].r, 120);
	}
}
namespace vlk
{
	TEST_F(GLWidgets, TextBoxTextSitsInsideTheBox)
	{
		// The box (100, 100, 200, 36): the text's dark ink lies within the frame's rows, from x = 108 on.
		const Image frame = captureScene("gui", "text-box");
		// Inside the inactive frame (two pixels of grey 128), on white.
		int32 ink = 0, top = 800, bottom = 0, left = 800;
		for (int32 y = 102; y < 134; ++y)
		{
			for (int32 x = 102; x < 298; ++x)
			{
				if (frame[y][x].r < 100)
				{
					++ink;
					top = std::min(top, y);
					bottom = std::max(bottom, y);
					left = std::min(left, x);
				}
			}
		}
		EXPECT_GT(ink, 60);
		EXPECT_GE(top, 104);
		EXPECT_LE(bottom, 131);
		EXPECT_GE(left, 108);
		EXPECT_LE(left, 112);
	}
}
