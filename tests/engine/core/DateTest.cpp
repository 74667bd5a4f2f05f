/*
 * Checks the calendar arithmetic: conversion between dates and a day count, weekdays, validity,
 * order, and the current day. The count is 0 on 0001-01-01 and negative before it, and toDays()
 * and fromDays() must undo each other for valid dates. CheckRange walks long spans of days against
 * std::chrono, whose count starts in 1970, so UnixEpochDays aligns the two. The tests that read
 * the system clock allow for it moving on between two calls.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <limits>
#include "TzScope.hpp"
#include "engine/core/Date.hpp"
#include "engine/core/DateTime.hpp"

using namespace vlk;
namespace chr = std::chrono;

namespace
{
	// Day count of 1970-01-01 counted from 0001-01-01.
	constexpr int32 UnixEpochDays = 719162;

	// Month and day go through unsigned because chrono converts them explicitly to that type,
	// while a year converts to int.
	Date ToDate(const chr::year_month_day& ymd)
	{
		return Date{ static_cast<int32>(ymd.year()), static_cast<int32>(static_cast<unsigned>(ymd.month())),
			static_cast<int32>(static_cast<unsigned>(ymd.day())) };
	}

	// Checks every day in [first, last] against libstdc++'s calendar, an independent implementation.
	void CheckRange(const chr::sys_days first, const chr::sys_days last)
	{
		for (chr::sys_days day = first; day <= last; day += chr::days{ 1 })
		{
			const Date date = ToDate(chr::year_month_day{ day });
			// In chrono 0001-01-01 is day -719162, so the sum gives 0 there.
			const int32 expected = static_cast<int32>(day.time_since_epoch().count()) + UnixEpochDays;
			// ASSERT leaves the function at the first mismatch; EXPECT could report a failure for
			// each of millions of days.
			ASSERT_EQ(date.toDays(), expected) << date.year << "-" << date.month << "-" << date.day;
			ASSERT_EQ(Date::fromDays(expected), date) << expected;
			// Both sides count weekdays from Sunday as 0 to Saturday as 6.
			ASSERT_EQ(date.dayOfWeek(), static_cast<int32>(chr::weekday{ day }.c_encoding()))
				<< date.year << "-" << date.month << "-" << date.day;
			ASSERT_TRUE(date.isValid());
		}
	}
}

TEST(Date, EveryDayFromYear1To9999MatchesTheStandardCalendar)
{
	CheckRange(chr::sys_days{ chr::year{ 1 } / 1 / 1 }, chr::sys_days{ chr::year{ 9999 } / 12 / 31 });
}

TEST(Date, YearsBeforeOneRoundTrip)
{
	// Year 0 exists in this numbering, so its last day comes directly before 0001-01-01 and has
	// the count -1.
	CheckRange(chr::sys_days{ chr::year{ -400 } / 1 / 1 }, chr::sys_days{ chr::year{ 0 } / 12 / 31 });
}

TEST(Date, KnownDays)
{
	EXPECT_EQ(Date(1, 1, 1).toDays(), 0);
	// 2000 is divisible by 400 and has a 29 February; 1900, on the next line, is divisible by 100
	// but not by 400 and has none.
	EXPECT_EQ(Date::fromDays(Date(2000, 2, 29).toDays() + 1), Date(2000, 3, 1));
	EXPECT_EQ(Date::fromDays(Date(1900, 2, 28).toDays() + 1), Date(1900, 3, 1));
	EXPECT_EQ(Date::fromDays(Date(2000, 12, 31).toDays()), Date(2000, 12, 31)); // last day of a 400-year cycle
	EXPECT_EQ(Date::fromDays(Date(2004, 12, 31).toDays()), Date(2004, 12, 31)); // last day of a 4-year cycle
	// The step behind Tomorrow: through the day count, at 00:00:00.000.
	EXPECT_EQ(DateTime(Date::fromDays(Date(2023, 12, 31).toDays() + 1)), DateTime(2024, 1, 1, 0, 0, 0, 0));
	EXPECT_EQ(Date(2024, 1, 1).dayOfWeek(), 1);
	EXPECT_EQ(Date(2024, 7, 5).dayOfWeek(), 5);
	EXPECT_EQ(Date::fromDays(-1), Date(0, 12, 31));
}

TEST(Date, CalendarRules)
{
	EXPECT_EQ(Date::DaysInMonth(2024, 2), 29);
	EXPECT_EQ(Date::DaysInMonth(1900, 2), 28);
	EXPECT_EQ(Date::DaysInMonth(2000, 2), 29);
	// A month outside 1 to 12 has no days, so no day in it can be valid.
	EXPECT_EQ(Date::DaysInMonth(2023, 13), 0);
	EXPECT_EQ(Date::DaysInMonth(2023, 0), 0);
	EXPECT_EQ(Date::DaysInYear(2100), 365);
	EXPECT_EQ(Date::DaysInYear(2000), 366);
	EXPECT_TRUE(Date::IsLeapYear(0));
	EXPECT_TRUE(Date::IsLeapYear(-4));
	// The leap rule carries on below zero: -100 is divisible by 100 but not by 400.
	EXPECT_FALSE(Date::IsLeapYear(-100));
	EXPECT_FALSE(Date(2023, 2, 29).isValid());
	EXPECT_TRUE(Date(2024, 2, 29).isValid());
	EXPECT_FALSE(Date(2024, 5, 0).isValid());
	EXPECT_FALSE(Date{}.isValid());
	// A month or day left out is 1.
	EXPECT_EQ(Date(2024), Date(2024, 1, 1));
	EXPECT_EQ(Date(2024, 3), Date(2024, 3, 1));
	const Date braced = { 2024, 3, 7 };
	EXPECT_EQ(braced.day, 7);

	EXPECT_FALSE(DateTime(2024, 1, 1, 24).isValid());
	EXPECT_FALSE(DateTime(2024, 1, 1, -1).isValid());
	EXPECT_FALSE(DateTime(2024, 1, 1, 0, 0, 0, 1000).isValid());
	EXPECT_TRUE(DateTime(2024, 1, 1, 23, 59, 59, 999).isValid());
}

TEST(Date, ChronologicalOrder)
{
	EXPECT_LT(Date(2047, 12, 31), Date(2048, 1, 1));
	EXPECT_LT(Date(2024, 1, 31), Date(2024, 2, 1));
	EXPECT_EQ(Date(2024, 5, 1), Date(2024, 5, 1));
	EXPECT_GT(DateTime(2024, 5, 1, 0, 0, 0, 1), DateTime(2024, 5, 1));
	EXPECT_LT(DateTime(2024, 5, 1, 23, 59, 59, 999), DateTime(2024, 5, 2));
}

TEST(Date, OutOfRangeFieldsAreSafe)
{
	constexpr int32 Min = std::numeric_limits<int32>::min();
	constexpr int32 Max = std::numeric_limits<int32>::max();
	const Date odd[] = { Date(2024, 13, 1), Date(2024, 0, 0), Date(2024, -5, 40), Date(Min, Min, Min),
		Date(Max, Max, Max), Date(-1, 1, 1) };
	for (const Date& date : odd)
	{
		// The % of C++ keeps the sign of the dividend, so a plain remainder of a negative day
		// count could fall below 0.
		const int32 weekday = date.dayOfWeek();
		EXPECT_TRUE((0 <= weekday) && (weekday <= 6));
		(void)date.toDays();
		EXPECT_FALSE(date.isValid() && (date.month > 12));
	}
	// Month 13 reads the December row of the day table.
	EXPECT_EQ(Date(2023, 13, 1).toDays(), Date(2023, 12, 1).toDays());
	// Every int32 count stands for a real day: the extremes lie about 5.9 million years away,
	// which the year field can hold.
	for (const int32 days : { Min, Min + 1, -1, Max })
	{
		const Date date = Date::fromDays(days);
		EXPECT_TRUE(date.isValid()) << days;
		EXPECT_EQ(date.toDays(), days);
	}
}

TEST(DateTime, NowAndNowUTCDifferByTheZoneOffset)
{
	// A POSIX zone string gives what is added to local time to reach UTC, so JST-9 is nine hours
	// ahead of it.
	const TzScope zone{ "JST-9" };
	const DateTime local = DateTime::Now();
	const DateTime utc = DateTime::NowUTC();
	const auto secondsOf = [](const DateTime& t) {
		// Widened before multiplying, since the seconds since year 1 are over 60 billion and
		// overflow 32 bits.
		return static_cast<int64>(t.date().toDays()) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
	};
	const int64 difference = secondsOf(local) - secondsOf(utc);
	// UTC is read second, so a second that ticks over between the calls makes the difference one
	// smaller, never larger.
	EXPECT_GE(difference, 9 * 3600 - 1);
	EXPECT_LE(difference, 9 * 3600);
	EXPECT_TRUE(local.isValid());
	EXPECT_TRUE(utc.isValid());
}

TEST(DateTime, TodayTomorrowYesterday)
{
	Date today;
	DateTime tomorrow, yesterday, midnight;
	// Repeat if the day changed between the calls.
	do
	{
		// Read first here and again in the loop condition, so equal values mean that the calls in
		// between fell on one day.
		today = Date::Today();
		tomorrow = DateTime::Tomorrow();
		yesterday = DateTime::Yesterday();
		midnight = DateTime::Today();
	} while (today != Date::Today());
	EXPECT_EQ(midnight, DateTime(today));
	EXPECT_EQ(tomorrow, DateTime(Date::fromDays(today.toDays() + 1)));
	EXPECT_EQ(yesterday, DateTime(Date::fromDays(today.toDays() - 1)));
	// No field of a valid time is negative, so a sum of 0 means that each is 0.
	EXPECT_EQ(tomorrow.hour + tomorrow.minute + tomorrow.second + tomorrow.milliseconds, 0);
	EXPECT_EQ(Date::Tomorrow(), tomorrow.date());
	EXPECT_TRUE(today.isToday());
	EXPECT_FALSE(tomorrow.isToday());
}
