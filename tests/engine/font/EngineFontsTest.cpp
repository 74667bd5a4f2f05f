/*
 * Starts small extraction programs as child processes, each with a temporary folder as its cache
 * home, and judges them by exit code, printed lines and the files left in the cache. RunExtraction
 * passes a scenario name through the environment and sorts the output into an Extraction, which
 * the tests then query. The cache folder is the only state that passes from one run to the next,
 * so the order of runs on one TempFolder is part of what a test checks. Expected contents come
 * from the installed font and sound bank files, compared byte for byte, so those files must be
 * present. The test with a slow sync also starts a child directly, since it has to act while that
 * child is still running.
 */
#include <gtest/gtest.h>
#include <cstdio>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "../../support/SeededTemporaries.hpp"
#include "../../support/TempFolder.hpp"
#include "../../support/slowsync/SlowSync.hpp"
#include "xvfb/ChildProcess.hpp"

namespace vlk::test
{
	namespace
	{
		namespace fs = std::filesystem;

		// The compressed rows the full-set program embeds, with the Debian file each one is.
		const std::vector<std::pair<std::string, std::string>> CompressedRows{
			{ "noto-cjk/NotoSansCJK-Regular.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc" },
			{ "noto-emoji/NotoColorEmoji.ttf", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf" },
			{ "mplus/mplus-1p-thin.ttf", "/usr/share/fonts/opentype/mplus/Mplus1-Thin.otf" },
			{ "mplus/mplus-1p-light.ttf", "/usr/share/fonts/opentype/mplus/Mplus1-Light.otf" },
			{ "mplus/mplus-1p-regular.ttf", "/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf" },
			{ "mplus/mplus-1p-medium.ttf", "/usr/share/fonts/opentype/mplus/Mplus1-Medium.otf" },
			{ "mplus/mplus-1p-bold.ttf", "/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf" },
			{ "mplus/mplus-1p-heavy.ttf", "/usr/share/fonts/opentype/mplus/Mplus1-ExtraBold.otf" },
			{ "mplus/mplus-1p-black.ttf", "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf" },
			{ "fontawesome/fontawesome-solid.otf", "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf" },
			{ "fontawesome/fontawesome-brands.otf", "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf" },
			{ "materialdesignicons/materialdesignicons-webfont.ttf",
				"/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf" },
		};

		// The parsed output of one run. The result is true only after a line that is exactly
		// "RESULT 1"; "RESULT 0" and no result line at all both leave it false, so tests of a
		// failure also look for the log line that explains it.
		struct Extraction
		{
			bool result = false;
			std::vector<std::string> lines;
			std::string describe;

			// Adds one for each line that begins with the prefix. With "LOG 4 ℹ️" it counts the
			// rows found in the cache but not the "LOG 4 fontCacheDirectory" line, which has the
			// same level but no sign after it.
			[[nodiscard]] std::size_t count(const std::string& prefix) const
			{
				std::size_t n = 0;
				for (const std::string& line : lines)
				{
					n += line.starts_with(prefix);
				}
				return n;
			}

			// Compares whole lines, so expected text must match to the last character, including
			// the sign and the backquotes.
			[[nodiscard]] bool has(const std::string& line) const
			{
				return std::find(lines.begin(), lines.end(), line) != lines.end();
			}
		};

		// Blocks until the child has ended. A non-zero exit code is recorded as a failure but does
		// not stop the parsing, so the caller still gets the lines printed up to then. Scenarios
		// that expect a failed extraction or a caught exception must therefore still exit with 0.
		[[nodiscard]] Extraction RunExtraction(const std::string& program, const std::string& cacheHome,
			const std::string& scenario = "", const std::vector<EnvironmentChange>& more = {})
		{
			ChildOptions options;
			options.environment = { { "XDG_CACHE_HOME", cacheHome }, { "VELKOR_TEST_SCENARIO", scenario } };
			options.environment.insert(options.environment.end(), more.begin(), more.end());
			const ChildRun run = RunChild({ program }, options);
			Extraction extraction;
			extraction.describe = run.describe();
			EXPECT_EQ(run.exitCode, 0) << extraction.describe;
			std::istringstream out{ run.out };
			for (std::string line; std::getline(out, line);)
			{
				if (line == "RESULT 1")
				{
					extraction.result = true;
				}
				// The file reader's and writer's own open and close lines are not the extraction's.
				else if (line != "RESULT 0" && line.find(" BinaryReader: ") == std::string::npos &&
					line.find(" BinaryWriter: ") == std::string::npos)
				{
					extraction.lines.push_back(line);
				}
			}
			return extraction;
		}

		[[nodiscard]] std::string Found(const std::string& row)
		{
			return "LOG 4 ℹ️ Engine font `" + row + "` found in the user cache directory";
		}

		// Ends in a slash, so a row name can be appended as it is. The version in the path has to
		// be the one the programs use; the first test compares it with the folder they log. The
		// slow sync test spells out the same path itself and must change with it.
		[[nodiscard]] std::string FontCache(const TempFolder& home)
		{
			return home.path() + "/Velkor/0.6.16/font/";
		}

		// Passing an error code makes a folder that cannot be opened an empty walk rather than an
		// exception. A missing cache therefore also gives an empty list, which is why callers
		// check for the expected fonts as well.
		[[nodiscard]] std::vector<std::string> LeftoverTemporaries(const std::string& folder)
		{
			std::vector<std::string> found;
			std::error_code error;
			for (const auto& entry : fs::recursive_directory_iterator(folder, error))
			{
				if (entry.path().extension() == ".tmp")
				{
					found.push_back(entry.path().string());
				}
			}
			return found;
		}

		// The first missing row ends this function but not the calling test. The contents are
		// compared inside EXPECT_TRUE because EXPECT_EQ would print both files, many megabytes of
		// font data, on a mismatch.
		void ExpectEveryRowEqualsItsSource(const std::string& cache)
		{
			for (const auto& [row, source] : CompressedRows)
			{
				ASSERT_TRUE(fs::is_regular_file(cache + row)) << row;
				EXPECT_TRUE(ReadFile(cache + row) == ReadFile(source)) << row;
			}
		}
	}

