// Distance-field fonts drawn through the OpenGL back end and read back: MSDF ink against FreeType's coverage, the
// outline and shadow styles of an SDF font, and icons as distance fields.
#include <cmath>
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/render/texture/Icon.hpp"
#include "engine/gl4/opengl/GLFrameTest.hpp"
#include "../FontTestSupport.hpp"

namespace vlk
{
	namespace
	{
		class GLDistance : public test::GLFrameTest
		{
		protected:
			void background(const ColorF& color)
			{
				gl.renderer().SetBackground(color);
				// The clear colour takes effect from the next frame.
				gl.endFrame();
			}

			[[nodiscard]] static bool White(const Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }
		};

		[[nodiscard]] uint8 Median(const Color c)
		{
			return std::max(std::min(c.r, c.g), std::min(std::max(c.r, c.g), c.b));
		}

		/// Intersection over union of two masks over the same pixels.
		template <class A, class B>
		[[nodiscard]] double IoU(const int32 w, const int32 h, A a, B b)
		{
			std::size_t both = 0, either = 0;
			for (int32 y = 0; y < h; ++y)
			{
				for (int32 x = 0; x < w; ++x)
				{
					both += (a(x, y) && b(x, y)) ? 1 : 0;
					either += (a(x, y) || b(x, y)) ? 1 : 0;
				}
			}
			return either ? double(both) / double(either) : 0.0;
		}
	}

	TEST_F(GLDistance, MsdfInkMatchesCoverageInEveryStyle)
	{
		background(ColorF{ 0.0, 0.0, 0.0, 1.0 });
		const Font msdf{ FontMethod::MSDF, 40, test::Path(test::DejaVuSans) };
		const Font bitmap{ 40, test::Path(test::DejaVuSans) };
		ASSERT_EQ(msdf.method(), FontMethod::MSDF);
		const GlyphBitmap h = bitmap.getGlyphBitmapByIndex(bitmap.getGlyphIndex(U'H'));
		ASSERT_FALSE(h.image.isEmpty());
		const Point at{ 100, 100 };
		const int32 ox = at.x + h.left, oy = at.y + bitmap.ascender() - h.top;
		const auto coverage = [&](const int32 x, const int32 y) {
			const int32 cx = x - ox, cy = y - oy;
			return cx >= 0 && cy >= 0 && cx < h.image.width() && cy < h.image.height() && h.image[cy][cx].a > 127;
		};

		// The "H" at (100, 100) in white on black, plain, outlined, shadowed and both, in black.
		const std::pair<const char*, TextStyle::Type> styles[] = { { "msdf-letter", TextStyle::Type::Default },
			{ "msdf-letter-outline", TextStyle::Type::Outline }, { "msdf-letter-shadow", TextStyle::Type::Shadow },
			{ "msdf-letter-outline-shadow", TextStyle::Type::OutlineShadow } };
		for (const auto& [scene, type] : styles)
		{
			SCOPED_TRACE(scene);
			const Image frame = captureScene("text", scene);
			const auto ink = [&](const int32 x, const int32 y) { return frame[y][x].r > 127; };
			const auto both = [&](const int32 x, const int32 y) { return ink(x, y) && coverage(x, y); };
			const bool outlined = (type == TextStyle::Type::Outline || type == TextStyle::Type::OutlineShadow);
			if (!outlined)
			{
				EXPECT_GE(IoU(400, 300, ink, coverage), 0.95);
			}
			else
			{
				// A black outline on black: the text's own ink shows, thinned by the inner threshold.
				EXPECT_GE(IoU(400, 300, both, ink), 0.97) << "the ink lies inside the glyph";
				EXPECT_GE(IoU(400, 300, ink, coverage), 0.7);
			}
		}
	}

	TEST_F(GLDistance, TheGuiFontDrawsKanjiLikeItsBitmapForm)
	{
		background(ColorF{ 0.0, 0.0, 0.0, 1.0 });
		const Font msdf{ FontMethod::MSDF, 20, Typeface::CJK_Regular_JP };
		const Font bitmap{ FontMethod::Bitmap, 20, Typeface::CJK_Regular_JP };
		ASSERT_FALSE(msdf.isEmpty());
		EXPECT_EQ(msdf.method(), FontMethod::MSDF);
		// One glyph at a time at whole pixels: the bitmap font rounds its pen positions, the MSDF one does not.
		const String text = U"機体設定S";
		const Image expected = captureScene("gui", "gui-font-kanji-bitmap");
		const Image frame = captureScene("gui", "gui-font-kanji-msdf");
		const double iou = IoU(
			200, 100, [&](const int32 x, const int32 y) { return frame[y][x].r > 127; },
			[&](const int32 x, const int32 y) { return expected[y][x].r > 127; });
		EXPECT_GE(iou, 0.88);
		EXPECT_EQ(msdf(text).region(Vec2{ 20, 40 }), bitmap(text).region(Vec2{ 20, 40 })) << "same layout";
	}

