// The print overlay drawn through the OpenGL back end and read back: white text with its dark shadow below and to
// the right, and the input method's composition in black on white at the top-left corner.
#include <algorithm>
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/IVelkorPrint.hpp"
#include "engine/font/Print.hpp"
#include "engine/gl4/opengl/GLFrameTest.hpp"

namespace vlk
{
	namespace
	{
		constexpr uint8 Grey = 128;

		class GLPrint : public test::GLFrameTest
		{
		protected:
			IVelkorPrint& print = *VELKOR_ENGINE(Print);

			void SetUp() override
			{
				GLFrameTest::SetUp();
				gl.renderer().SetBackground(ColorF{ Grey / 255.0, Grey / 255.0, Grey / 255.0, 1.0 });
				gl.endFrame();
				ClearPrint();
				print.setEditingText(U"");
			}

			void TearDown() override
			{
				ClearPrint();
				print.setEditingText(U"");
				GLFrameTest::TearDown();
			}
		};
	}

	TEST_F(GLPrint, WhiteTextWithAShadowBelowAndRight)
	{
		// The same text without the overlay: white only.
		const Image plain = captureScene("gui", "print-font-without-the-overlay");
		const Image frame = captureScene("gui", "print-overlay-text");

		// Where the overlay is darker than the grey background lies the shadow: cast by the overlay's own white ink
		// above and to the left of it, not below or to the right. (The distance-field print text's anti-aliased edges
		// come out a little darker than the plain text's on every side, but never much darker than the background.)
		const auto ink = [&](const int32 x, const int32 y) {
			return (x >= 0) && (y >= 0) && (x < frame.width()) && (y < frame.height()) && (frame[y][x].r > 200);
		};
		const auto inkWithin = [&](const int32 x0, const int32 x1, const int32 y0, const int32 y1) {
			for (int32 y = y0; y <= y1; ++y)
			{
				for (int32 x = x0; x <= x1; ++x)
				{
					if (ink(x, y))
					{
						return true;
					}
				}
			}
			return false;
		};
		int32 inkCount = 0, darkCount = 0, castFromUpLeft = 0, castFromDownRight = 0;
		for (int32 y = 0; y < 100; ++y)
		{
			for (int32 x = 0; x < 400; ++x)
			{
				inkCount += (plain[y][x].r > 200) ? 1 : 0;
				if (int(frame[y][x].r) < Grey - 60)
				{
					++darkCount;
					castFromUpLeft += inkWithin(x - 2, x - 1, y - 2, y) ? 1 : 0;
					castFromDownRight += inkWithin(x + 1, x + 2, y, y + 2) ? 1 : 0;
				}
			}
		}
		ASSERT_GT(inkCount, 40);
		ASSERT_GT(darkCount, 20);
		EXPECT_GE(castFromUpLeft * 10, darkCount * 8);
		EXPECT_LT(castFromDownRight * 2, castFromUpLeft);
		// The white text itself is where the plain text is.
		std::size_t whiteBoth = 0;
		for (int32 y = 0; y < 100; ++y)
		{
			for (int32 x = 0; x < 400; ++x)
			{
				whiteBoth += (plain[y][x].r > 240 && frame[y][x].r > 240) ? 1 : 0;
			}
		}
		EXPECT_GT(double(whiteBoth), inkCount * 0.5);
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 0, 0, 800, 8 }, Color{ Grey, Grey, Grey, 255 }, 1));
		EXPECT_TRUE(test::RegionIs(frame, Rect{ 0, 0, 8, 100 }, Color{ Grey, Grey, Grey, 255 }, 1));
	}

	TEST_F(GLPrint, CompositionBlackOnWhiteAtTheCorner)
	{
		// An idle overlay shows no composition.
		const Image idle = captureScene("gui", "print-idle-composition");
		EXPECT_TRUE(test::RegionIs(idle, Rect{ 0, 0, 100, 40 }, Color{ Grey, Grey, Grey, 255 }, 1));

		const Image frame = captureScene("gui", "print-composition");
		const RectF box = DrawableText{ print.getFont(), U"kai" }.region(Vec2{ 1, 1 });
		ASSERT_GT(box.w, 10.0);
		const Rect inside{ int32(box.x) + 1, int32(box.y) + 1, int32(box.w) - 2, int32(box.h) - 2 };
		int darkest = 255;
		std::size_t whitePixels = 0;
		for (int32 y = inside.y; y < inside.y + inside.h; ++y)
		{
			for (int32 x = inside.x; x < inside.x + inside.w; ++x)
			{
				darkest = std::min(darkest, int(frame[y][x].r));
				whitePixels += (frame[y][x].r > 250) ? 1 : 0;
			}
		}
		EXPECT_LT(darkest, 40);
		EXPECT_GT(whitePixels, std::size_t(inside.w * inside.h / 2));
		// The box's top-left pixel is white, and the background starts right of the box.
		EXPECT_TRUE(test::Near(frame[1][1], Color{ 255, 255, 255, 255 }, 1)) << test::Describe(frame[1][1]);
		const int32 right = int32(box.x + box.w) + 2;
		EXPECT_TRUE(test::RegionIs(frame, Rect{ right, 1, 20, 5 }, Color{ Grey, Grey, Grey, 255 }, 1));
	}
}