	TEST(EngineFonts, FirstStartExtractsLaterStartsFindAndADeletedFileComesBack)
	{
		TempFolder home;
		const std::string cache = FontCache(home);
		const Extraction first = RunExtraction(VELKOR_FONT_EXTRACT_FULL, home.path());
		ASSERT_TRUE(first.result) << first.describe;
		EXPECT_TRUE(first.has("LOG 4 fontCacheDirectory: " + cache)) << first.describe;
		EXPECT_EQ(first.count("LOG 4 ℹ️"), 0u);
		// On an empty cache the folder line is the only one left after filtering: a row that is
		// extracted without trouble logs nothing.
		EXPECT_EQ(first.lines.size(), 1u) << first.describe;
		ExpectEveryRowEqualsItsSource(cache);
		// The minimal font is used from the program itself and must not be written to the cache.
		EXPECT_FALSE(fs::exists(cache + "min"));
		EXPECT_TRUE(LeftoverTemporaries(cache).empty());

		// fontconfig reads the cached collection as the five regional faces first.
		const ChildResult scan = RunProgram(
			{ "fc-scan", "--format", "%{index} %{family[0]}\n", cache + "noto-cjk/NotoSansCJK-Regular.ttc" });
		EXPECT_TRUE(scan.output.starts_with(
			"0 Noto Sans CJK JP\n1 Noto Sans CJK KR\n2 Noto Sans CJK SC\n3 Noto Sans CJK TC\n4 Noto Sans CJK HK\n"))
			<< scan.output;

		// The times are taken before the second start, so an unchanged time afterwards shows that
		// the row was found and not written again with the same contents.
		std::map<std::string, fs::file_time_type> times;
		for (const auto& [row, source] : CompressedRows)
		{
			times[row] = fs::last_write_time(cache + row);
		}
		const Extraction second = RunExtraction(VELKOR_FONT_EXTRACT_FULL, home.path());
		ASSERT_TRUE(second.result) << second.describe;
		// One line for each of the 12 entries in CompressedRows; a row added there changes this
		// number and the 11 below.
		EXPECT_EQ(second.count("LOG 4 ℹ️"), 12u);
		for (const auto& [row, source] : CompressedRows)
		{
			EXPECT_TRUE(second.has(Found(row))) << row;
			EXPECT_EQ(fs::last_write_time(cache + row), times[row]) << row;
		}

		fs::remove(cache + "mplus/mplus-1p-bold.ttf");
		const Extraction third = RunExtraction(VELKOR_FONT_EXTRACT_FULL, home.path());
		ASSERT_TRUE(third.result) << third.describe;
		// 12 rows less the deleted one, which is extracted again and so is not reported as found.
		EXPECT_EQ(third.count("LOG 4 ℹ️"), 11u);
		EXPECT_FALSE(third.has(Found("mplus/mplus-1p-bold.ttf")));
		ExpectEveryRowEqualsItsSource(cache);
		for (const auto& [row, source] : CompressedRows)
		{
			if (row != "mplus/mplus-1p-bold.ttf")
			{
				EXPECT_EQ(fs::last_write_time(cache + row), times[row]) << row;
			}
		}
	}

