/*
 * Checks the licence page from its bytes up to its opening in a browser. The page tests call the
 * writer directly and compare the file on disk; the list tests check the built-in notices and,
 * with an engine alive, the order in which added and application notices appear. The probe tests
 * run a separate program whose output lines name the folder and the log, while a fake xdg-open
 * records what would have been opened. Those records pile up in the fixture's temporary folder, so
 * a test with several runs must count the launches of all of them.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "../../../support/TempFolder.hpp"
#include "engine/core/engine/BuiltinLicenses.hpp"
#include "engine/core/engine/CLicenseManager.hpp"
#include "engine/core/engine/LicenseManager.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/text/TextCodec.hpp"

using namespace vlk;
using ::testing::ElementsAreArray;

namespace
{
	/// The page's header as its 16 lines give it, with CR LF line ends as the writer puts them on disk.
	std::string HeaderOnDisk()
	{
		const std::vector<std::string> lines = {
			"<!DOCTYPE html>",
			"<html>",
			"<head>",
			"<meta charset=\"utf-8\">",
			"<title>Licenses</title>",
			"<style>",
			"body\t\t{ background-color: #f9f9f9; font-family: 'Segoe UI','Helvetica Neue','Arial','Hiragino Kaku "
			"Gothic ProN','Hiragino Sans','Meiryo',sans-serif; }",
			"h3\t\t\t{ color: #333333; text-align: center; font-size: 28px; }",
			"div\t\t\t{ font-size: 14px; line-height: 2; word-wrap: break-word; }",
			"div.c0\t\t{ color: #333333; text-align: center; font-size: 20px; }",
			"div.c1\t\t{ padding-bottom: 8px; color: #555555; text-align: center; font-size: 12px; }",
			"div.c2\t\t{ padding-bottom: 24px; color: #888888; text-align: center; font-size: 9px; }",
			"</style>",
			"</head>",
			"<body>",
			"<h3>Licenses</h3>",
		};
		std::string text;
		for (std::size_t i = 0; i < lines.size(); ++i)
		{
			text += lines[i];
			if (i + 1 < lines.size())
			{
				// The last line gets no line feed, because the first notice follows the heading
				// directly. Sixteen lines therefore hold 15 line feeds.
				text += "\n";
			}
		}
		// Guards the expected text itself: a slip in the lines above shows here rather than as a
		// puzzling difference in the page.
		EXPECT_EQ(text.size(), 642u);
		std::string disk;
		for (const char c : text)
		{
			disk += (c == '\n') ? std::string{ "\r\n" } : std::string(1, c);
		}
		return disk;
	}

	// The page ends without a line end after the closing html tag, so a comparison of the whole
	// file fails if one is added.
	constexpr const char* Footer = "<br>\r\n</body>\r\n</html>";

	// Counts matches that do not overlap, since each search starts after the previous match. The
	// part must not be empty, or the search would never move forward.
	std::size_t Count(const std::string& text, const std::string& part)
	{
		std::size_t count = 0;
		for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
		{
			++count;
		}
		return count;
	}

	TEST(LicensePage, BytesOfOneNotice)
	{
		const test::TempFolder folder;
		// The folder "sub" does not exist yet, so the writer has to create it.
		const std::string path = folder / "sub/Licenses.html";
		// One field each for an ampersand, a line feed and angle brackets. The at sign is in the
		// text to show that it stays as it is.
		const Array<LicenseInfo> notices{ { U"A & B", U"(c) 1\n(c) 2", U"x <y@z>" } };
		ASSERT_TRUE(detail::WriteLicensePage(TextCodec::DecodeUTF8(path), notices));

		const std::string expected = "\xEF\xBB\xBF" + HeaderOnDisk() +
			"<div class=\"c0\">\r\nA &amp; B\r\n</div>\r\n\r\n"
			"<div class=\"c1\">\r\n(c) 1<br>(c) 2\r\n</div>\r\n\r\n"
			"<div class=\"c2\">\r\nx &lt;y@z&gt;\r\n</div>\r\n\r\n" +
			Footer;
		const std::string page = test::ReadFile(path);
		EXPECT_EQ(page, expected);
		// 660 is 3 bytes of byte order mark, 642 characters of header and 15 carriage returns
		// added by the CR LF line ends.
		EXPECT_EQ(page.find("<div class=\"c0\">"), 660u);
	}

	TEST(LicensePage, MarkupInANoticeShowsAsText)
	{
		const test::TempFolder folder;
		const std::string path = folder / "Licenses.html";
		// The title has all five escaped characters, and the text tries to close its own div and
		// open another.
		const Array<LicenseInfo> notices{ { U"<b>\"T\" & 'U'</b>", U"<i>x</i>",
			U"<script>alert(1)</script>\n</div><div>" } };
		ASSERT_TRUE(detail::WriteLicensePage(TextCodec::DecodeUTF8(path), notices));
		const std::string page = test::ReadFile(path);
		EXPECT_NE(page.find("&lt;b&gt;&quot;T&quot; &amp; &apos;U&apos;&lt;/b&gt;"), std::string::npos);
		EXPECT_NE(page.find("&lt;i&gt;x&lt;/i&gt;"), std::string::npos);
		// The line feed becomes a real break tag while the tags around it are escaped, so the
		// break must be put in after the escaping or kept out of it.
		EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;<br>&lt;/div&gt;&lt;div&gt;"), std::string::npos);
		EXPECT_EQ(page.find("<script>"), std::string::npos);
		EXPECT_EQ(Count(page, "<div"), 3u);
		EXPECT_EQ(Count(page, "</div>"), 3u);
	}

	TEST(LicensePage, UnwritableFolderIsReported)
	{
		const test::TempFolder folder;
		// A regular file stands where the page's folder would have to be, so the folder cannot be
		// made, whatever rights the user has.
		test::WriteFile(folder / "file", "x");
		EXPECT_FALSE(detail::WriteLicensePage(TextCodec::DecodeUTF8(folder / "file/Licenses.html"), {}));
	}

	// The order is part of the check. A repeated title stands for separate notices: GLEW takes
	// indexes 21 to 23, and libjpeg-turbo and The Parallel Hashmap have two entries each.
	const std::vector<std::string> ListedTitles = {
		"Velkor Engine",
		"Abseil",
		"AngelCode Scripting Library",
		"Anti-Grain Geometry",
		"Box2D",
		"cereal",
		"concaveman-cpp",
		"CoreRT",
		"cpptoml",
		"cpu_features",
		"DirectXTK",
		"DirectXMath",
		"DirectX Mesh Geometry Library",
		"double-conversion",
		"Earcut",
		"Easing Equations",
		"easyexif",
		"fast_float",
		"fmt",
		"FreeType",
		"GIFLIB",
		"GLEW",
		"GLEW",
		"GLEW",
		"GLFW",
		"GSL",
		"HarfBuzz",
		"kld-polynomial",
		"levenshtein-sse",
		"libcurl",
		"libjpeg-turbo",
		"libjpeg-turbo",
		"libmorton",
		"libogg",
		"libpng",
		"libtiff",
		"libvorbis",
		"libwebp",
		"lunasvg",
		"Material Design",
		"miniutf",
		"JSON schema validator for JSON for Modern C++",
		"msdfgen",
		"muparser",
		"nanoflann",
		"nlohmann/json",
		"Noto Emoji",
		"Oniguruma",
		"OpenCV",
		"Opus",
		"oscpack",
		"par_octasphere",
		"par_shapes",
		"pffft",
		"plutovg",
		"QR Code generator library",
		"Quirc",
		"Recast & Detour",
		"rectpack2D",
		"RtAudio",
		"scope-guard",
		"sdf-glyph-foundry",
		"Serial Communication Library",
		"SFMT",
		"simde",
		"Skia",
		"SoundTouch",
		"Star Nest",
		"stduuid",
		"The Parallel Hashmap",
		"The Parallel Hashmap",
		"tinycolormap",
		"tinyobjloader",
		"TinySoundFont",
		"TinyXML-2",
		"Wicked Engine",
		"WinToast",
		"Xoshiro-cpp",
		"xxHash",
		"zlib",
		"Zstandard",
	};

	TEST(BuiltinLicenses, TheListedNoticesInOrderThenThePlatformOnes)
	{
		const Array<LicenseInfo>& notices = detail::BuiltinLicenses();
		// These are assertions rather than expectations because the loops and the fixed indexes
		// below would otherwise read past the end of a shorter list.
		ASSERT_EQ(detail::ListedLicenseCount(), 81u);
		ASSERT_EQ(ListedTitles.size(), 81u);
		ASSERT_GT(notices.size(), 81u);
		std::vector<std::string> titles;
		for (std::size_t i = 0; i < 81; ++i)
		{
			titles.push_back(notices[i].title.toUTF8());
		}
		EXPECT_THAT(titles, ElementsAreArray(ListedTitles));

		std::vector<std::string> platform;
		for (std::size_t i = 81; i < notices.size(); ++i)
		{
			platform.push_back(notices[i].title.toUTF8());
		}
		// Only SDL2 is required here; the other notices after the first 81 may change without
		// breaking this test.
		EXPECT_THAT(platform, ::testing::Contains("SDL2"));
		for (const LicenseInfo& notice : notices)
		{
			EXPECT_FALSE(notice.copyright.isEmpty() && notice.text.isEmpty()) << notice.title.toUTF8();
			// Plain text: the page turns line feeds into breaks and would show a CR as it is.
			EXPECT_FALSE(notice.copyright.includes(U'\r') || notice.text.includes(U'\r')) << notice.title.toUTF8();
		}
		// Three GLEW notices with their three licences.
		EXPECT_TRUE(notices[21].text.includes(U"Redistribution and use"));
		// Comparing neighbours is enough to catch the same text pasted into two entries in a row;
		// the first and the third are not compared with each other.
		EXPECT_NE(notices[21].text, notices[22].text);
		EXPECT_NE(notices[22].text, notices[23].text);
	}

	// Each test gets its own engine, so notices added in one test do not reach the next. The size
	// check at the start of the first test depends on that.
	class LicenseList : public ::testing::Test
	{
	protected:
		void SetUp() override { m_engine = std::make_unique<VelkorEngine>(detail::MakeFactoryTable(1)); }

		void TearDown() override { m_engine.reset(); }

		std::unique_ptr<VelkorEngine> m_engine;

		// Stops at the end of the list, so a list that is too short shows up as a failed
		// comparison and not as a read out of range.
		[[nodiscard]] static std::vector<std::string> Titles(const std::size_t count)
		{
			std::vector<std::string> titles;
			const Array<LicenseInfo>& notices = LicenseManager::EnumLicenses();
			for (std::size_t i = 0; i < count && i < notices.size(); ++i)
			{
				titles.push_back(notices[i].title.toUTF8());
			}
			return titles;
		}
	};

	TEST_F(LicenseList, AddedNoticesComeFirstInCallOrder)
	{
		const std::size_t builtins = detail::BuiltinLicenses().size();
		EXPECT_EQ(LicenseManager::EnumLicenses().size(), builtins);
		LicenseManager::AddLicense({ U"First", U"(c) 1", U"" });
		LicenseManager::AddLicense({ U"Second", U"(c) 2", U"" });
		EXPECT_THAT(Titles(3), ElementsAreArray({ "First", "Second", "Velkor Engine" }));

		const test::TempFolder folder;
		const std::string path = folder / "Licenses.html";
		ASSERT_TRUE(detail::WriteLicensePage(TextCodec::DecodeUTF8(path), LicenseManager::EnumLicenses()));
		const std::string page = test::ReadFile(path);
		// Every notice gives one title div: the 2 added here, the 81 listed ones and the platform
		// notices, which are the built-in total less the listed count.
		EXPECT_EQ(Count(page, "<div class=\"c0\">"), 2 + 81 + (builtins - detail::ListedLicenseCount()));
		EXPECT_LT(page.find("First"), page.find("Second"));
		EXPECT_LT(page.find("Second"), page.find("Velkor Engine"));
	}

	TEST_F(LicenseList, ApplicationLicenseIsInsertedOnceThenReplaced)
	{
		const std::size_t builtins = detail::BuiltinLicenses().size();
		LicenseManager::AddLicense({ U"Added", U"", U"" });
		LicenseManager::SetApplicationLicense(U"Hovrix", { U"Hovrix", U"(c) us", U"a & b" });
		// The application's notice goes to the front even though another notice was added before
		// it.
		EXPECT_THAT(Titles(3), ElementsAreArray({ "Hovrix", "Added", "Velkor Engine" }));
		LicenseManager::SetApplicationLicense(U"Hovrix 2", { U"Hovrix 2", U"(c) us", U"a & b" });
		EXPECT_THAT(Titles(3), ElementsAreArray({ "Hovrix 2", "Added", "Velkor Engine" }));
		// The 2 are the added notice and a single application notice. A second call that inserted
		// instead of replacing would give 3.
		EXPECT_EQ(LicenseManager::EnumLicenses().size(), builtins + 2);
		// Stored as given on both calls; the page escapes it once.
		EXPECT_EQ(LicenseManager::EnumLicenses().front().text, U"a & b");
		EXPECT_EQ(VELKOR_ENGINE(LicenseManager)->getApplicationName(), U"Hovrix 2");
		// A notice added after the application's own goes after it.
		LicenseManager::AddLicense({ U"Later", U"", U"" });
		EXPECT_THAT(Titles(4), ElementsAreArray({ "Hovrix 2", "Added", "Later", "Velkor Engine" }));
	}

	TEST_F(LicenseList, ApplicationIsNamedAfterTheExecutableAndTheTriggerStartsOn)
	{
		// The cast to the concrete class is needed for isDefaultTriggerEnabled. It is valid only
		// while the registered component really is a CLicenseManager.
		const auto* component = static_cast<const CLicenseManager*>(VELKOR_ENGINE(LicenseManager));
		// No name has been set in this test, so the name comes from the test program's own file
		// name.
		EXPECT_EQ(component->getApplicationName(), U"test_core");
		EXPECT_TRUE(component->isDefaultTriggerEnabled());
		LicenseManager::DisableDefaultTrigger();
		EXPECT_FALSE(component->isDefaultTriggerEnabled());
		LicenseManager::EnableDefaultTrigger();
		EXPECT_TRUE(component->isDefaultTriggerEnabled());
	}

	// ---- the page in its own process ---------------------------------------------------------------------

	struct ProbeRun
	{
		// Taken from the child's "folder=" line and ending in a slash, so a file name can be
		// appended directly. It stays empty if the child printed no such line.
		std::string folder;
		std::vector<std::string> logs;
		// All lines in the launch file at the end of the run, including those of earlier runs in
		// the same test.
		std::vector<std::string> launches;
	};

	/// A cache folder, a home and a fake xdg-open that records its argument lines.
	class LicenseProbe : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Appends all arguments of a call as one line, so the number of lines is the number of
			// launches and each line can be compared whole.
			test::WriteFile(
				m_temp / "bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + (m_temp / "launches") + "\"\n");
			std::filesystem::permissions(m_temp / "bin/xdg-open", std::filesystem::perms::owner_all);
		}

		// Runs the probe and gathers what it printed and what it opened. Pass the number of
		// launches expected in total so far, because the wait below compares it with the whole
		// launch file.
		ProbeRun run(const std::vector<std::string>& arguments, const bool interactive, std::string cache = {},
			const std::size_t expectedLaunches = 0)
		{
			// An empty argument selects the usual cache folder; a test passes its own path only to
			// make writing fail.
			if (cache.empty())
			{
				cache = m_temp / "cache";
			}
			std::vector<std::string> environment = { "PATH=" + (m_temp / "bin") + ":/usr/bin:/bin",
				"HOME=" + (m_temp / "home"), "XDG_CACHE_HOME=" + cache };
			environment.push_back(interactive ? "DISPLAY=:97" : "VELKOR_NONINTERACTIVE=1");
			std::vector<std::string> command = { VELKOR_LICENSE_PROBE };
			command.insert(command.end(), arguments.begin(), arguments.end());
			const test::ChildResult result = test::RunProgram(command, environment);
			EXPECT_EQ(result.exitCode, 0) << result.output;

			ProbeRun run;
			std::size_t start = 0;
			while (start < result.output.size())
			{
				const std::size_t end = result.output.find('\n', start);
				// On a last line without a line feed, end is npos and the length becomes very
				// large; substr cuts it to what is left.
				const std::string line = result.output.substr(start, end - start);
				if (line.starts_with("folder="))
				{
					// 7 is the length of "folder=", and 4 below is the length of "log=". Other
					// output lines are ignored.
					run.folder = line.substr(7);
				}
				else if (line.starts_with("log="))
				{
					run.logs.push_back(line.substr(4));
				}
				start = (end == std::string::npos) ? result.output.size() : end + 1;
			}
			// The browser is started in the background: give it a moment to leave its record.
			const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{ 5 };
			// Ends as soon as enough lines are there, or after 5 seconds. Running out of time is
			// not reported here; the caller's check of the launches then fails.
			while (Lines(test::ReadFile(m_temp / "launches")).size() < expectedLaunches &&
				std::chrono::steady_clock::now() < deadline)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
			}
			// The loop above ends at once when nothing is expected, so this pause is what lets a
			// wrongly started browser leave its record.
			if (expectedLaunches == 0)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds{ 200 });
			}
			run.launches = Lines(test::ReadFile(m_temp / "launches"));
			return run;
		}

		// Text after the last line feed counts as a line, but a final line feed does not add an
		// empty one: "a\nb" and "a\nb\n" both give two lines, and empty text gives none.
		static std::vector<std::string> Lines(const std::string& text)
		{
			std::vector<std::string> lines;
			std::size_t start = 0;
			while (start < text.size())
			{
				const std::size_t end = text.find('\n', start);
				lines.push_back(text.substr(start, end - start));
				start = (end == std::string::npos) ? text.size() : end + 1;
			}
			return lines;
		}

		test::TempFolder m_temp;
	};

	TEST_F(LicenseProbe, InteractiveRunWritesThePageAndOpensIt)
	{
		const ProbeRun result = run({}, true, {}, 1);
		EXPECT_EQ(result.folder, m_temp / "cache/VelkorApps/core_license_probe/");
		const std::string page = test::ReadFile(result.folder + "Licenses.html");
		EXPECT_TRUE(page.starts_with("\xEF\xBB\xBF<!DOCTYPE html>\r\n"));
		EXPECT_TRUE(page.ends_with(Footer));
		EXPECT_THAT(result.launches, ElementsAreArray({ "file://" + result.folder + "Licenses.html" }));
		// The cross mark starts the log line of a failed write, as the unwritable page test shows,
		// so none may appear in a good run.
		for (const std::string& line : result.logs)
		{
			EXPECT_FALSE(line.starts_with("❌")) << line;
		}
	}

	TEST_F(LicenseProbe, NonInteractiveRunWritesThePageAndOpensNothing)
	{
		const ProbeRun result = run({}, false);
		EXPECT_TRUE(std::filesystem::is_regular_file(result.folder + "Licenses.html"));
		EXPECT_TRUE(result.launches.empty());
	}

	TEST_F(LicenseProbe, ShowingTwiceRewritesThePageAndOpensItTwice)
	{
		// This non-interactive run sets the size to compare with and leaves no launch record, so
		// the two launches counted at the end belong to the second run.
		const ProbeRun once = run({ "--name", "Twice" }, false);
		const auto size = std::filesystem::file_size(once.folder + "Licenses.html");
		const ProbeRun twice = run({ "--name", "Twice", "--show", "2" }, true, {}, 2);
		EXPECT_EQ(twice.folder, once.folder);
		// The second run shows the page twice in one process, and the file still has the size of a
		// single page, so each write replaces the old content.
		EXPECT_EQ(std::filesystem::file_size(twice.folder + "Licenses.html"), size);
		EXPECT_EQ(twice.launches.size(), 2u);
	}

	TEST_F(LicenseProbe, FolderFollowsTheStoredName)
	{
		const ProbeRun named = run({ "--name", "My: App?" }, false);
		// The colon and the question mark are dropped while the space stays, which turns "My:
		// App?" into "My App".
		EXPECT_EQ(named.folder, m_temp / "cache/VelkorApps/My App/");
		EXPECT_TRUE(std::filesystem::is_regular_file(named.folder + "Licenses.html"));

		// A name made only of removed characters gets a hash folder.
		const ProbeRun hashed = run({ "--name", "..." }, false);
		const std::string prefix = m_temp / "cache/VelkorApps/";
		ASSERT_TRUE(hashed.folder.starts_with(prefix));
		const std::string name = hashed.folder.substr(prefix.size());
		// 16 hexadecimal digits and the closing slash. The next check finds the first other
		// character at index 16, which is that slash.
		EXPECT_EQ(name.size(), 17u);
		EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF"), 16u);
		EXPECT_TRUE(std::filesystem::is_regular_file(hashed.folder + "Licenses.html"));
	}

	TEST_F(LicenseProbe, UnwritablePageIsReportedAndNotOpened)
	{
		// A regular file where the cache folder should be: no folder can be made below it, even by root.
		test::WriteFile(m_temp / "cache-file", "x");
		// The failing path is given as the cache folder in an interactive run, so the browser
		// would be opened if the failed write did not prevent it.
		const ProbeRun result = run({}, true, m_temp / "cache-file", 0);
		const std::string path = m_temp / "cache-file/VelkorApps/core_license_probe/Licenses.html";
		// The message has to name the full path that was tried, although none of the folders below
		// the regular file can exist.
		EXPECT_THAT(
			result.logs, ::testing::Contains("❌ LicenseManager::ShowInBrowser(): failed to write `" + path + "`"));
		EXPECT_TRUE(result.launches.empty());
	}
}