	TEST_F(GLDistance, SdfOutlineAndShadowShowBesideTheInk)
	{
		background(ColorF{ 0.5, 0.5, 0.5, 1.0 });
		const Font sdf{ FontMethod::SDF, 40, test::Path(test::DejaVuSans) };
		ASSERT_EQ(sdf.method(), FontMethod::SDF);
		const int32 midY = 100 + sdf.ascender() - 14;

		// The "H" at (100, 100) in white on grey, then with a red outline, then with a black shadow 2 px off.
		const Image plain = captureScene("text", "sdf-letter");
		int32 left = -1, right = -1;
		for (int32 x = 90; x < 160; ++x)
		{
			if (White(plain[midY][x]))
			{
				left = (left < 0) ? x : left;
				right = x;
			}
		}
		ASSERT_GT(left, 0);
		ASSERT_GT(right, left + 10);

		const Image outlined = captureScene("text", "sdf-letter-outline");
		int32 firstWhite = -1;
		for (int32 x = left - 4; x <= right; ++x)
		{
			if (White(outlined[midY][x]))
			{
				firstWhite = x;
				break;
			}
		}
		ASSERT_GT(firstWhite, 0);
		const Color beside = outlined[midY][firstWhite - 1];
		EXPECT_GT(int(beside.r), int(beside.g) + 60)
			<< "red 1 px outside the ink: " << int(beside.r) << "," << int(beside.g) << "," << int(beside.b);
		EXPECT_EQ(outlined[midY][left - 6], plain[midY][left - 6]) << "nothing further out";

		const Image shadowed = captureScene("text", "sdf-letter-shadow");
		const Color grey = plain[midY][right + 2];
		const Color below = shadowed[midY + 2][right + 2];
		EXPECT_LT(int(below.r) + 40, int(grey.r)) << "darker 2 px right and below";
		EXPECT_EQ(shadowed[midY][left - 3], plain[midY][left - 3]) << "no shadow up and left";
		EXPECT_TRUE(White(shadowed[midY][(left + right) / 2 - 8])) << "the text stays on top";
	}

	TEST_F(GLDistance, IconsAsDistanceFieldsMatchTheirCoverage)
	{
		const Image coverage = Icon::CreateImage(0xF000, 40);
		ASSERT_FALSE(coverage.isEmpty());
		const Image msdf = Icon::CreateMSDFImage(0xF000, 40);
		const Image sdf = Icon::CreateSDFImage(0xF000, 40);
		ASSERT_FALSE(msdf.isEmpty());
		ASSERT_FALSE(sdf.isEmpty());
		EXPECT_EQ(sdf.size(), msdf.size());
		EXPECT_EQ(Icon::CreateMSDFImage(0xF000, 40, 0).width() + 6, msdf.width()) << "buffer 3 by default";
		EXPECT_EQ(msdf, Icon::CreateMSDFImage(0xF000, 40));
		EXPECT_TRUE(Icon::CreateSDFImage(0x41, 40).isEmpty()) << "no icon font has it";

		// The images have different boxes: take the best of the small shifts between them.
		const auto best = [&](auto inside) {
			double top = 0.0;
			for (int32 dy = -6; dy <= 6; ++dy)
			{
				for (int32 dx = -6; dx <= 6; ++dx)
				{
					const auto ink = [&](const int32 x, const int32 y) {
						const int32 cx = x - dx, cy = y - dy;
						return cx >= 0 && cy >= 0 && cx < coverage.width() && cy < coverage.height() &&
							coverage[cy][cx].a > 127;
					};
					top = std::max(top, IoU(msdf.width(), msdf.height(), ink, inside));
				}
			}
			return top;
		};
		EXPECT_GE(best([&](const int32 x, const int32 y) { return Median(msdf[y][x]) > 127; }), 0.97);
		EXPECT_GE(best([&](const int32 x, const int32 y) { return sdf[y][x].a > 127; }), 0.97);
	}
}