	// A start, even one that finds every row, removes the temporaries of extractions that were killed.
	TEST(EngineFonts, AStartSweepsTheTemporariesOfKilledExtractions)
	{
		TempFolder home;
		const std::string cache = FontCache(home);
		ASSERT_TRUE(RunExtraction(VELKOR_FONT_EXTRACT_FULL, home.path()).result);
		// Seeded after the first start, which has created the folders and filled the cache. The
		// second start then finds every row and has nothing to extract, so only the sweep can
		// account for the temporaries that go.
		const SeededTemporaries seeded{ { cache, cache + "mplus", cache + "noto-cjk" } };
		const Extraction again = RunExtraction(VELKOR_FONT_EXTRACT_FULL, home.path());
		EXPECT_TRUE(again.result) << again.describe;
		EXPECT_EQ(seeded.check(), "");
	}

	// Two programs start at once on a busy disk, the second while the first syncs its extraction. The second's start
	// sweeps the cache when the first's temporary is past the sweep's grace, or, after a sync of minutes, older than
	// any age a sweep might count: it is the first program's, held to its rename, and stays. Or the second, on a
	// quick disk, has put its whole copy in place when the first's temporary goes: the first's extraction fails, and
	// it takes the copy in place, which it keeps. Either way both programs have the font and the cache holds it.
	TEST(EngineFonts, ASecondStartWhileTheFirstSyncsLeavesItsExtraction)
	{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
		// Sanitizer builds run slower and get twice the time. The wait must outlast everything
		// done while the first program syncs, including the whole second run in the quick case, or
		// the checks that it is still running fail.
		constexpr std::chrono::milliseconds syncWait{ 12000 };
#else
		constexpr std::chrono::milliseconds syncWait{ 6000 };
#endif
		const std::string row = "mplus/mplus-1p-light.ttf";
		for (const SecondStart when : SecondStarts)
		{
			SCOPED_TRACE(Describe(when));
			TempFolder home;
			const std::string cache = fs::canonical(home.path()).string() + "/Velkor/0.6.16/font/";
			// The trailing slash is cut off, so the slow sync is given the folder as
			// "…/0.6.16/font".
			const std::vector<EnvironmentChange> busy =
				SlowSyncEnvironment(cache.substr(0, cache.size() - 1), syncWait);
			ChildOptions options;
			options.environment = { { "XDG_CACHE_HOME", home.path() }, { "VELKOR_TEST_SCENARIO", "" } };
			options.environment.insert(options.environment.end(), busy.begin(), busy.end());
			// RunExtraction would return only after the child's end, so the first program is
			// started here with the same two variables plus the slow sync ones.
			StartedChild first{ { VELKOR_FONT_EXTRACT_LIGHT }, options };
			const std::optional<std::string> temporary =
				WaitForSlowSync(first, cache + "mplus/", ".tmp", std::chrono::milliseconds{ 60000 });
			// The wait in the message runs only when no temporary appeared; on success the first
			// program is left syncing.
			ASSERT_TRUE(temporary) << first.wait(std::chrono::milliseconds{ 60000 }).describe();
			ASSERT_EQ(PrepareSecondStart(when, *temporary, syncWait), "");
			// If the first program had already finished, the two starts would no longer overlap
			// and the case would prove nothing.
			ASSERT_TRUE(first.running()) << "the first program is still syncing";
			const bool quick = (when == SecondStart::QuickThenTemporaryGone);
			// In the quick case the second program runs without the slow sync, so it can finish
			// while the first is still waiting.
			const Extraction second =
				RunExtraction(VELKOR_FONT_EXTRACT_LIGHT, home.path(), "", quick ? NoChange : busy);
			if (quick)
			{
				ASSERT_TRUE(second.result) << second.describe;
				// Removed only after the second program has put its copy in place and before the
				// first one's sync ends, so the first has nothing left to rename and must fall
				// back on that copy.
				fs::remove(*temporary);
				ASSERT_TRUE(first.running()) << "the first program is still syncing";
			}
			const ChildRun run = first.wait(std::chrono::milliseconds{ 60000 });
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			EXPECT_NE(run.out.find("RESULT 1"), std::string::npos) << run.describe();
			EXPECT_TRUE(second.result) << second.describe;
			EXPECT_TRUE(ReadFile(cache + row) == ReadFile("/usr/share/fonts/opentype/mplus/Mplus1-Light.otf"));
			EXPECT_TRUE(LeftoverTemporaries(cache).empty());
		}
	}

