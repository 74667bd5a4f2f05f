/*
 * Checks the time functions against the real clocks: monotonic readings on one thread and across
 * several, agreement between units, time since the epoch, the UTC offset, and the two small clocks
 * that count from their construction. Nothing is faked apart from the time zone, so the checks are
 * inequalities with a little slack rather than exact values.
 */
#include <gtest/gtest.h>
#include <ctime>
#include <thread>
#include <vector>
#include "TzScope.hpp"
#include "engine/core/MicrosecClock.hpp"
#include "engine/core/MillisecClock.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"

using namespace vlk;

TEST(Time, MonotonicReadingsNeverDecrease)
{
	using Reader = uint64 (*)() noexcept;
	for (const Reader read : { &Time::GetSec, &Time::GetMillisec, &Time::GetMicrosec, &Time::GetNanosec })
	{
		uint64 previous = read();
		for (int i = 0; i < 100000; ++i)
		{
			const uint64 now = read();
			ASSERT_GE(now, previous);
			previous = now;
		}
	}
}

TEST(Time, MonotonicAcrossThreads)
{
	const uint64 before = Time::GetNanosec();
	std::vector<uint64> lastOfThread(4);
	std::vector<std::thread> threads;
	for (size_t t = 0; t < lastOfThread.size(); ++t)
	{
		threads.emplace_back([&, t] {
			uint64 previous = Time::GetNanosec();
			bool ordered = previous >= before;
			for (int i = 0; i < 100000; ++i)
			{
				const uint64 now = Time::GetNanosec();
				ordered = ordered && (now >= previous);
				previous = now;
			}
			// 0 marks a thread that saw a reading go back; the main thread turns it into a failure
			// after joining. Each thread writes only its own element.
			lastOfThread[t] = ordered ? previous : 0;
		});
	}
	for (std::thread& thread : threads)
	{
		thread.join();
	}
	const uint64 after = Time::GetNanosec();
	for (const uint64 last : lastOfThread)
	{
		EXPECT_NE(last, 0u) << "a thread saw the clock go back";
		EXPECT_LE(last, after);
	}
}

TEST(Time, UnitsAgree)
{
	const uint64 ns = Time::GetNanosec();
	const uint64 us = Time::GetMicrosec();
	const uint64 ms = Time::GetMillisec();
	const uint64 s = Time::GetSec();
	// The finer unit is read first, so the coarser reading taken later can only be equal or
	// larger. The last check also needs the four reads to fall within about a second.
	EXPECT_LE(ns / 1000, us);
	EXPECT_LE(us / 1000, ms);
	EXPECT_LE(ms / 1000, s);
	EXPECT_LE(s, ns / 1000000000 + 1);
}

TEST(Time, EpochReadingsMatchTheSystemClock)
{
	const uint64 before = static_cast<uint64>(std::time(nullptr));
	const uint64 sec = Time::GetSecSinceEpoch();
	const uint64 ms = Time::GetMillisecSinceEpoch();
	const uint64 us = Time::GetMicrosecSinceEpoch();
	const uint64 after = static_cast<uint64>(std::time(nullptr));
	EXPECT_GE(sec + 1, before);
	EXPECT_LE(sec, after + 1);
	EXPECT_LE(sec, ms / 1000);
	EXPECT_LE(ms / 1000 - sec, 1u);
	EXPECT_LE(ms, us / 1000);
	EXPECT_LE(us / 1000 - ms, 1000u);
}

TEST(Time, UTCOffsetFollowsTZ)
{
	struct Case
	{
		const char* zone;
		int32 minutes;
	};
	// A TZ string gives the hours to add to local time to reach UTC, so the sign is reversed:
	// JST-9 is 540 minutes ahead. The zones with daylight saving expect their standard offset.
	for (const Case& c : { Case{ "JST-9", 540 }, Case{ "EST5EDT", -300 }, Case{ "IST-5:30", 330 }, Case{ "UTC0", 0 },
			 Case{ "NST3:30NDT", -210 } })
	{
		const TzScope zone{ c.zone };
		EXPECT_EQ(Time::UTCOffsetMinutes(), c.minutes) << c.zone;
	}
}

TEST(SmallClocks, CountFromConstruction)
{
	const MillisecClock ms;
	const MicrosecClock us;
	const uint64 startMs = Time::GetMillisec();
	std::this_thread::sleep_for(std::chrono::milliseconds(3));
	EXPECT_GE(ms.ms(), 3u);
	// The clock was made before startMs was read, so its count may be one millisecond higher.
	EXPECT_LE(ms.ms(), Time::GetMillisec() - startMs + 1);
	EXPECT_GE(us.us(), 3000u);
}

TEST(SmallClocks, TextForms)
{
	const MillisecClock ms;
	const MicrosecClock us;
	std::this_thread::sleep_for(std::chrono::milliseconds(2));
	const String msText = Format(ms);
	const String usText = Format(us);
	// At least one digit and the two-letter unit. A shorter text has to stop the test here, since
	// size() - 2 below could wrap.
	ASSERT_GE(msText.size(), 3u);
	ASSERT_GE(usText.size(), 3u);
	EXPECT_TRUE(msText.ends_with(U"ms")) << msText;
	EXPECT_TRUE(usText.ends_with(U"us")) << usText;
	// The digits before the unit are the count.
	const String msDigits{ StringView{ msText }.substr(0, msText.size() - 2) };
	EXPECT_GE(std::stoull(std::string(msDigits.begin(), msDigits.end())), 2u);
	const String usDigits{ StringView{ usText }.substr(0, usText.size() - 2) };
	EXPECT_GE(std::stoull(std::string(usDigits.begin(), usDigits.end())), 2000u);
}
