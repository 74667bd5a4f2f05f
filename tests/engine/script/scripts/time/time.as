// Duration, Date, DateTime and namespace Time.

class DateCase
{
	int32 year;
	int32 month;
	int32 day;
	bool valid;
	DateCase() {}
	DateCase(int32 y, int32 m, int32 d, bool v) { year = y; month = m; day = d; valid = v; }
}

class FormatCase
{
	String pattern;
	String expected;
	FormatCase() {}
	FormatCase(const String&in p, const String&in e) { pattern = p; expected = e; }
}

void test_durations_are_seconds_in_one_operation()
{
	Test::AssertEq(Duration(2.5).count(), 2.5);
	Test::AssertEq(Duration().count(), 0.0);
	Duration copy(Duration(4.0));
	Test::AssertEq(copy.count(), 4.0);
	Test::AssertEq(copy._rep, 4.0);
	copy._rep = 0.25;
	Test::AssertEq(copy.count(), 0.25);

	Test::AssertBits(_ms(1500).count(), 0x3ff8000000000000);
	Test::AssertBits(_us(1).count(), 0x3eb0c6f7a0b5ed8d);
	Test::AssertBits(_ms(1).count(), 0x3f50624dd2f1a9fc);
	Test::AssertEq(_h(0.5).count(), 1800.0);
	Test::AssertEq(_min(1.5).count(), 90.0);
	Test::AssertEq(_s(7).count(), 7.0);
	Test::AssertEq(_ns(2500).count(), 2500 / 1000000000.0);
	// Each pair is one function under two names.
	Test::AssertEq(HoursF(0.5).count(), _h(0.5).count());
	Test::AssertEq(MinutesF(3).count(), _min(3).count());
	Test::AssertEq(SecondsF(3).count(), _s(3).count());
	Test::AssertEq(MillisecondsF(3).count(), _ms(3).count());
	Test::AssertEq(MicrosecondsF(3).count(), _us(3).count());
	Test::AssertEq(NanosecondsF(3).count(), _ns(3).count());
	// Durations combine through count().
	Test::AssertEq(Duration(_s(1).count() + _ms(500).count()).count(), 1.5);
}

void test_dates_store_any_fields_and_tell_validity()
{
	const Array<DateCase> cases = {
		DateCase(2023, 2, 29, false),
		DateCase(2024, 2, 29, true),
		DateCase(1900, 2, 29, false),
		DateCase(2000, 2, 29, true),
		DateCase(2024, 4, 31, false),
		DateCase(2024, 12, 31, true),
		DateCase(2024, 1, 0, false),
		DateCase(2024, 0, 1, false),
		DateCase(2024, 13, 1, false),
		DateCase(2024, -1, 1, false),
		DateCase(-4, 2, 29, true),
		DateCase(-100, 2, 29, false),
	};
	for (uint i = 0; i < cases.size(); ++i)
	{
		const DateCase c = cases[i];
		const Date date(c.year, c.month, c.day);
		Test::AssertEq(date.year, c.year);
		Test::AssertEq(date.month, c.month);
		Test::AssertEq(date.day, c.day);
		Test::Assert(date.isValid() == c.valid, "Date " + date.format() + " valid");
		const DateTime moment(date, 12, 30);
		Test::Assert(moment.isValid() == c.valid, "DateTime " + moment.format() + " valid");
	}
	const Date zero;
	Test::AssertEq(zero.year, 0);
	Test::AssertEq(zero.month, 0);
	Test::AssertEq(zero.day, 0);
	Test::Assert(!zero.isValid());
	const Date firstOfYear(2024);
	Test::AssertEq(firstOfYear.month, 1);
	Test::AssertEq(firstOfYear.day, 1);
	const Date march(2024, 3);
	Test::AssertEq(march.day, 1);
}

void test_calendar_rules()
{
	Test::AssertEq(Date::DaysInMonth(2024, 2), 29);
	Test::AssertEq(Date::DaysInMonth(1900, 2), 28);
	Test::AssertEq(Date::DaysInMonth(2000, 2), 29);
	Test::AssertEq(Date::DaysInMonth(2023, 13), 0);
	Test::AssertEq(Date::DaysInMonth(2023, 0), 0);
	Test::AssertEq(Date::DaysInMonth(2023, -2147483648), 0);
	Test::AssertEq(Date::DaysInMonth(2023, 9), 30);
	Test::AssertEq(Date::DaysInYear(2100), 365);
	Test::AssertEq(Date::DaysInYear(2400), 366);
	Test::Assert(Date::IsLeapYear(-400));
	Test::Assert(!Date::IsLeapYear(-1));
	Test::Assert(Date::IsLeapYear(0));
	// The members read the fields.
	const Date leap(2024, 2, 10);
	Test::Assert(leap.isLeapYear());
	Test::AssertEq(leap.daysInYear(), 366);
	Test::AssertEq(leap.daysInMonth(), 29);
	const DateTime common(2023, 2, 10, 5);
	Test::Assert(!common.isLeapYear());
	Test::AssertEq(common.daysInYear(), 365);
	Test::AssertEq(common.daysInMonth(), 28);
	Test::AssertEq(DateTime(2023, 14, 1).daysInMonth(), 0);
}