	TEST(EngineFonts, TheSoundFontResourceDecompressesToTheDebianBank)
	{
		TempFolder home;
		const std::string output = home / "soundfont/GMGSx.sf2";
		// The soundfont scenario takes its target from VELKOR_TEST_OUTPUT instead of the font
		// cache.
		const Extraction run =
			RunExtraction(VELKOR_FONT_EXTRACT_FULL, home.path(), "soundfont", { { "VELKOR_TEST_OUTPUT", output } });
		ASSERT_TRUE(run.result) << run.describe;
		EXPECT_TRUE(ReadFile(output) == ReadFile("/usr/share/sounds/sf2/TimGM6mb.sf2"));
	}

	TEST(EngineFonts, ADamagedResourceStopsTheWalkAndLeavesNoFile)
	{
		TempFolder home;
		const std::string cache = FontCache(home);
		const Extraction run = RunExtraction(VELKOR_FONT_EXTRACT_DAMAGED, home.path());
		EXPECT_FALSE(run.result);
		EXPECT_TRUE(run.has("LOG 0 ✖ Engine font `mplus/mplus-1p-light.ttf` decompression failed")) << run.describe;
		// The walk goes thin, light, regular. Thin comes before the damaged row and stays, light
		// must not be left half written, and regular is never reached.
		EXPECT_TRUE(fs::is_regular_file(cache + "mplus/mplus-1p-thin.ttf"));
		EXPECT_FALSE(fs::exists(cache + "mplus/mplus-1p-light.ttf"));
		EXPECT_FALSE(fs::exists(cache + "mplus/mplus-1p-regular.ttf"));
		EXPECT_TRUE(LeftoverTemporaries(cache).empty());
	}

	TEST(EngineFonts, TwoStartsAtOnceBothSucceedWithCompleteFiles)
	{
		TempFolder home;
		// The explicit launch policy matters: with the default one both calls might be deferred
		// until get() and run one after the other, and the two programs would never compete.
		auto a = std::async(std::launch::async, [&] { return RunExtraction(VELKOR_FONT_EXTRACT_FULL, home.path()); });
		auto b = std::async(std::launch::async, [&] { return RunExtraction(VELKOR_FONT_EXTRACT_FULL, home.path()); });
		const Extraction first = a.get();
		const Extraction second = b.get();
		EXPECT_TRUE(first.result) << first.describe;
		EXPECT_TRUE(second.result) << second.describe;
		ExpectEveryRowEqualsItsSource(FontCache(home));
		EXPECT_TRUE(LeftoverTemporaries(FontCache(home)).empty());
	}

