// An outside library's log lines reach the engine log a few times each, the rest counted at the flush.
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include "../../support/LogCapture.hpp"
#include "engine/core/log/LibraryLog.hpp"
#include "engine/text/Fmt.hpp"

using namespace vlk;

namespace
{
	[[nodiscard]] std::vector<std::string> Texts(const test::LogCapture& log)
	{
		std::vector<std::string> texts;
		for (const test::LogCapture::Line& line : log.lines())
		{
			texts.push_back(line.text.toUTF8());
		}
		return texts;
	}
}

TEST(LibraryLog, ARepeatedMessageIsShownThreeTimesThenCounted)
{
	test::LogCapture log;
	detail::LibraryLog library{ U"FluidSynth: " };
	for (int i = 0; i < 1'000'000; ++i)
	{
		library.write(LogSeverity::Trace, U"Ringbuffer full, try increasing synth.polyphony!");
		if (i == 500)
		{
			library.write(LogSeverity::Warning, U"another message");
		}
	}
	const std::vector<std::string> shown(3, "FluidSynth: Ringbuffer full, try increasing synth.polyphony!");
	std::vector<std::string> expected = shown;
	expected.push_back("FluidSynth: another message");
	EXPECT_EQ(Texts(log), expected);

	library.flush();
	expected.push_back("FluidSynth: Ringbuffer full, try increasing synth.polyphony! (repeated 999,997 times)");
	EXPECT_EQ(Texts(log), expected);
	EXPECT_EQ(log.lines().back().severity, LogSeverity::Trace);

	// After the flush the message is shown again; a flush with nothing held back writes nothing.
	log.clear();
	library.write(LogSeverity::Trace, U"Ringbuffer full, try increasing synth.polyphony!");
	library.flush();
	library.flush();
	EXPECT_EQ(Texts(log), std::vector<std::string>{ shown[0] });
}

