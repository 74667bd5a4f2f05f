// The engine's everyday helpers without a window: clocks, stopwatches and timers, dates, random numbers,
// formatting values into text, and the String type with its Unicode conversions.
//   example-core [seed]
// With a seed the random numbers repeat from run to run.
#include <cstdio>
#include <string>
#include <thread>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	void Show(const String& line)
	{
		std::puts(line.toUTF8().c_str());
	}

	void Heading(const char32* title)
	{
		Show(U"");
		Show(Format(U"== ", title, U" =="));
	}

	void Clocks()
	{
		Heading(U"Time");
		// The monotonic clock counts from the start of the process; the wall clock from 1970 in UTC.
		Show(Format(
			U"Running for ", Time::GetMillisec(), U" ms; ", Time::GetSecSinceEpoch(), U" s since 1970-01-01 UTC"));
		Show(Format(U"Local standard time is UTC", (Time::UTCOffsetMinutes() < 0) ? U"" : U"+",
			Time::UTCOffsetMinutes() / 60.0, U" h"));

		// A stopwatch measures; it can pause and go on.
		Stopwatch stopwatch{ true };
		std::this_thread::sleep_for(std::chrono::milliseconds(30));
		stopwatch.pause();
		std::this_thread::sleep_for(std::chrono::milliseconds(30));
		stopwatch.resume();
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
		Show(Format(U"Stopwatch: ", stopwatch.ms(), U" ms (about 40: the paused 30 ms do not count), as text ",
			stopwatch.format(U"s.xxx' s'")));

		// A timer counts down and stays at zero.
		Timer timer{ MillisecondsF(50), true };
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
		Show(Fmt(U"Timer: {:.0f} ms of 50 left, progress {:.2f}", timer.msF(), timer.progress0_1()));
		std::this_thread::sleep_for(std::chrono::milliseconds(40));
		Show(Format(U"Timer after 60 ms: reached zero ", timer.reachedZero(), U", remaining ", timer.remaining()));

		// Durations are seconds as a double, built from any unit; a stopwatch set to one formats it.
		const Duration lap = (MinutesF(1.5) + SecondsF(2.25));
		Show(Format(U"1.5 min + 2.25 s = ", lap, U" = ", Stopwatch{ lap }.format(U"M:ss.xx")));
	}

	void Dates()
	{
		Heading(U"Dates");
		const DateTime now = DateTime::Now();
		Show(Format(U"Now: ", now, U", UTC: ", DateTime::NowUTC()));
		Show(U"Long form: " + now.format(U"EEEE, d MMMM yyyy 'at' HH:mm"));

		// A date counts days, knows leap years and weekdays, and steps by days through its day number.
		const Date landing{ 1969, 7, 20 };
		const char32* weekdays[] = { U"Sunday", U"Monday", U"Tuesday", U"Wednesday", U"Thursday", U"Friday",
			U"Saturday" };
		Show(Format(landing, U" was a ", weekdays[landing.dayOfWeek()], U"; ",
			Date::Today().toDays() - landing.toDays(), U" days ago"));
		Show(Format(U"2024 is a leap year: ", Date::IsLeapYear(2024), U"; February 2100 has ",
			Date::DaysInMonth(2100, 2), U" days"));
		Show(Format(U"100 days after ", landing, U": ", Date::fromDays(landing.toDays() + 100)));
		Show(Format(U"2023-02-29 is a date: ", Date{ 2023, 2, 29 }.isValid()));
		Show(Fmt(U"With a {{fmt}} pattern: [{:>14}]", Date::Today()));
	}

	void Randomness(const Optional<uint64> seed)
	{
		Heading(U"Random");
		if (seed)
		{
			// Reseeding makes this thread's sequence repeat.
			Reseed(*seed);
			Show(Format(U"Seeded with ", *seed));
		}
		Show(Format(U"Random(): ", Random(), U", a die: ", Random(1, 6), U", in [-1, 1): ", Random(-1.0, 1.0)));
		Show(Format(U"RandomBool(0.25): ", RandomBool(0.25), U", a 64-bit word: ", RandomUint64()));
		Show(Format(U"A random wait up to 2 s: ", Random(SecondsF(2.0))));

		// A generator of one's own gives its own sequence, here the same one twice.
		SFMT19937_64 a{ 2024 };
		SFMT19937_64 b{ 2024 };
		Show(Format(U"Two generators seeded alike agree: ", (Random(0, 1000000, a) == Random(0, 1000000, b))));

		int32 counts[6]{};
		for (int32 i = 0; i < 6000; ++i)
		{
			++counts[Random(0, 5)];
		}
		Show(Fmt(U"6000 dice: {} {} {} {} {} {}", counts[0], counts[1], counts[2], counts[3], counts[4], counts[5]));
	}

	void Formatting()
	{
		Heading(U"Format");
		// Format joins values as text; Fmt takes a {fmt} pattern.
		Show(Format(U"Format: ", 42, U" ", 3.14159265, U" ", true, U" ", U'λ', U" ", Color{ 255, 128, 0 }, U" ",
			Vec2{ 1.5, -2 }));
		Show(Fmt(U"Fmt: [{:>8}] [{:<8}] [{:^8}] {:#x} {:08.3f} {:+d}", U"right", U"left", U"mid", 255, 3.14159, 7));
		Show(U"FormatFloat to 2 places: " + FormatFloat(2.0 / 3.0, 2) + U", keeping zeros: " +
			FormatFloat(0.5, 3, true));
		Show(U"ToString in radix 2 and 16: " + ToString(42, 2, LetterCase::Lower) + U", " +
			ToString(48879, 16, LetterCase::Upper));
		Show(Format(U"Parse back: ", Parse<int32>(U"1234") + 1, U", ", ParseFloatOpt<double>(U"2.5e3").value_or(0.0)));
	}

	void Strings()
	{
		Heading(U"String and Unicode");
		// String holds UTF-32: one element per code point, whatever the script.
		const String greeting = U"Grüße, 世界! 🚁";
		Show(Format(greeting, U" has ", greeting.size(), U" code points, ", greeting.toUTF8().size(),
			U" UTF-8 bytes, ", greeting.toUTF16().size(), U" UTF-16 units"));
		Show(Format(U"The last code point, the helicopter: U+",
			ToString(static_cast<int32>(greeting.back()), 16, LetterCase::Upper)));

		// Searching and editing.
		String line = U"  drone: alpha, bravo, charlie  ";
		line.trim();
		const String list = line.substr(line.indexOf(U':') + 2);
		Show(U"Trimmed: \"" + line + U"\"");
		for (const String& name : list.split(U','))
		{
			Show(U"  item \"" + String{ name }.trim() + U"\"");
		}
		Show(U"Replaced: " + list.replaced(U", ", U" | ") + U"; padded: [" + String{ U"7" }.padLeft(3, U'0') + U"]");
		Show(U"Lower case: " + String{ U"HOVRIX Drone" }.lowercase() + U"; escaped: " +
			String{ U"<a & b>" }.xmlEscaped());

		// Conversions to and from the other encodings.
		const std::string utf8 = TextCodec::EncodeUTF8(greeting);
		const std::u16string utf16 = TextCodec::ToUTF16(greeting);
		const bool roundTrip = ((TextCodec::DecodeUTF8(utf8) == greeting) && (TextCodec::FromUTF16(utf16) == greeting));
		Show(Format(U"UTF-8 and UTF-16 round trips give the same text: ", roundTrip));
		Show(U"Broken UTF-8 becomes U+FFFD: " + TextCodec::DecodeUTF8("ok\xff!"));
		Show(Format(U"Hash of the greeting: ", greeting.hash()));
	}
}

int main(int argc, char* argv[])
{
	try
	{
		const Optional<uint64> seed = (argc > 1) ? ParseIntOpt<uint64>(TextCodec::DecodeUTF8(argv[1])) : none;
		Clocks();
		Dates();
		Randomness(seed);
		Formatting();
		Strings();
	}
	catch (const Error& error)
	{
		std::fprintf(stderr, "%s\n", Fmt(U"{}", error).toUTF8().c_str());
		return 1;
	}
	return 0;
}