	TEST(EngineFonts, ACacheFolderThatIsAFileFailsAtTheFirstCompressedRow)
	{
		TempFolder home;
		WriteFile(home / "file", "not a folder");
		const Extraction run = RunExtraction(VELKOR_FONT_EXTRACT_FULL, home / "file");
		EXPECT_FALSE(run.result);
		// Nothing can be created below a regular file, so the first compressed row fails. A walk
		// that went on to the next row would log a further failure and give more than two lines.
		EXPECT_EQ(run.lines.size(), 2u) << run.describe;
		EXPECT_TRUE(run.has("LOG 0 ✖ Engine font `noto-cjk/NotoSansCJK-Regular.ttc` decompression failed"))
			<< run.describe;
	}

	TEST(EngineFonts, TheHeadlessFontComponentStopsWhenTheFontsCannotBeExtracted)
	{
		TempFolder home;
		WriteFile(home / "file", "not a folder");
		const Extraction failed = RunExtraction(VELKOR_FONT_EXTRACT_FULL, home / "file", "init");
		EXPECT_TRUE(failed.has("THROWN CFont_Headless::init(): Failed to extract font files")) << failed.describe;
		// This cache home is usable, so here the damaged resource causes the failure. The full
		// program then starts on the same, partly filled cache and must succeed.
		const Extraction started = RunExtraction(VELKOR_FONT_EXTRACT_DAMAGED, home.path() + "/ok", "init");
		EXPECT_TRUE(started.has("THROWN CFont_Headless::init(): Failed to extract font files")) << started.describe;
		const Extraction full = RunExtraction(VELKOR_FONT_EXTRACT_FULL, home.path() + "/ok", "init");
		EXPECT_TRUE(full.has("INIT OK")) << full.describe;
	}

	TEST(EngineFonts, AProgramWithoutTheMinimalFontFails)
	{
		TempFolder home;
		const Extraction run = RunExtraction(VELKOR_FONT_EXTRACT_NO_MINIMAL, home.path());
		EXPECT_FALSE(run.result);
		EXPECT_TRUE(run.has("LOG 0 ✖ Engine font `min/velkor-min.woff` not found")) << run.describe;
	}

	TEST(EngineFonts, TypefacesResolveToTheFirstCandidateThatExists)
	{
		TempFolder home;
		const std::string cache = FontCache(home);
		const std::string minimal = "/engine/font/min/velkor-min.woff|0|1";
		// Expected answers for an empty and a filled cache, indexed by typeface value. Each reads
		// path, face index within the file, and 1 or 0 for whether the file exists.
		std::vector<std::string> empty;
		for (int value = 0; value <= 5; ++value)
		{
			empty.push_back(minimal);
		}
		// The order is that of the typeface values from 6 on: mplus-1p-bold is at position 5 here
		// and so is typeface 11, the number the warning test uses for it.
		const char* single[] = { "noto-emoji/NotoColorEmoji.ttf", "mplus/mplus-1p-thin.ttf", "mplus/mplus-1p-light.ttf",
			"mplus/mplus-1p-regular.ttf", "mplus/mplus-1p-medium.ttf", "mplus/mplus-1p-bold.ttf",
			"mplus/mplus-1p-heavy.ttf", "mplus/mplus-1p-black.ttf", "fontawesome/fontawesome-solid.otf",
			"fontawesome/fontawesome-brands.otf", "materialdesignicons/materialdesignicons-webfont.ttf" };
		std::vector<std::string> full;
		// Typefaces 0 to 4 share one collection file and differ only in the face index.
		for (int face = 0; face <= 4; ++face)
		{
			full.push_back(cache + "noto-cjk/NotoSansCJK-Regular.ttc|" + std::to_string(face) + "|1");
		}
		// No monochrome emoji font and no separate Japanese font: the minimal font stays the answer.
		full.push_back(minimal);
		for (const char* row : single)
		{
			empty.push_back(cache + row + "|0|0");
			full.push_back(cache + row + "|0|1");
		}
		// The last value, 17, resolves to no path at all, whatever the cache holds.
		empty.push_back("|0|0");
		full.push_back("|0|0");

		// Each line must carry the next number in turn, so a skipped, repeated or foreign line
		// fails. For "TYPEFACE 11|path|0|0" the bar is at position 11, the two characters from
		// position 9 give "11", and the rest after the bar is kept as the answer.
		const auto resolve = [&] {
			std::vector<std::string> answers;
			for (const std::string& line : RunExtraction(VELKOR_FONT_EXTRACT_FULL, home.path(), "resolve").lines)
			{
				const std::size_t bar = line.find('|');
				EXPECT_EQ(line.substr(0, 9), "TYPEFACE ");
				EXPECT_EQ(line.substr(9, bar - 9), std::to_string(answers.size()));
				answers.push_back(line.substr(bar + 1));
			}
			return answers;
		};
		// Has to come before the extraction below: resolving alone must not fill the cache.
		EXPECT_EQ(resolve(), empty);
		ASSERT_TRUE(RunExtraction(VELKOR_FONT_EXTRACT_FULL, home.path()).result);
		EXPECT_EQ(resolve(), full);
	}

