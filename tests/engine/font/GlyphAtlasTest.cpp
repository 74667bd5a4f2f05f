/*
 * Tests how glyph images are packed into an atlas, how the atlas reaches its texture, and how tabs
 * and control codes move the pen. Packing is checked through the place stored for each glyph index
 * and through the atlas image's size and pixels. The refresh test marks the length of the recorded
 * texture calls before a step and looks only at those added after it. Tests with an atlas start
 * the drawing engine first, so the atlas and its texture are gone before the engine is.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "engine/font/detail/GlyphAtlas.hpp"
#include "FontDrawSupport.hpp"

namespace vlk::test
{
	namespace
	{
		using detail::GlyphAtlas;

		// Only the index is set, because it is the key under which find() looks a glyph up.
		[[nodiscard]] GlyphMetrics Glyph(const GlyphIndex index)
		{
			GlyphMetrics m;
			m.glyphIndex = index;
			return m;
		}

		[[nodiscard]] Point PlaceOf(const GlyphAtlas& atlas, const GlyphIndex index)
		{
			const auto* entry = atlas.find(index);
			// No packed glyph can lie at (-1, -1), so a missing entry fails the comparison instead
			// of dereferencing null.
			return entry ? Point{ entry->regionX, entry->regionY } : Point{ -1, -1 };
		}

		/// The texture calls that change something, without the size queries.
		[[nodiscard]] std::vector<std::string> Changes(const FakeTexture& textures, const std::size_t from)
		{
			const auto all = textures.changes();
			return { all.begin() + std::ptrdiff_t(std::min(from, all.size())), all.end() };
		}
	}

	TEST(GlyphAtlasSize, FollowsTheFontSize)
	{
		// The sizes stand on both sides of each step: 16 is the last to get 512 by 256 and 17 the
		// first to get 768 by 256.
		const std::pair<int32, Point> cases[] = { { 16, { 512, 256 } }, { 17, { 768, 256 } }, { 32, { 768, 256 } },
			{ 33, { 1024, 256 } }, { 48, { 1024, 256 } }, { 49, { 1536, 256 } }, { 64, { 1536, 256 } },
			{ 65, { 2048, 256 } }, { 256, { 2048, 256 } }, { 257, { 4096, 512 } }, { 300, { 4096, 512 } } };
		for (const auto& [size, expected] : cases)
		{
			EXPECT_EQ(detail::InitialAtlasSize(size), expected) << size;
		}
	}

	TEST(GlyphAtlasPacking, RowsPaddingGrowthAndTheLimit)
	{
		FontDrawEngine engine;
		{
			GlyphAtlas atlas;
			ASSERT_TRUE(atlas.packGlyph(20, Image{ 10, 12, Color{ 255 } }, Glyph(1)));
			ASSERT_TRUE(atlas.packGlyph(20, Image{ 5, 5, Color{ 255 } }, Glyph(2)));
			EXPECT_EQ(PlaceOf(atlas, 1), (Point{ 1, 1 }));
			EXPECT_EQ(PlaceOf(atlas, 2), (Point{ 1 + 10 + 2, 1 }));
			EXPECT_EQ(atlas.atlasImage.size(), (Point{ 768, 256 }));
			EXPECT_EQ(atlas.atlasImage[1][1].a, 255);
			// Unused pixels are white with zero alpha, so filtering at a glyph's edge fades it
			// without darkening its colour.
			EXPECT_EQ(atlas.atlasImage[0][0], (Color{ 255, 255, 255, 0 }));
		}
		{
			// Ending exactly one padding short of the edge stays; one pixel more opens a row.
			GlyphAtlas fits, wraps;
			// The width is 768: 1 + 766 + 1 just fits. With 767 the sum is 769, so a row opens
			// although the first is empty, at y = 1 + 0 + 2 = 3.
			ASSERT_TRUE(fits.packGlyph(20, Image{ 766, 4 }, Glyph(1)));
			EXPECT_EQ(PlaceOf(fits, 1), (Point{ 1, 1 }));
			ASSERT_TRUE(wraps.packGlyph(20, Image{ 767, 4 }, Glyph(1)));
			EXPECT_EQ(PlaceOf(wraps, 1), (Point{ 1, 3 }));
			ASSERT_TRUE(wraps.packGlyph(20, Image{ 3, 3 }, Glyph(2)));
			EXPECT_EQ(PlaceOf(wraps, 2), (Point{ 1, 3 + 4 + 2 }));
		}
		{
			GlyphAtlas stays, grows;
			// 1 + 254 + 1 fills the 256 rows exactly. One more row doubles the height to 512,
			// where the space below the glyph must again be transparent white.
			ASSERT_TRUE(stays.packGlyph(20, Image{ 4, 254 }, Glyph(1)));
			EXPECT_EQ(stays.atlasImage.height(), 256);
			ASSERT_TRUE(grows.packGlyph(20, Image{ 4, 255, Color{ 255 } }, Glyph(1)));
			EXPECT_EQ(grows.atlasImage.height(), 512);
			EXPECT_EQ(grows.atlasImage[200][1].a, 255);
			EXPECT_EQ(grows.atlasImage[300][1], (Color{ 255, 255, 255, 0 }));
		}
		{
			GlyphAtlas full;
			ASSERT_TRUE(full.packGlyph(20, Image{ 700, 4 }, Glyph(1)));
			// The pen stands at x = 703, so 100 more pixels need a new row at y = 7. There 7 +
			// 4095 + 1 passes the limit of 4096 and packing fails.
			EXPECT_FALSE(full.packGlyph(20, Image{ 100, 4095 }, Glyph(2)));
			EXPECT_EQ(full.find(2), nullptr);
			// The failed attempt keeps its row change.
			EXPECT_EQ(full.penPos, (Point{ 1, 1 + 4 + 2 }));
			EXPECT_EQ(full.rowHeight, 0);
			EXPECT_LE(full.atlasImage.height(), 4096);
			EXPECT_NE(full.find(1), nullptr);
		}
	}

	TEST(GlyphAtlasRefresh, CreatesAfterGrowthFillsOtherwiseAndSkipsWhenClean)
	{
		FontDrawEngine engine;
		FakeTexture& textures = engine.textures();
		GlyphAtlas atlas;
		ASSERT_TRUE(atlas.packGlyph(20, Image{ 4, 4 }, Glyph(1)));
		// The refresh uploads only while this flag is set and then clears it, as the second call
		// below shows by changing nothing.
		atlas.atlasDirty = true;
		std::size_t mark = textures.changes().size();
		atlas.refreshTexture();
		auto calls = Changes(textures, mark);
		ASSERT_EQ(calls.size(), 1u);
		EXPECT_TRUE(calls[0].starts_with("createDynamic 768x256 data")) << calls[0];
		const TextureID first = atlas.texture().id();

		mark = textures.changes().size();
		atlas.refreshTexture();
		EXPECT_TRUE(Changes(textures, mark).empty());

		// This glyph fits the present image, so the existing texture is filled and keeps its ID.
		ASSERT_TRUE(atlas.packGlyph(20, Image{ 4, 4 }, Glyph(2)));
		atlas.atlasDirty = true;
		mark = textures.changes().size();
		atlas.refreshTexture();
		calls = Changes(textures, mark);
		ASSERT_EQ(calls.size(), 1u);
		EXPECT_TRUE(calls[0].starts_with("fill " + std::to_string(first))) << calls[0];

		// 300 rows do not fit in 256, so the image grows and the old texture no longer has its
		// size. A new one must be created.
		ASSERT_TRUE(atlas.packGlyph(20, Image{ 4, 300 }, Glyph(3)));
		atlas.atlasDirty = true;
		mark = textures.changes().size();
		atlas.refreshTexture();
		calls = Changes(textures, mark);
		ASSERT_FALSE(calls.empty());
		EXPECT_TRUE(calls[0].starts_with("createDynamic 768x512 data")) << calls[0];
		EXPECT_NE(atlas.texture().id(), first);
	}

	TEST(LineLayout, TabStopsAndControlCodes)
	{
		// Space 8, indent 8: a tab width of 64.
		EXPECT_DOUBLE_EQ(detail::TabAdvance(8, 1, 0, 0, 8), 64);
		// The pen moves on to the next stop, 64 - 10 = 54. Standing exactly on a stop, it moves a
		// whole tab width.
		EXPECT_DOUBLE_EQ(detail::TabAdvance(8, 1, 0, 10, 8), 54);
		EXPECT_DOUBLE_EQ(detail::TabAdvance(8, 1, 0, 64, 8), 64);
		// Stops count from the line's start: 110 is 10 past 100, so 54 again.
		EXPECT_DOUBLE_EQ(detail::TabAdvance(8, 1, 100, 110, 8), 54);
		// A zero or non-finite tab width gives 0, which keeps a division by zero or a NaN out of
		// the pen position.
		EXPECT_DOUBLE_EQ(detail::TabAdvance(0, 1, 0, 10, 8), 0);
		EXPECT_DOUBLE_EQ(detail::TabAdvance(8, 1, 0, 10, 0), 0);
		EXPECT_DOUBLE_EQ(detail::TabAdvance(std::numeric_limits<double>::quiet_NaN(), 1, 0, 10, 8), 0);
		EXPECT_DOUBLE_EQ(detail::TabAdvance(8, std::numeric_limits<double>::infinity(), 0, 10, 8), 0);

		FontFaceInfo info;
		info.spaceWidth = 8;
		info.ascender = 15;
		info.descender = 5;
		for (const char32 ch : { char32(U'\r'), char32(0x7F), char32(0x80), char32(0x9F), char32(0) })
		{
			Vec2 pen{ 30, 40 };
			int32 lines = 1;
			EXPECT_TRUE(detail::ApplyControlCode(ch, pen, lines, Vec2{ 10, 0 }, 1, 1, info)) << int(ch);
			EXPECT_EQ(pen, (Vec2{ 30, 40 }));
			EXPECT_EQ(lines, 1);
		}
		Vec2 pen{ 30, 40 };
		int32 lines = 1;
		// 0xA0 is the first code after the control range that ends at 0x9F, so it is left to be
		// handled as a glyph.
		EXPECT_FALSE(detail::ApplyControlCode(0xA0, pen, lines, Vec2{ 10, 0 }, 1, 1, info));
		EXPECT_TRUE(detail::ApplyControlCode(U'\t', pen, lines, Vec2{ 10, 0 }, 1, 1, info));
		// The line starts at 10, so the pen is 20 into it: 64 - 20 = 44, and 30 + 44 = 74.
		EXPECT_EQ(pen, (Vec2{ 74, 40 }));
		EXPECT_TRUE(detail::ApplyControlCode(U'\n', pen, lines, Vec2{ 10, 0 }, 2, 1.5, info));
		// The pen returns to the line's start and goes down (15 + 5) * 2 * 1.5 = 60, from 40 to
		// 100.
		EXPECT_EQ(pen, (Vec2{ 10, 100 }));
		EXPECT_EQ(lines, 2);
	}
}
