// The small clocks' reports: one App log line, one standard-output line and one print-overlay line, each the count
// and the unit with nothing between; and the cycle counter.
#include <gtest/gtest.h>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include "engine/core/MicrosecClock.hpp"
#include "engine/core/MillisecClock.hpp"
#include "engine/core/RDTSCClock.hpp"
#include "engine/font/CPrint.hpp"
#include "engine/text/Format.hpp"
#include "../../support/LogCapture.hpp"
#include "../../support/RenderDoubles.hpp"

namespace vlk
{
	namespace
	{
		// One clock type under test: the expression that its whole report must match, and a
		// function that sends one report to the destination given as a Report value.
		struct ClockCase
		{
			const char* pattern;
			std::function<void(int)> report;
		};

		enum Report
		{
			Log,
			Console,
			Overlay,
		};

		// Gives different clock types one call signature, so that they can share a table. Each
		// call builds a new clock, so no count carries over from an earlier report.
		template <class Clock>
		std::function<void(int)> Reports()
		{
			return [](const int where) {
				const Clock clock;
				std::this_thread::sleep_for(std::chrono::milliseconds(2));
				switch (where)
				{
				case Log:
					clock.log();
					break;
				case Console:
					clock.console();
					break;
				default:
					clock.print();
					break;
				}
			};
		}

		const ClockCase Cases[] = {
			{ "^[0-9]+ms$", Reports<MillisecClock>() },
			{ "^[0-9]+us$", Reports<MicrosecClock>() },
			{ "^[0-9]+cycles$", Reports<RDTSCClock>() },
		};
	}

	TEST(ClockReports, LogConsoleAndOverlayLines)
	{
		// The engine double is built before the Print component is looked up, and it outlives the
		// loop that uses the reference.
		test::RenderTestEngine engine;
		CPrint& print = static_cast<CPrint&>(*VELKOR_ENGINE(Print));
		for (const auto& c : Cases)
		{
			const std::regex pattern{ c.pattern };
			{
				// The block ends this capture before the console and overlay reports are made.
				const test::LogCapture log;
				c.report(Log);
				ASSERT_EQ(log.lines().size(), 1u) << c.pattern;
				EXPECT_EQ(log.lines()[0].severity, LogSeverity::App);
				EXPECT_TRUE(std::regex_match(log.lines()[0].text.toUTF8(), pattern)) << log.lines()[0].text.toUTF8();
			}
			{
				::testing::internal::CaptureStdout();
				c.report(Console);
				const std::string out = ::testing::internal::GetCapturedStdout();
				ASSERT_FALSE(out.empty());
				EXPECT_EQ(out.back(), '\n');
				// The line break is cut off first, because regex_match must consume the whole
				// string and the pattern has no room for it.
				EXPECT_TRUE(std::regex_match(out.substr(0, out.size() - 1), pattern)) << out;
			}
			{
				// Removes the lines that the previous clock in the table left behind.
				print.clear();
				c.report(Overlay);
				const Array<String> lines = print.getLines();
				// The report finishes its line, so the overlay holds the text and then an empty
				// line.
				ASSERT_EQ(lines.size(), 2u) << c.pattern;
				EXPECT_TRUE(std::regex_match(lines[0].toUTF8(), pattern)) << lines[0].toUTF8();
				EXPECT_TRUE(lines[1].isEmpty());
			}
		}
	}

	TEST(ClockReports, MillisecondCountAfterASleep)
	{
		const MillisecClock clock;
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
		const test::LogCapture log;
		clock.log();
		ASSERT_EQ(log.lines().size(), 1u);
		const std::string text = log.lines()[0].text.toUTF8();
		// stoull stops at the first character that is not a digit, so "5ms" reads as 5.
		EXPECT_GE(std::stoull(text), 5u) << text;
	}

	TEST(ClockReports, CyclesIncrease)
	{
		const RDTSCClock clock;
		const uint64 first = clock.cycles();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
		const uint64 second = clock.cycles();
		// Checked before the difference: the counts are unsigned, so a smaller second value would
		// wrap to a huge number and pass the check below.
		EXPECT_GT(second, first);
		// A millisecond is at least a hundred thousand cycles on any processor this runs on.
		EXPECT_GT(second - first, 100000u);
		EXPECT_TRUE(Format(clock).ends_with(U"cycles"));
	}
}