	TEST(EngineFonts, TheFullSetMakesTheEmojiAndIconFaces)
	{
		TempFolder home;
		const Extraction run = RunExtraction(VELKOR_FONT_EXTRACT_FULL, home.path(), "faces");
		for (const char* absent : { "Failed to create default emojis", "Failed to create default icons" })
		{
			// Searches within each line, since the message may stand behind a log level and other
			// text.
			for (const std::string& line : run.lines)
			{
				EXPECT_EQ(line.find(absent), std::string::npos) << line;
			}
		}
		// The colour face's one strike is 136 wide; its images keep that size.
		EXPECT_TRUE(run.has("EMOJI 1 136x128")) << run.describe;
		EXPECT_TRUE(run.has("FLAG 1")) << run.describe;
		EXPECT_TRUE(run.has("FLAGSPACE 0 0")) << run.describe;
		EXPECT_TRUE(run.has("SILHOUETTE 1 1")) << run.describe;
		EXPECT_TRUE(run.has("ICONS 1 1 1")) << run.describe;
		EXPECT_TRUE(run.has("ICONUNKNOWN 0x0")) << run.describe;
		std::string sizes;
		for (const std::string& line : run.lines)
		{
			// Keeps the last matching line. If there is none, the string stays empty, sscanf does
			// not return 6 and the test stops there.
			sizes = line.starts_with("ICONSIZES ") ? line : sizes;
		}
		int w0 = 0, h0 = 0, w32 = 0, h32 = 0, w64 = 0, h64 = 0;
		ASSERT_EQ(std::sscanf(sizes.c_str(), "ICONSIZES %dx%d %dx%d %dx%d", &w0, &h0, &w32, &h32, &w64, &h64), 6)
			<< run.describe;
		EXPECT_LE(w0, 2) << "size 0 renders at one pixel";
		// Doubling the size must double the image, give or take two pixels for rounding: a width
		// of 30 at size 32 allows 58 to 62 at size 64.
		EXPECT_NEAR(w64, 2 * w32, 2);
		EXPECT_NEAR(h64, 2 * h32, 2);
		// Without this lower bound, images of zero or one pixel would pass the two checks above.
		EXPECT_GT(w32, 16);
	}

