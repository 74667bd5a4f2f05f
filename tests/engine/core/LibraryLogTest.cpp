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

TEST(LibraryLog, ManyDifferentMessagesAreCappedAndCounted)
{
	test::LogCapture log;
	{
		detail::LibraryLog library{ U"" };
		for (int i = 0; i < 100'000; ++i)
		{
			library.write((i == 99'999) ? LogSeverity::Fail : LogSeverity::Trace, Fmt(U"frame {}", i));
		}
		library.write(LogSeverity::Trace, U"frame 7");
		EXPECT_EQ(log.lines().size(), std::size_t{ detail::LibraryLog::LinesShown });
		EXPECT_EQ(Texts(log).back(), "frame 99");
		// The destructor flushes: one kept text once more, and the texts beyond those kept, at their worst level.
	}
	const std::vector<std::string> texts = Texts(log);
	ASSERT_EQ(texts.size(), detail::LibraryLog::LinesShown + 158u);
	EXPECT_EQ(texts[detail::LibraryLog::LinesShown], "frame 7 (repeated 1 time)");
	EXPECT_EQ(texts[detail::LibraryLog::LinesShown + 1], "frame 100 (repeated 1 time)");
	EXPECT_EQ(texts[texts.size() - 2], "frame 255 (repeated 1 time)");
	EXPECT_EQ(texts.back(), "… (99,744 more lines)");
	EXPECT_EQ(log.lines().back().severity, LogSeverity::Fail);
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
