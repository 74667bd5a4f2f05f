// Text drawn through the OpenGL back end and read back: the bitmap font path against the CPU path of the same text,
// scaling, the cut of a rectangle, colour glyphs and the styles a bitmap font ignores.
#include <cmath>
#include "engine/core/engine/FontAsset.hpp"
#include "engine/core/engine/TextureAsset.hpp"
#include "engine/render/texture/Emoji.hpp"
#include "engine/render/texture/Icon.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/gl4/opengl/GLFrameTest.hpp"
#include "../FontTestSupport.hpp"

namespace vlk
{
	namespace
	{
		class GLText : public test::GLFrameTest
		{
		protected:
			void SetUp() override
			{
				GLFrameTest::SetUp();
				gl.renderer().SetBackground(ColorF{ 0.0, 0.0, 0.0, 1.0 });
				// The clear colour takes effect from the next frame.
				gl.endFrame();
				if (!Registered())
				{
					ASSERT_TRUE(FontAsset::Register(U"UIFontS", 20, Typeface::Mplus_Light));
					Registered() = true;
				}
			}

			static bool& Registered()
			{
				static bool registered = false;
				return registered;
			}

			[[nodiscard]] static double Ink(const Image& image, const Rect& area = Rect{ 0, 0, 800, 600 })
			{
				double sum = 0;
				for (int32 y = std::max(0, area.y); y < std::min(image.height(), area.y + area.h); ++y)
				{
					for (int32 x = std::max(0, area.x); x < std::min(image.width(), area.x + area.w); ++x)
					{
						sum += image[y][x].r;
					}
				}
				return sum;
			}
		};
	}

	TEST_F(GLText, BitmapTextMatchesTheCpuPath)
	{
		const FontAsset font{ U"UIFontS" };
		ASSERT_FALSE(font.isEmpty());
		const DrawableText text = font(U"Body Settings 機体設定");
		// The text at (10, 10) in white; the scenes below draw it again at 30 pixels and in an outline style.
		const Image frame = captureScene("text", "ui-font-text");

		Image painted{ 800, 600, Color{ 0, 0, 0, 255 } };
		text.paint(painted, Vec2{ 10, 10 });
		std::size_t close = 0;
		for (int32 y = 0; y < 600; ++y)
		{
			for (int32 x = 0; x < 800; ++x)
			{
				close += (std::abs(int(frame[y][x].r) - int(painted[y][x].r)) <= 2) ? 1 : 0;
			}
		}
		EXPECT_GE(close, std::size_t(800 * 600 * 0.99));
		const double ink = Ink(frame), cpuInk = Ink(painted);
		ASSERT_GT(cpuInk, 0.0);
		EXPECT_NEAR(ink, cpuInk, cpuInk * 0.01);

		// Half as large again: the ink grows with the area.
		const double scaledInk = Ink(captureScene("text", "ui-font-text-at-30"));
		EXPECT_NEAR(scaledInk, ink * 2.25, ink * 2.25 * 0.05);

		// A bitmap font draws an outline style exactly as the default one.
		const Image outlined = captureScene("text", "ui-font-text-outline-style");
		EXPECT_EQ(outlined, frame);
	}

	TEST_F(GLText, ACutRectangleLeavesNoInkOutside)
	{
		const FontAsset font{ U"UIFontS" };
		const DrawableText text = font(U"The quick brown fox jumps over the lazy dog again and again");
		const RectF area{ 20, 20, 200, double(font.height()) };
		// The text cut by the area, drawn in white.
		const Image frame = captureScene("text", "ui-font-text-cut-by-a-rectangle");
		// The draw says the text did not fit (in a frame of its own, not looked at).
		EXPECT_FALSE(text.draw(area, ColorF{ 1.0 }));
		gl.endFrame();
		EXPECT_EQ(Ink(frame, Rect{ 221, 0, 579, 600 }), 0.0) << "nothing right of the area";
		EXPECT_EQ(Ink(frame, Rect{ 0, 20 + font.height() + 1, 800, 500 }), 0.0) << "nothing below its one line";

		// The dots stand in the last part of the line, near its bottom.
		const double dot = font(U".").region().w;
		ASSERT_GT(text.region().w, 200.0) << "uncut, the line is wider than the area";
		bool dotInk = false;
		for (int32 x = 220 - int32(std::ceil(4 * dot)); x <= 220; ++x)
		{
			dotInk = dotInk || (Ink(frame, Rect{ x, 20 + font.height() / 2, 1, font.height() / 2 }) > 0);
		}
		EXPECT_TRUE(dotInk);
	}

	TEST_F(GLText, ColourGlyphsKeepTheirColours)
	{
		const Font emoji{ 109, test::Path(test::ColorEmoji) };
		ASSERT_TRUE(emoji.hasColor());
		const DrawableText sushi = emoji(U"🍣");
		// The sushi at (100, 100), tinted red: a colour glyph keeps its colours.
		const Image frame = captureScene("text", "colour-emoji");

		const GlyphBitmap glyph = emoji.getGlyphBitmapByIndex(sushi.clusters.at(0).glyphIndex);
		ASSERT_FALSE(glyph.image.isEmpty());
		const int32 ox = 100 + glyph.left, oy = 100 + emoji.ascender() - glyph.top;
		std::size_t close = 0, total = 0;
		for (int32 y = 0; y < glyph.image.height(); ++y)
		{
			for (int32 x = 0; x < glyph.image.width(); ++x)
			{
				const Color c = glyph.image[y][x];
				const Color got = frame[oy + y][ox + x];
				const auto over = [&](const uint8 v) { return int(std::lround(v * c.a / 255.0)); };
				++total;
				close += (std::abs(got.r - over(c.r)) <= 2 && std::abs(got.g - over(c.g)) <= 2 &&
							 std::abs(got.b - over(c.b)) <= 2)
					? 1
					: 0;
			}
		}
		EXPECT_GE(close, std::size_t(total * 0.99)) << close << " of " << total;
	}

	TEST_F(GLText, EmojiAndIconTexturesAndAssets)
	{
		EXPECT_EQ(Texture{ Emoji{ U"🍣" } }.size(), Emoji::ImageSize);
		auto asset = std::make_unique<TextureAssetData>();
		asset->emoji = Emoji{ U"🍣" };
		ASSERT_TRUE(TextureAsset::Register(U"sushi", std::move(asset)));
		EXPECT_EQ(TextureAsset{ U"sushi" }.size(), Emoji::ImageSize);

		const Texture icon{ Icon{ 0, 0xF015 }, 48 };
		EXPECT_FALSE(icon.isEmpty());
		EXPECT_GT(icon.size().x, 24);
		EXPECT_TRUE(Texture(Icon{ 0, 0x41 }, 48).isEmpty()) << "no icon font has it";
		auto iconAsset = std::make_unique<TextureAssetData>();
		iconAsset->icon = Icon{ 0, 0xF015 };
		iconAsset->iconSize = 48;
		ASSERT_TRUE(TextureAsset::Register(U"house", std::move(iconAsset)));
		EXPECT_EQ(TextureAsset{ U"house" }.size(), icon.size());
		EXPECT_FALSE(log.contains(LogSeverity::Info, U"CFont::init(): Failed to create default emojis"));
	}
}