	TEST(EngineFonts, IconType0FindsACodeOnlyTheBrandsFaceHas)
	{
		// Debian's Font Awesome is one face for both rows, so this program holds DejaVu Sans as the brands row:
		// 'A' is only there, U+00A9 is in both (the solid face answers first), U+F0000 is in neither.
		const char* awesome = "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf";
		const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
		FT_Library library = nullptr;
		ASSERT_EQ(FT_Init_FreeType(&library), 0);
		// Returns 0 both for a code the face lacks and for a file that cannot be opened; the
		// latter is also recorded as a failure.
		const auto indexIn = [&](const char* path, const FT_ULong code) {
			FT_Face face = nullptr;
			EXPECT_EQ(FT_New_Face(library, path, 0, &face), 0) << path;
			const unsigned index = face ? FT_Get_Char_Index(face, code) : 0;
			FT_Done_Face(face);
			return index;
		};
		// Glyph indices serve as the mark of which face answered, so the checks below first make
		// sure that they differ between the two files.
		const unsigned brandA = indexIn(dejavu, 0x41), solidCopyright = indexIn(awesome, 0xA9);
		ASSERT_EQ(indexIn(awesome, 0x41), 0u);
		ASSERT_NE(brandA, 0u);
		ASSERT_NE(solidCopyright, 0u);
		ASSERT_NE(solidCopyright, indexIn(dejavu, 0xA9)) << "the two faces must tell apart which one answered";
		FT_Done_FreeType(library);

		TempFolder home;
		const Extraction run = RunExtraction(VELKOR_FONT_EXTRACT_BRANDS, home.path(), "brands");
		std::map<unsigned, std::pair<unsigned, std::string>> icons;
		for (const std::string& line : run.lines)
		{
			unsigned code = 0, index = 0;
			char size[32] = {};
			// The width of 31 leaves room for the terminator in the array of 32. Codes are read as
			// decimal numbers, so 'A' is printed as 65 and U+F0000 as 983040.
			if (std::sscanf(line.c_str(), "ICON %u %u %31s", &code, &index, size) == 3)
			{
				icons[code] = { index, size };
			}
		}
		// Checked before the lookups, because operator[] on a map would add an empty entry for a
		// code the program did not print.
		ASSERT_EQ(icons.size(), 3u) << run.describe;
		EXPECT_EQ(icons[0x41].first, brandA);
		EXPECT_NE(icons[0x41].second, "0x0") << "the brands face renders it";
		EXPECT_EQ(icons[0xA9].first, solidCopyright) << "the solid face answers first";
		EXPECT_EQ(icons[0xF0000].first, 0u);
		EXPECT_EQ(icons[0xF0000].second, "0x0");
	}

	TEST(EngineFonts, ATypefaceWithoutItsFontWarnsOnceAndNamesIt)
	{
		// This program embeds the icon rows only: the M+ weights and the colour emoji font are neither embedded
		// nor, in a fresh cache, extracted; the CJK and monochrome emoji faces fall back to the minimal font.
		TempFolder home;
		const Extraction run = RunExtraction(
			VELKOR_FONT_EXTRACT_BRANDS, home.path(), "typefaces", { { "VELKOR_TEST_TYPEFACES", "9,11,6,14,0,5" } });
		const auto warning = [](const std::string& name, const std::string& resource) {
			return "LOG 2 ⚠️ Typeface `" + name + "` is not embedded in this program (no resource `engine/font/" +
				resource + ".zstdcmp`) and not in the font cache: its fonts are empty";
		};
		// Each typeface is asked for twice, in the order of VELKOR_TEST_TYPEFACES, and the warning
		// stands only before the first answer. The last number is 1 for the typefaces that were
		// warned about and 0 for the rest. Comparing the whole list also rules out a second
		// warning or one for typefaces 14, 0 and 5.
		const std::vector<std::string> expected{ warning("Mplus_Regular", "mplus/mplus-1p-regular.ttf"), "FONT 9 1",
			"FONT 9 1", warning("Mplus_Bold", "mplus/mplus-1p-bold.ttf"), "FONT 11 1", "FONT 11 1",
			warning("ColorEmoji", "noto-emoji/NotoColorEmoji.ttf"), "FONT 6 1", "FONT 6 1", "FONT 14 0", "FONT 14 0",
			"FONT 0 0", "FONT 0 0", "FONT 5 0", "FONT 5 0" };
		EXPECT_EQ(run.lines, expected) << run.describe;
	}
}