// A flood of one render or load, however many texts and repeats, comes out in a few lines whose counts add up to
// every line the library wrote.
TEST(LibraryLog, AnyFloodComesOutInAFewLinesWhoseCountsAddUp)
{
	static_assert(detail::LibraryLog::MostLines == 14);
	struct Case
	{
		const char* what;
		int kinds;
		int repeats;
		/// The lines of the flood, and the last one.
		std::size_t lines;
		const char* last;
	};
	const Case cases[] = {
		{ "one text", 1, 1'000'000, 4, "Ringbuffer full (repeated 999,997 times)" },
		{ "four texts", 4, 1'000, 14, "… and 1 more kind of message repeated 998 times in all" },
		{ "many repeated texts", 200, 50, 14, "… and 197 more kinds of message repeated 9,843 times in all" },
		{ "more texts than are told apart", 1'000, 50, 14,
			"… and 254 or more kinds of message repeated 49,843 times in all" },
		// Past the first ten none is shown, so none gets a summary of its own.
		{ "every text once", 100'000, 1, 11, "… and 247 or more kinds of message repeated 99,990 times in all" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		test::LogCapture log;
		{
			detail::LibraryLog library{ U"" };
			// Interleaved, as a library repeats its complaints.
			for (int r = 0; r < c.repeats; ++r)
			{
				for (int k = 0; k < c.kinds; ++k)
				{
					const bool worst = ((r == (c.repeats - 1)) && (k == (c.kinds - 1)));
					library.write(worst ? LogSeverity::Fail : LogSeverity::Trace,
						(c.kinds == 1) ? String{ U"Ringbuffer full" } : Fmt(U"frame {}", k));
				}
			}
			// The destructor flushes.
		}
		const std::vector<std::string> texts = Texts(log);
		ASSERT_EQ(texts.size(), c.lines);
		EXPECT_LE(texts.size(), std::size_t{ detail::LibraryLog::MostLines });
		EXPECT_EQ(texts.back(), c.last);
		// The last write was the worst, and its line carries that level.
		EXPECT_EQ(log.lines().back().severity, LogSeverity::Fail);

		uint64 counted = 0;
		for (const std::string& text : texts)
		{
			const std::size_t repeated = text.find("repeated ");
			if (repeated == std::string::npos)
			{
				++counted;
				continue;
			}
			std::string digits;
			for (std::size_t i = repeated + 9; (i < text.size()) && (text[i] != ' '); ++i)
			{
				if (text[i] != ',')
				{
					digits += text[i];
				}
			}
			counted += std::stoull(digits);
		}
		EXPECT_EQ(counted, uint64(c.kinds) * uint64(c.repeats));
	}
}

TEST(LibraryLog, TheFirstTextsHeldBackGetTheirOwnSummary)
{
	test::LogCapture log;
	detail::LibraryLog library{ U"FFmpeg: " };
	for (int r = 0; r < 5; ++r)
	{
		for (const char32* text : { U"a", U"b", U"c", U"d", U"e" })
		{
			library.write(LogSeverity::Trace, text);
		}
	}
	library.flush();
	EXPECT_EQ(Texts(log),
		(std::vector<std::string>{ "FFmpeg: a", "FFmpeg: b", "FFmpeg: c", "FFmpeg: d", "FFmpeg: e", "FFmpeg: a",
			"FFmpeg: b", "FFmpeg: c", "FFmpeg: d", "FFmpeg: e", "FFmpeg: a (repeated 3 times)",
			"FFmpeg: b (repeated 3 times)", "FFmpeg: c (repeated 3 times)",
			"FFmpeg: … and 2 more kinds of message repeated 6 times in all" }));
}

// Once ten lines are shown a new text is held back at its first line: it was never shown, so it is not "repeated"
// on a line of its own but counted with the rest, after the summaries of the texts that were.
TEST(LibraryLog, ATextNeverShownIsCountedWithTheRest)
{
	test::LogCapture log;
	detail::LibraryLog library{ U"GLib: " };
	std::vector<std::string> expected;
	for (int k = 0; k < 10; ++k)
	{
		library.write(LogSeverity::Trace, Fmt(U"text {}", k));
		expected.push_back(Fmt(U"GLib: text {}", k).toUTF8());
	}
	library.write(LogSeverity::Trace, U"late");
	library.write(LogSeverity::Trace, U"text 4");
	library.write(LogSeverity::Trace, U"late");
	library.write(LogSeverity::Trace, U"later");
	library.flush();
	expected.push_back("GLib: text 4 (repeated 1 time)");
	expected.push_back("GLib: … and 2 more kinds of message repeated 3 times in all");
	EXPECT_EQ(Texts(log), expected);
}

// A log whose periods are longer may show more lines of a period than the ten of the default.
TEST(LibraryLog, TheLinesOfAPeriodAreBoundByWhatTheLogWasGiven)
{
	const std::pair<uint32, const char*> cases[] = { { detail::LibraryLog::LinesShown,
														 "… and 15 more kinds of message repeated 15 times in all" },
		{ 20, "… and 5 more kinds of message repeated 5 times in all" } };
	for (const auto& [linesShown, summary] : cases)
	{
		test::LogCapture log;
		detail::LibraryLog library{ U"", linesShown };
		for (int k = 0; k < 25; ++k)
		{
			library.write(LogSeverity::Trace, Fmt(U"text {}", k));
		}
		EXPECT_EQ(Texts(log).size(), linesShown);
		library.flush();
		EXPECT_EQ(Texts(log).back(), summary);
	}
}

TEST(LibraryLog, LinesFromManyThreadsAreCountedExactly)
{
	test::LogCapture log;
	detail::LibraryLog library{ U"GLib: " };
	std::vector<std::thread> threads;
	for (int t = 0; t < 4; ++t)
	{
		threads.emplace_back([&library] {
			for (int i = 0; i < 50'000; ++i)
			{
				library.write(LogSeverity::Warning, U"same");
			}
		});
	}
	for (std::thread& thread : threads)
	{
		thread.join();
	}
	library.flush();
	EXPECT_EQ(Texts(log), (std::vector<std::string>{ "GLib: same", "GLib: same", "GLib: same",
							  "GLib: same (repeated 199,997 times)" }));
}

TEST(LibraryLog, CountsHaveThousandsSeparators)
{
	const std::pair<uint64, const char*> cases[] = { { 0, "0" }, { 7, "7" }, { 999, "999" }, { 1000, "1,000" },
		{ 51'600'000, "51,600,000" }, { 18'446'744'073'709'551'615ull, "18,446,744,073,709,551,615" } };
	for (const auto& [count, text] : cases)
	{
		EXPECT_EQ(detail::FormatLogCount(count).toUTF8(), text);
	}
}
