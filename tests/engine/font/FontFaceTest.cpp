/*
 * Tests the record that opens one face of a font file through FreeType, reports its properties and
 * shapes text, along with the small metric functions beside it. The record tests create a library
 * first and then the records that use it, so that the records are destroyed before the library.
 * Expected names, glyph counts and sizes belong to the installed font files, and other releases of
 * those fonts may change them. The failure tests also count captured log lines, because a missing
 * path must stay silent while a damaged file logs a single failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/font/detail/FontFaceRecord.hpp"
#include "engine/font/detail/FreeTypeLibrary.hpp"
#include "engine/font/detail/ShapingFace.hpp"
#include "engine/fs/EmbeddedFiles.hpp"
#include "engine/text/TextCodec.hpp"
#include "../../support/LogCapture.hpp"
#include "../../support/TempFolder.hpp"
#include "FontTestSupport.hpp"

namespace vlk::test
{
	namespace
	{
		using detail::FontFaceRecord;
		using detail::FreeTypeLibrary;

		// Copies the captured lines of one severity in their order, so a test can count that kind
		// without lines of another kind upsetting the number.
		[[nodiscard]] std::vector<LogCapture::Line> LinesOf(const LogCapture& log, const LogSeverity severity)
		{
			std::vector<LogCapture::Line> lines;
			for (const auto& line : log.lines())
			{
				if (line.severity == severity)
				{
					lines.push_back(line);
				}
			}
			return lines;
		}

		// One font, the size asked for and the values its record must then report.
		struct FaceCase
		{
			const char* name;
			String path;
			int32 size;
			const char32* family;
			const char32* style;
			uint32 glyphs;
			bool color;
			// May differ from the requested size: a colour face that falls back to a strike
			// reports that strike's 136, whether 20, 120 or 136 was asked for.
			int32 fontSize;
			int16 ascender;
			// Depth below the baseline as a positive number.
			int16 descender;
			// Space advance in font units per em, or 0 to leave it unchecked.
			double spaceAdvancePerEm;
		};
	}

	// Ascender and descender: hhea (or the colour strike's line metrics) scaled to the size, ascender rounded up
	// and descender down to whole pixels as FreeType does for the size metrics.
	TEST(FontFaceRecord, ReportsTheProperties)
	{
		const std::vector<FaceCase> cases{
			{ "DejaVu Sans, TrueType", Path(DejaVuSans), 32, U"DejaVu Sans", U"Book", 6253, false, 32, 30, 8,
				651.0 / 2048 },
			{ "M PLUS 1 Light, CFF", Path(std::string{ MplusDir } + "Mplus1-Light.otf"), 20, U"M PLUS 1", U"Light",
				6650, false, 20, 24, 6, 293.0 / 1000 },
			{ "minimal WOFF resource", MinimalFontResource, 20, U"Noto Sans CJK JP", U"Regular", 232, false, 20, 24, 6,
				224.0 / 1000 },
			{ "Noto Color Emoji at 20", Path(ColorEmoji), 20, U"Noto Color Emoji", U"Regular", 3968, true, 136, 101, 27,
				0 },
			{ "Noto Color Emoji at 120", Path(ColorEmoji), 120, U"Noto Color Emoji", U"Regular", 3968, true, 136, 101,
				27, 0 },
			{ "Noto Color Emoji at 136", Path(ColorEmoji), 136, U"Noto Color Emoji", U"Regular", 3968, true, 136, 101,
				27, 0 },
		};
		FreeTypeLibrary library;
		ASSERT_TRUE(library.isOpen());
		for (const FaceCase& c : cases)
		{
			SCOPED_TRACE(c.name);
			FontFaceRecord record{ library, c.path, 0, FontMethod::Bitmap, c.size, FontStyle::Default };
			ASSERT_TRUE(record.isLoaded());
			const FontFaceInfo& info = record.getInfo();
			EXPECT_EQ(info.familyName, c.family);
			EXPECT_EQ(info.styleName, c.style);
			EXPECT_EQ(info.num_glyphs, c.glyphs);
			EXPECT_EQ(info.hasColor, c.color);
			EXPECT_EQ(info.fontSize, c.fontSize);
			EXPECT_EQ(info.ascender, c.ascender);
			EXPECT_EQ(info.descender, c.descender);
			EXPECT_EQ(info.indentSize, 8u);
			EXPECT_EQ(record.getMethod(), FontMethod::Bitmap);
			if (c.spaceAdvancePerEm > 0)
			{
				// The advance scales with the requested size: 651/2048 em at size 32 is about
				// 10.17 pixels. The tolerance is one step of FreeType's 26.6 fixed-point format.
				EXPECT_NEAR(info.spaceWidth, c.spaceAdvancePerEm * c.size, 1.0 / 64);
			}
		}
	}

	// At exactly the strike's ppem FreeType accepts the pixel size itself, so no strike is chosen.
	TEST(FontFaceRecord, ColourFaceAtItsStrikePpemKeepsTheRequestedSize)
	{
		FreeTypeLibrary library;
		FontFaceRecord record{ library, Path(ColorEmoji), 0, FontMethod::Bitmap, 109, FontStyle::Default };
		ASSERT_TRUE(record.isLoaded());
		// The same font reports 136 in the table test above, where the size never equals the
		// strike's ppem.
		EXPECT_EQ(record.getInfo().fontSize, 109);
	}

	TEST(FontFaceRecord, ResourceIsReadInPlaceAndMatchesTheSameFileOnDisk)
	{
		FreeTypeLibrary library;
		const FontFaceRecord resource{ library, MinimalFontResource, 0, FontMethod::Bitmap, 24, FontStyle::Default };
		const FontFaceRecord disk{ library, Path(VELKOR_ENGINE_MIN_FONT_FILE), 0, FontMethod::Bitmap, 24,
			FontStyle::Default };
		ASSERT_TRUE(resource.isLoaded());
		ASSERT_TRUE(disk.isLoaded());
		EXPECT_EQ(resource.getInfo(), disk.getInfo());

		const auto embedded = detail::FindEmbeddedFile(MinimalFontResource);
		ASSERT_TRUE(embedded.has_value());
		// Compares the pointers, not only the bytes: the record reads the embedded data where it
		// lies, so that data has to stay in place as long as the record uses it.
		EXPECT_EQ(resource.resourceBytes().data(), embedded->data());
		EXPECT_EQ(resource.resourceBytes().size(), embedded->size());
		EXPECT_TRUE(disk.resourceBytes().empty());
	}

	TEST(FontFaceRecord, EngineFontFacesReportTheirNames)
	{
		FreeTypeLibrary library;
		const char32* collection[] = { U"Noto Sans CJK JP", U"Noto Sans CJK KR", U"Noto Sans CJK SC",
			U"Noto Sans CJK TC", U"Noto Sans CJK HK" };
		// The loop value is the face index inside the collection, so the names above must stand in
		// the file's own order.
		for (std::size_t face = 0; face < 5; ++face)
		{
			const FontFaceRecord record{ library, Path(CJKCollection), face, FontMethod::Bitmap, 16,
				FontStyle::Default };
			ASSERT_TRUE(record.isLoaded()) << face;
			EXPECT_EQ(record.getInfo().familyName, collection[face]);
		}
		const std::pair<const char*, const char32*> weights[] = { { "Thin", U"Thin" }, { "Light", U"Light" },
			{ "Regular", U"Regular" }, { "Medium", U"Medium" }, { "Bold", U"Bold" }, { "ExtraBold", U"ExtraBold" },
			{ "Black", U"Black" } };
		for (const auto& [file, style] : weights)
		{
			const FontFaceRecord record{ library, Path(std::string{ MplusDir } + "Mplus1-" + file + ".otf"), 0,
				FontMethod::Bitmap, 16, FontStyle::Default };
			ASSERT_TRUE(record.isLoaded()) << file;
			EXPECT_EQ(record.getInfo().familyName, U"M PLUS 1");
			EXPECT_EQ(record.getInfo().styleName, style);
		}
	}

	TEST(FontFaceMetrics, AscenderAndDescenderTruncateTowardZero)
	{
		// Inputs are 1/64 pixels with y pointing up, and the descender's sign is reversed. -288 is
		// -4.5 pixels and gives 4, where rounding down would give 5. Likewise -953 is about -14.89
		// and gives -14, not -15.
		EXPECT_EQ(detail::DescenderPixels(-288), 4);
		EXPECT_EQ(detail::AscenderPixels(953), 14);
		EXPECT_EQ(detail::AscenderPixels(-953), -14);
		EXPECT_EQ(detail::DescenderPixels(288), -4);
		EXPECT_EQ(detail::DescenderPixels(0), 0);
	}

	TEST(FontFaceMetrics, StrikeChoiceTakesTheNearestWidthAndTheEarlierOnATie)
	{
		const std::vector<int32> narrowWide{ 109, 136 };
		const std::vector<int32> tie{ 100, 140 };
		const std::vector<int32> tieReversed{ 140, 100 };
		// For 120 the distances are 11 and 16, so the first strike wins. For 130 they are 21 and
		// 6, so the second does.
		EXPECT_EQ(detail::ChooseStrike(narrowWide, 120), 0u);
		EXPECT_EQ(detail::ChooseStrike(narrowWide, 130), 1u);
		// Both strikes are 20 away, so the earlier one is kept whichever way round the widths
		// stand.
		EXPECT_EQ(detail::ChooseStrike(tie, 120), 0u);
		EXPECT_EQ(detail::ChooseStrike(tieReversed, 120), 0u);
		// An empty list also gives 0, so the result alone does not tell that a strike exists.
		EXPECT_EQ(detail::ChooseStrike({}, 120), 0u);
	}

	TEST(FontFaceRecord, BitmapFaceWithoutColourStrikesDoesNotLoad)
	{
		LogCapture log;
		FreeTypeLibrary library;
		// 13 px is none of its strikes' sizes, which FreeType would take as they are.
		const FontFaceRecord record{ library, Path(Terminus), 0, FontMethod::Bitmap, 13, FontStyle::Default };
		EXPECT_FALSE(record.isLoaded());
		EXPECT_EQ(LinesOf(log, LogSeverity::Fail).size(), 1u);
	}

	TEST(FontFaceRecord, DistanceFieldOnAFaceThatIsNotScalableFallsBackToBitmap)
	{
		LogCapture log;
		FreeTypeLibrary library;
		// Distance fields are made from outlines, which this bitmap face lacks. The record still
		// loads, but with the method changed, so callers must read the method back instead of
		// assuming the one they asked for.
		const FontFaceRecord record{ library, Path(ColorEmoji), 0, FontMethod::SDF, 40, FontStyle::Default };
		ASSERT_TRUE(record.isLoaded());
		EXPECT_EQ(record.getMethod(), FontMethod::Bitmap);
		const auto warnings = LinesOf(log, LogSeverity::Warning);
		ASSERT_EQ(warnings.size(), 1u);
		EXPECT_EQ(warnings[0].text,
			U"Font `Noto Color Emoji` doesn't have FT_FACE_FLAG_SCALABLE property, fallback to FontMethod::Bitmap");

		// Dropping the earlier warning lets the last check show that a scalable face logs nothing.
		log.clear();
		const FontFaceRecord scalable{ library, Path(DejaVuSans), 0, FontMethod::MSDF, 40, FontStyle::Default };
		ASSERT_TRUE(scalable.isLoaded());
		EXPECT_EQ(scalable.getMethod(), FontMethod::MSDF);
		EXPECT_TRUE(log.lines().empty());
	}

	TEST(FontFaceRecord, BoldWidensTheSpaceAndItalicLeavesIt)
	{
		FreeTypeLibrary library;
		const String path = Path(DejaVuSans);
		const FontFaceRecord regular{ library, path, 0, FontMethod::Bitmap, 32, FontStyle::Default };
		const FontFaceRecord bold{ library, path, 0, FontMethod::Bitmap, 32, FontStyle::Bold };
		const FontFaceRecord italic{ library, path, 0, FontMethod::Bitmap, 32, FontStyle::Italic };
		const FontFaceRecord sdfBold{ library, path, 0, FontMethod::SDF, 32, FontStyle::Bold };
		EXPECT_GT(bold.getInfo().spaceWidth, regular.getInfo().spaceWidth);
		EXPECT_EQ(italic.getInfo().spaceWidth, regular.getInfo().spaceWidth);
		// The widening must not depend on the method, or the same bold text would be spaced
		// differently in Bitmap and SDF.
		EXPECT_EQ(sdfBold.getInfo().spaceWidth, bold.getInfo().spaceWidth);
		EXPECT_EQ(bold.getInfo().style, 1);
	}

	TEST(FontFaceRecord, MissingPathsFailSilently)
	{
		LogCapture log;
		FreeTypeLibrary library;
		// A successful load comes first, so the silence checked at the end covers success as well
		// as missing files.
		const FontFaceRecord disk{ library, Path(DejaVuSans), 0, FontMethod::Bitmap, 16, FontStyle::Default };
		EXPECT_TRUE(disk.isLoaded());
		for (const String& path :
			{ String{ U"/engine/font/none.ttf" }, Path("/nonexistent/folder/font.ttf"), String{} })
		{
			const FontFaceRecord record{ library, path, 0, FontMethod::Bitmap, 16, FontStyle::Default };
			EXPECT_FALSE(record.isLoaded()) << path;
		}
		EXPECT_TRUE(log.lines().empty());
	}

	TEST(FontFaceRecord, DamagedInputIsNotLoadedAndLogsOneFailLine)
	{
		TempFolder folder;
		const std::string font = ReadFile(DejaVuSans);
		// The cuts below only count as damage if the whole font is much longer than they are.
		ASSERT_GT(font.size(), 100000u);
		// A fixed seed gives the same noise on every run, since the standard specifies this
		// generator's sequence.
		std::mt19937 random{ 15 };
		std::string noise(4096, '\0');
		for (char& byte : noise)
		{
			byte = char(random());
		}
		WriteFile(folder / "cut12.ttf", font.substr(0, 12));
		WriteFile(folder / "cut1000.ttf", font.substr(0, 1000));
		WriteFile(folder / "half.ttf", font.substr(0, font.size() / 2));
		WriteFile(folder / "empty.ttf", "");
		WriteFile(folder / "random.ttf", noise);

		struct DamagedCase
		{
			String path;
			std::size_t face;
		};
		// Two cases use intact files with a face index that does not exist: 10 is past the
		// collection's last face, and 0x10001 asks FreeType for face 1 in its low 16 bits and
		// named instance 1 above them.
		const std::vector<DamagedCase> cases{
			{ Path(folder / "cut12.ttf"), 0 },
			{ Path(folder / "cut1000.ttf"), 0 },
			{ Path(folder / "half.ttf"), 0 },
			{ Path(folder / "empty.ttf"), 0 },
			{ Path(folder / "random.ttf"), 0 },
			{ Path(CJKCollection), 10 },
			{ Path(DejaVuSans), 0x10001 },
			{ U"/fonttest/cut1000.ttf", 0 },
			{ U"/fonttest/empty.ttf", 0 },
		};
		FreeTypeLibrary library;
		for (const DamagedCase& c : cases)
		{
			SCOPED_TRACE(c.path.toUTF8());
			// A new capture for each case, set up before the record opens its file, so the one
			// expected line belongs to this case alone.
			LogCapture log;
			FontFaceRecord record{ library, c.path, c.face, FontMethod::Bitmap, 16, FontStyle::Default };
			EXPECT_FALSE(record.isLoaded());
			const auto lines = log.lines();
			ASSERT_EQ(lines.size(), 1u);
			EXPECT_EQ(lines[0].severity, LogSeverity::Fail);
			EXPECT_TRUE(lines[0].text.starts_with(U"❌ Font `" + c.path + U"`: FreeType error ")) << lines[0].text;
			// A record that failed to load can still be called: shaping gives an empty result
			// instead of reaching for a face that was never opened.
			EXPECT_TRUE(record.shapeText(U"abc", true, true).empty());
		}
	}

	TEST(FontFaceRecord, ReleaseTwiceLeavesAnEmptyRecord)
	{
		FreeTypeLibrary library;
		FontFaceRecord record{ library, MinimalFontResource, 0, FontMethod::Bitmap, 16, FontStyle::Default };
		ASSERT_TRUE(record.isLoaded());
		// Moves the indent from the loaded 8 to 4, so the comparison after release() also covers a
		// field changed after loading.
		record.setIndentSize(4);
		EXPECT_EQ(record.getInfo().indentSize, 4u);
		record.release();
		// The second call must find nothing left to free, since closing the same face twice would
		// corrupt FreeType's state.
		record.release();
		EXPECT_EQ(record.getInfo(), FontFaceInfo{});
		EXPECT_TRUE(record.resourceBytes().empty());
		EXPECT_TRUE(record.shapeText(U"a", true, true).empty());

		// A record built without a library or path counts as loaded although it opened no file,
		// and release() must cope with it as well.
		FontFaceRecord null;
		EXPECT_TRUE(null.isLoaded());
		EXPECT_EQ(null.getInfo().indentSize, 8u);
		null.release();
		null.release();
	}

	// Run by tools/fonts/run-tsan.sh under ThreadSanitizer as well.
	TEST(FontFaceRecord, RecordsOpenAndCloseOnManyThreadsOverOneLibrary)
	{
		// FreeType does not lock a library that several threads share, so opening and closing
		// faces has to be serialised in the code under test.
		FreeTypeLibrary library;
		const String disk = Path(DejaVuSans);
		std::vector<std::thread> threads;
		// Each thread writes only its own element and the vector is never resized meanwhile, so
		// the counters need no lock.
		std::vector<int> loaded(8, 0);
		for (int t = 0; t < 8; ++t)
		{
			// The thread number is captured by value because the loop goes on changing it. The
			// other captures are references, which hold because the threads are joined before
			// those objects go away.
			threads.emplace_back([&, t] {
				for (int i = 0; i < 200; ++i)
				{
					const StringView path = (i % 2) ? StringView{ MinimalFontResource } : StringView{ disk };
					// Odd rounds open the embedded resource and even rounds the disk file, at
					// sizes 12 to 16, so both ways of loading overlap across the threads.
					FontFaceRecord record{ library, path, 0, FontMethod::Bitmap, 12 + (i % 5), FontStyle::Default };
					if (record.isLoaded() && record.hasGlyph(U"a"))
					{
						++loaded[t];
					}
				}
			});
		}
		for (std::thread& thread : threads)
		{
			// Joining comes before the counters are read, as reading them while a thread still
			// counts would be a data race.
			thread.join();
		}
		EXPECT_EQ(loaded, std::vector<int>(8, 200));
	}
}