void test_time_fields_are_checked_as_unsigned()
{
	Test::Assert(DateTime(2024, 1, 1, 23, 59, 59, 999).isValid());
	Test::Assert(DateTime(2024, 1, 1).isValid());
	Test::Assert(!DateTime(2024, 1, 1, 24).isValid());
	Test::Assert(!DateTime(2024, 1, 1, -1).isValid());
	Test::Assert(!DateTime(2024, 1, 1, 0, 60).isValid());
	Test::Assert(!DateTime(2024, 1, 1, 0, -1).isValid());
	Test::Assert(!DateTime(2024, 1, 1, 0, 0, 60).isValid());
	Test::Assert(!DateTime(2024, 1, 1, 0, 0, 0, 1000).isValid());
	Test::Assert(!DateTime(2024, 1, 1, 0, 0, 0, -1).isValid());
	Test::Assert(!DateTime().isValid());
	const DateTime copy(DateTime(2024, 5, 6, 7, 8, 9, 10));
	Test::AssertEq(copy.milliseconds, 10);
	Test::AssertEq(copy.second, 9);
	Test::AssertEq(copy.minute, 8);
	Test::AssertEq(copy.hour, 7);
}

void test_ordering_and_hash()
{
	Test::Assert(Date(2047, 12, 31) < Date(2048, 1, 1));
	Test::Assert(Date(2048, 1, 1) > Date(2047, 12, 31));
	Test::AssertEq(Date(2024, 5, 1).opCmp(Date(2024, 5, 1)), 0);
	Test::Assert(Date(2024, 5, 1) <= Date(2024, 5, 1));
	Test::Assert(Date(2024, 2, 30) > Date(2024, 2, 29)); // out-of-range fields compare as they stand
	Test::Assert(Date(-1, 1, 1) < Date(0, 1, 1));
	Test::Assert(DateTime(2024, 5, 1, 10) < DateTime(2024, 5, 1, 10, 0, 0, 1));
	Test::Assert(DateTime(2024, 5, 1, 23, 59, 59, 999) < DateTime(2024, 5, 2));
	Test::AssertEq(DateTime(2024, 5, 1, 1, 2, 3, 4).opCmp(DateTime(2024, 5, 1, 1, 2, 3, 4)), 0);
	Test::Assert(DateTime(2024, 5, 1, 0, 0, -1) < DateTime(2024, 5, 1));

	Test::Assert(Date(2024, 3, 7).hash() == Date(2024, 3, 7).hash());
	Test::Assert(Date(2024, 3, 7).hash() != Date(2024, 3, 8).hash());
	Test::Assert(DateTime(2024, 3, 7, 1).hash() == DateTime(2024, 3, 7, 1).hash());
	Test::Assert(DateTime(2024, 3, 7, 1).hash() != DateTime(2024, 3, 7, 1, 0, 0, 1).hash());
}

void test_format_patterns()
{
	Test::AssertText(Date(2024, 3, 7).format(), "2024-03-07");
	Test::AssertText(DateTime(2024, 3, 7, 8, 5, 9).format(), "2024-03-07 08:05:09");
	const DateTime t(2024, 7, 5, 13, 4, 9, 120);
	const Array<FormatCase> cases = {
		FormatCase("yyyy-MM-dd HH:mm:ss", "2024-07-05 13:04:09"),
		FormatCase("yy/y/M/d/H", "24/2024/7/5/13"),
		FormatCase("MMMM MMM", "July Jul"),
		FormatCase("EEEE EEE", "Friday Fri"),
		FormatCase("hh h a", "01 1 PM"),
		// "S" is tenths here, unlike the stopwatches' seconds.
		FormatCase("S SS SSS", "1 12 120"),
		FormatCase("'at' HH 'o''clock'", "at 13 o'clock"),
		FormatCase("yyy|E|SSSS", "||"),
		FormatCase("", ""),
	};
	for (uint i = 0; i < cases.size(); ++i)
	{
		Test::AssertText(t.format(cases[i].pattern), cases[i].expected);
	}
	// A date writes its date tokens only.
	Test::AssertText(Date(2024, 7, 5).format("EEEE, d MMMM yyyy HH"), "Friday, 5 July 2024 ");
	Test::AssertText(Date(2024, 7, 5).format(""), "");
}

void test_today_now_and_the_clocks()
{
	const Date today = Date::Today();
	Test::Assert(today.isValid());
	Test::Assert(today.isToday());
	Test::Assert(DateTime(today, 23, 59).isToday());
	Test::Assert(!Date(today.year - 1, today.month, 1).isToday());
	// A day either side, across month and year ends.
	const Date yesterday = Date::Yesterday();
	const Date tomorrow = Date::Tomorrow();
	Test::Assert(yesterday < today && today < tomorrow);
	Test::Assert(yesterday.isValid() && tomorrow.isValid());
	Test::Assert(DateTime::Yesterday() < DateTime::Today() && DateTime::Today() < DateTime::Tomorrow());
	const DateTime midnight = DateTime::Today();
	Test::AssertEq(midnight.hour + midnight.minute + midnight.second + midnight.milliseconds, 0);
	const DateTime now = DateTime::Now();
	Test::Assert(now.isValid());
	Test::Assert(now >= midnight || !now.isToday()); // unless the day turned between the two readings
	Test::Assert(DateTime::NowUTC().isValid());

	const uint64 ns = Time::GetNanosec();
	const uint64 us = Time::GetMicrosec();
	const uint64 ms = Time::GetMillisec();
	const uint64 s = Time::GetSec();
	Test::Assert(ns / 1000 <= us && us / 1000 <= ms && ms / 1000 <= s, "the monotonic readings run forward");
	const uint64 epochMs = Time::GetMillisecSinceEpoch();
	Test::Assert(epochMs / 1000 >= Time::GetSecSinceEpoch() - 1);
	Test::Assert(Time::GetMicrosecSinceEpoch() / 1000 >= epochMs);
	Test::Assert(Time::GetSecSinceEpoch() > 1700000000);
	const int32 offset = Time::UTCOffsetMinutes();
	Test::Assert(offset >= -720 && offset <= 840);
}
