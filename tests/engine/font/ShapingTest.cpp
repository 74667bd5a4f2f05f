/*
 * Checks how a font record turns text into glyphs, each with the font it came from and its
 * position in the text. Plain shaping is compared with the output of the hb-shape program, run as
 * a child process and parsed into the same glyph and cluster pairs. Fallback is tested with a
 * small table that stands in for the font component and records which pieces of text are handed
 * on. The remaining tests cover ligatures, empty and invalid input, and whether the M PLUS faces
 * have the characters listed in a data file.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/font/Font.hpp"
#include "engine/font/detail/FontFaceRecord.hpp"
#include "engine/font/detail/FreeTypeLibrary.hpp"
#include "engine/font/detail/IFallbackShaper.hpp"
#include "engine/text/TextCodec.hpp"
#include "../../support/TempFolder.hpp"
#include "FontTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		using detail::FontFaceRecord;
		using detail::FreeTypeLibrary;

		// The form both shapers are reduced to before comparing. The cluster is an index in code
		// points, which hb-shape reports by default and which matches a position in a String.
		struct GlyphCluster
		{
			uint32 glyph;
			std::size_t cluster;

			friend bool operator==(const GlyphCluster&, const GlyphCluster&) = default;
		};

		std::ostream& operator<<(std::ostream& out, const GlyphCluster& g)
		{
			return out << g.glyph << '=' << g.cluster;
		}

		// HarfBuzz's own command-line shaper: "[g=c|g=c...]".
		[[nodiscard]] std::vector<GlyphCluster> HbShape(
			const std::string& font, const String& text, const bool ligatures)
		{
			std::vector<std::string> arguments{ "hb-shape", "--no-positions", "--no-glyph-names" };
			if (!ligatures)
			{
				// These features are what the comparison takes shaping without ligatures to switch
				// off.
				arguments.push_back("--features=-liga,-rlig,-dlig,-calt");
			}
			arguments.push_back(font);
			arguments.push_back(text.toUTF8());
			const ChildResult run = RunProgram(arguments);
			EXPECT_EQ(run.exitCode, 0);
			std::vector<GlyphCluster> glyphs;
			// Keeps what lies before the closing bracket, so "[5=0|7=1]" becomes "5=0|7=1" once
			// the opening one is removed.
			std::string body = run.output.substr(0, run.output.find(']'));
			if (!body.empty() && body.front() == '[')
			{
				body.erase(0, 1);
			}
			std::size_t start = 0;
			while (start < body.size())
			{
				// At the last item find() returns npos, which min() turns into the body's size.
				// For "5=0|7=1" the bar is at 3 and then at 7, and start goes 0, 4, 8, which ends
				// the loop.
				const std::size_t bar = std::min(body.find('|', start), body.size());
				const std::string item = body.substr(start, bar - start);
				const std::size_t equals = item.find('=');
				// std::stoul throws on anything but a number, so the parsing depends on
				// --no-glyph-names above.
				glyphs.push_back({ uint32(std::stoul(item.substr(0, equals))), std::stoul(item.substr(equals + 1)) });
				start = bar + 1;
			}
			return glyphs;
		}

		[[nodiscard]] std::vector<GlyphCluster> OwnGlyphs(const Array<ShapedGlyph>& shaped)
		{
			std::vector<GlyphCluster> glyphs;
			for (const ShapedGlyph& glyph : shaped)
			{
				// Index 0 is the font itself. Any other value would mean that a fallback was used.
				EXPECT_EQ(glyph.fontIndex, 0u);
				glyphs.push_back({ glyph.glyphIndex, glyph.pos });
			}
			return glyphs;
		}

		/// Maps font IDs to records, as the font component does, and remembers each text it was asked for.
		class TableShaper : public detail::IFallbackShaper
		{
		public:
			// Does not own the records; they must outlive the shaping calls.
			std::map<FontID, FontFaceRecord*> records;

			std::vector<String> asked;

			Array<ShapedGlyph> shapeWithoutFallback(
				const FontID id, const StringView text, const bool ligatures) override
			{
				// Recorded before the lookup, so a request for an unknown ID is remembered too.
				asked.emplace_back(text);
				const auto found = records.find(id);
				// Fallback is off for the inner call. With it on, a font listed among its own
				// fallbacks would call itself without end over a character it lacks.
				return (found == records.end()) ? Array<ShapedGlyph>{}
												: found->second->shapeText(text, false, ligatures);
			}
		};

		/// DejaVu Sans (no CJK) with DejaVu Sans Mono (no CJK) as ID 1 and M PLUS 1 (CJK) as ID 2.
		class Fallback : public ::testing::Test
		{
		protected:
			// The body runs after all members are built, so the addresses stored here are valid.
			// ID 3 leads back to the font under test.
			Fallback()
			{
				shaper.records = { { 1, &mono }, { 2, &mplus }, { 3, &font } };
				font.setFallbackShaper(&shaper);
			}

			// Declared before the records, so it is destroyed after them.
			FreeTypeLibrary library;
			FontFaceRecord font{ library, Path(DejaVuSans), 0, FontMethod::Bitmap, 20, FontStyle::Default };
			FontFaceRecord mono{ library, Path(DejaVuSansMono), 0, FontMethod::Bitmap, 20, FontStyle::Default };
			FontFaceRecord mplus{ library, Path(MplusRegular), 0, FontMethod::Bitmap, 20, FontStyle::Default };
			// The handles only carry IDs, which the shaper's table maps to records. They stay
			// members because the fallback list is given weak references to them.
			Font f1{ detail::AssetIDTag{}, 1 };
			Font f2{ detail::AssetIDTag{}, 2 };
			Font self{ detail::AssetIDTag{}, 3 };
			TableShaper shaper;
		};
	}

	TEST(Shaping, GlyphsAndClustersEqualHarfBuzzsShaper)
	{
		struct ShapeCase
		{
			const char* font;
			String text;
			bool ligatures;
			// Zero leaves the count unchecked, and only the comparison with hb-shape applies.
			// "office" gives 4 glyphs with ligatures, as "ffi" becomes one, and 6 without.
			std::size_t glyphCount;
		};
		const std::vector<ShapeCase> cases{
			{ DejaVuSans, U"office", true, 4 },
			{ DejaVuSans, U"office", false, 6 },
			{ DejaVuSans, U"fi", true, 1 },
			{ DejaVuSans, U"fi", false, 2 },
			{ DejaVuSans, U"e\u0301", true, 0 },
			{ DejaVuSans, U"שלום", true, 4 },
			{ MplusRegular, U"Body 機体設定", true, 9 },
			{ MplusRegular, U"Body 機体設定", false, 9 },
		};
		// Must outlive the map of records below, which is destroyed first.
		FreeTypeLibrary library;
		std::map<std::string, std::unique_ptr<FontFaceRecord>> records;
		for (const ShapeCase& c : cases)
		{
			SCOPED_TRACE(std::string{ c.font } + " " + c.text.toUTF8() + (c.ligatures ? " with ligatures" : ""));
			// One record serves all cases of a face, so later cases also show that earlier shaping
			// leaves nothing behind.
			auto& record = records[c.font];
			if (!record)
			{
				record = std::make_unique<FontFaceRecord>(
					library, Path(c.font), 0, FontMethod::Bitmap, 24, FontStyle::Default);
			}
			ASSERT_TRUE(record->isLoaded());
			const auto own = OwnGlyphs(record->shapeText(c.text, false, c.ligatures));
			EXPECT_EQ(own, HbShape(c.font, c.text, c.ligatures));
			if (c.glyphCount != 0)
			{
				EXPECT_EQ(own.size(), c.glyphCount);
			}
			// With fallback on but no fallback fonts the result is the same.
			EXPECT_EQ(OwnGlyphs(record->shapeText(c.text, true, c.ligatures)), own);
		}
	}

	TEST(Shaping, GlyphIndexOfALigatureAndOfNothing)
	{
		FreeTypeLibrary library;
		FontFaceRecord record{ library, Path(DejaVuSans), 0, FontMethod::Bitmap, 24, FontStyle::Default };
		// The expected index comes from hb-shape, so no glyph number of the face is fixed in the
		// test.
		const auto ligature = HbShape(DejaVuSans, U"fi", true);
		ASSERT_EQ(ligature.size(), 1u);
		EXPECT_EQ(record.getGlyphIndex(U"fi"), ligature[0].glyph);
		EXPECT_TRUE(record.hasGlyph(U"fi"));
		// Two glyphs cannot be given as one index, so the answer is 0, the same as for a missing
		// glyph.
		EXPECT_EQ(record.getGlyphIndex(U"ab"), 0u);
		EXPECT_FALSE(record.hasGlyph(U"ab"));
		EXPECT_FALSE(record.hasGlyph(U"漢"));

		EXPECT_TRUE(record.shapeText(U"", false, true).empty());
		EXPECT_TRUE(record.shapeText(U"", true, true).empty());
		EXPECT_FALSE(record.hasGlyph(U""));
		EXPECT_EQ(record.getGlyphIndex(U""), 0u);

		// A record without a face has to answer with empty results.
		FontFaceRecord null;
		EXPECT_TRUE(null.shapeText(U"abc", true, true).empty());
		EXPECT_FALSE(null.hasGlyph(U"a"));
	}

	TEST(Shaping, InvalidCodePointsShapeEachInItsOwnCluster)
	{
		FreeTypeLibrary library;
		FontFaceRecord record{ library, Path(DejaVuSans), 0, FontMethod::Bitmap, 24, FontStyle::Default };
		// Mixes lone surrogates, a value above the Unicode range and a zero between ordinary
		// letters. The view below gets an explicit length, because the zero would end a terminated
		// string early.
		const char32 text[] = { U'a', char32(0xD800), U'b', char32(0x110000), U'c', U'\0', U'd', char32(0xDFFF) };
		const StringView view{ text, std::size(text) };
		const Array<ShapedGlyph> shaped = record.shapeText(view, true, true);
		ASSERT_EQ(shaped.size(), std::size(text));
		for (std::size_t i = 0; i < shaped.size(); ++i)
		{
			EXPECT_EQ(shaped[i].pos, i);
		}
		EXPECT_EQ(shaped[0].glyphIndex, record.getGlyphIndex(U"a"));
		// Invalid values are shaped as the replacement character while keeping their own
		// positions.
		EXPECT_EQ(shaped[1].glyphIndex, record.getGlyphIndex(U"\uFFFD"));
		EXPECT_EQ(shaped[3].glyphIndex, record.getGlyphIndex(U"\uFFFD"));
	}

	TEST_F(Fallback, AMissingCharacterComesFromTheFirstFallbackThatHasIt)
	{
		font.addFallback(f1.weakIDWrapper());
		font.addFallback(f2.weakIDWrapper());
		const GlyphIndex a = font.getGlyphIndex(U"A");
		const GlyphIndex kan = mplus.getGlyphIndex(U"漢");
		ASSERT_NE(a, 0u);
		ASSERT_NE(kan, 0u);
		// The fields are glyph, font and position. Font 0 is the font itself and fallbacks count
		// from 1 in the order added, so { kan, 2, 1 } is a glyph of the second fallback for the
		// character at position 1.
		EXPECT_EQ(font.shapeText(U"A漢", true, true), (Array<ShapedGlyph>{ { a, 0, 0 }, { kan, 2, 1 } }));
		// With fallback off, the missing character stays glyph 0 of the font itself.
		EXPECT_EQ(font.shapeText(U"A漢", false, true), (Array<ShapedGlyph>{ { a, 0, 0 }, { 0, 0, 1 } }));

		// A released fallback is skipped but keeps its place in the numbering.
		f1 = Font{ detail::AssetIDTag{}, 0 };
		EXPECT_EQ(font.shapeText(U"A漢", true, true), (Array<ShapedGlyph>{ { a, 0, 0 }, { kan, 2, 1 } }));
	}

	TEST_F(Fallback, ACharacterNoFontHasStaysTheFontsOwnMissingGlyph)
	{
		font.addFallback(f1.weakIDWrapper());
		font.addFallback(f1.weakIDWrapper());
		const GlyphIndex a = font.getGlyphIndex(U"A");
		EXPECT_EQ(font.shapeText(U"A漢", true, true), (Array<ShapedGlyph>{ { a, 0, 0 }, { 0, 0, 1 } }));
		// The same font was added twice and is asked twice, since duplicates are not merged. It is
		// handed only the missing character, never the "A".
		EXPECT_EQ(shaper.asked, (std::vector<String>{ U"漢", U"漢" }));
	}

	TEST_F(Fallback, ALineFeedKeepsItsOwnGlyphAndPosition)
	{
		font.addFallback(f2.weakIDWrapper());
		const Array<ShapedGlyph> shaped = font.shapeText(U"A\nB", true, true);
		// The fallback must neither drop the line feed nor merge it with a neighbour, or the
		// positions after it would shift.
		ASSERT_EQ(shaped.size(), 3u);
		EXPECT_EQ(shaped[0].pos, 0u);
		EXPECT_EQ(shaped[1].pos, 1u);
		EXPECT_EQ(shaped[2].pos, 2u);
		EXPECT_EQ(shaped[2].glyphIndex, font.getGlyphIndex(U"B"));
	}

	TEST_F(Fallback, AFontAmongItsOwnFallbacksShapesTheRestCorrectly)
	{
		// Handing on the missing character re-enters this same record while its outer call is
		// unfinished. The "B" after it would come out wrong if the inner call overwrote the outer
		// one's glyphs.
		font.addFallback(self.weakIDWrapper());
		font.addFallback(f2.weakIDWrapper());
		const GlyphIndex a = font.getGlyphIndex(U"A");
		const GlyphIndex b = font.getGlyphIndex(U"B");
		const GlyphIndex kan = mplus.getGlyphIndex(U"漢");
		EXPECT_EQ(font.shapeText(U"A漢B", true, true), (Array<ShapedGlyph>{ { a, 0, 0 }, { kan, 2, 1 }, { b, 0, 2 } }));
	}

	TEST_F(Fallback, ARightToLeftRunHandsOnExactlyItsMissingCharacter)
	{
		font.addFallback(f2.weakIDWrapper());
		const String text = U"ש漢ם";
		const Array<ShapedGlyph> shaped = font.shapeText(text, true, true);
		// Glyphs of a right-to-left run come in visual order, so their positions fall 2, 1, 0. The
		// piece handed on has to be worked out from falling positions, and must not take in a
		// neighbouring letter.
		EXPECT_EQ(shaper.asked, std::vector<String>{ U"漢" });
		ASSERT_EQ(shaped.size(), 3u);
		EXPECT_EQ(shaped[0], (ShapedGlyph{ font.getGlyphIndex(U"ם"), 0, 2 }));
		EXPECT_EQ(shaped[1], (ShapedGlyph{ mplus.getGlyphIndex(U"漢"), 1, 1 }));
		EXPECT_EQ(shaped[2], (ShapedGlyph{ font.getGlyphIndex(U"ש"), 0, 0 }));
	}

	TEST(Shaping, TheApplicationsTextsHaveEveryCharacterInMplus)
	{
		const String characters = TextCodec::DecodeUTF8(ReadFile(VELKOR_FONT_TEST_DATA "/app-text-characters.txt"));
		// A short or empty data file would otherwise let the loops below pass without checking
		// much.
		ASSERT_GT(characters.size(), 200u);
		FreeTypeLibrary library;
		for (const char* path : { MplusLight, MplusRegular })
		{
			FontFaceRecord record{ library, Path(path), 0, FontMethod::Bitmap, 20, FontStyle::Default };
			ASSERT_TRUE(record.isLoaded());
			for (const char32 ch : characters)
			{
				EXPECT_TRUE(record.hasGlyph(StringView{ &ch, 1 })) << path << " U+" << std::hex << uint32(ch);
			}
		}
	}
}
