// The time bindings from C++: values a script returns against the engine's own, byte for byte; the measuring
// types read on a clock the test steps; the calendar rules against Python's; the time zone the environment names;
// and the clocks' reports in the log, on standard output and on the print overlay.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <gmock/gmock.h>
#include "ScriptTestSupport.hpp"
#include "engine/core/ClockSource.hpp"
#include "engine/core/Date.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/Stopwatch.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Timer.hpp"
#include "engine/core/VariableSpeedStopwatch.hpp"
#include "engine/core/engine/CAssetMonitor.hpp"
#include "engine/core/engine/CProfiler.hpp"
#include "engine/core/engine/Profiler.hpp"
#include "engine/font/CPrint.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	namespace
	{
		/// A clock that moves only when the test says so.
		class SteppedClock : public IClockSource
		{
		public:
			// Both readings come from one nanosecond counter, so they can't drift apart; the
			// microseconds are cut off, not rounded.
			int64 getMicrosec() override { return m_nanosec / 1000; }
			int64 getNanosec() override { return m_nanosec; }
			// The step is cut to whole nanoseconds, so steps such as 0.25 s are exact and anything
			// below a nanosecond is lost.
			void advance(const double seconds) { m_nanosec += static_cast<int64>(seconds * 1e9); }

		private:
			// Starts at one second, so the first reading is not zero.
			int64 m_nanosec = 1'000'000'000;
		};

		class ScriptTimeTest : public ScriptEngineTest
		{
		protected:
			// Uses EXPECT because ASSERT can't be used in a function that returns a value. After a
			// compile error the test goes on with the failed script, and the compiler's messages
			// stand in the first failure.
			[[nodiscard]] static Script Compile(const char32* code)
			{
				Script script = Script::CreateFromCode(code);
				EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
				return script;
			}
		};

		TEST_F(ScriptTimeTest, ValuesComeBackByteForByteAsTheEngineMakesThem)
		{
			// Each function passes its arguments to a single constructor, factory or format call,
			// so a difference in the result points to one binding.
			const Script script = Compile(
				U"Date date(int y, int m, int d) { return Date(y, m, d); }\n"
				U"Date year(int y) { return Date(y); }\n"
				U"DateTime moment(int y, int m, int d, int h, int mi, int s, int ms) { return DateTime(y, m, d, h, mi, s, ms); }\n"
				U"DateTime onDate(const Date&in d, int h) { return DateTime(d, h); }\n"
				U"Duration ms(double x) { return _ms(x); }\n"
				U"Duration us(double x) { return MicrosecondsF(x); }\n"
				U"Duration h(double x) { return _h(x); }\n"
				U"Duration min(double x) { return _min(x); }\n"
				U"Duration ns(double x) { return _ns(x); }\n"
				U"String formatMoment(const DateTime&in t, const String&in p) { return t.format(p); }\n"
				U"String formatDate(const Date&in t, const String&in p) { return t.format(p); }\n"
				U"Date today() { return Date::Today(); }\n"
				U"Date yesterday() { return Date::Yesterday(); }\n"
				U"Date tomorrow() { return Date::Tomorrow(); }\n"
				U"DateTime midnight() { return DateTime::Today(); }\n");

			// Impossible dates such as 29 February 2023 or month 13 are included on purpose: the
			// constructor has to keep the fields as given, without correcting or refusing them.
			const Date dates[] = { { 2024, 2, 29 }, { 2023, 2, 29 }, { -7, 13, 0 }, { 0, 0, 0 }, { 2147483647, -1, 99 } };
			for (const Date& d : dates)
			{
				const ScriptResult<Date> result = script.call<Date>(U"Date date(int, int, int)", d.year, d.month, d.day);
				ASSERT_TRUE(result) << result.error().toUTF8();
				EXPECT_TRUE(SameBytes(result.value(), d)) << d.year << "-" << d.month << "-" << d.day;
			}
			EXPECT_TRUE(SameBytes(script.call<Date>(U"Date year(int)", 2024).value(), Date{ 2024 }));

			// The second entry leaves the time fields to their defaults, and the third has each
			// time field outside its normal range; both must come back unchanged.
			const DateTime moments[] = { { 2024, 2, 29, 23, 59, 58, 999 }, { 1, 1, 1 }, { 2024, 1, 1, 24, -1, 60, 1000 } };
			for (const DateTime& t : moments)
			{
				const ScriptResult<DateTime> result = script.call<DateTime>(U"DateTime moment(int, int, int, int, int, int, int)",
					t.year, t.month, t.day, t.hour, t.minute, t.second, t.milliseconds);
				ASSERT_TRUE(result) << result.error().toUTF8();
				EXPECT_TRUE(SameBytes(result.value(), t));
			}
			EXPECT_TRUE(SameBytes(script.call<DateTime>(U"DateTime onDate(const Date&in, int)", Date{ 2024, 3, 7 }, 8).value(),
				DateTime{ Date{ 2024, 3, 7 }, 8 }));

			// The results are compared by bytes because scaling to seconds in another way, such as
			// multiplying by 0.001 instead of dividing by 1000, can change the last bit. The very
			// large and very small values widen the range over which this would show.
			for (const double x : { 1500.0, 1.0, -0.1, 1e300, 3.0e-7 })
			{
				EXPECT_TRUE(SameBytes(script.call<Duration>(U"Duration ms(double)", x).value(), MillisecondsF(x))) << x;
				EXPECT_TRUE(SameBytes(script.call<Duration>(U"Duration us(double)", x).value(), MicrosecondsF(x))) << x;
				EXPECT_TRUE(SameBytes(script.call<Duration>(U"Duration h(double)", x).value(), HoursF(x))) << x;
				EXPECT_TRUE(SameBytes(script.call<Duration>(U"Duration min(double)", x).value(), MinutesF(x))) << x;
				EXPECT_TRUE(SameBytes(script.call<Duration>(U"Duration ns(double)", x).value(), NanosecondsF(x))) << x;
			}

			// Patterns with every token, unknown letters, quotes and nothing at all.
			const DateTime t{ 2024, 7, 5, 13, 4, 9, 120 };
			// Hour 13 makes H and h give different text, and the one-digit month, day, minute and
			// second make padded and unpadded tokens differ. The expected text comes from the
			// engine's format, so only agreement is tested here.
			for (const char32* pattern : { U"yyyy-MM-dd HH:mm:ss", U"EEEE, d MMMM yyyy 'at' h a", U"yy y M d H hh S SS SSS",
					 U"Q qq W Z [] 12", U"''''", U"", U"'unclosed" })
			{
				EXPECT_EQ(script.call<String>(U"String formatMoment(const DateTime&in, const String&in)", t, String{ pattern })
							  .value(),
					t.format(pattern))
					<< String{ pattern };
				EXPECT_EQ(script.call<String>(U"String formatDate(const Date&in, const String&in)", t.date(), String{ pattern })
							  .value(),
					t.date().format(pattern))
					<< String{ pattern };
			}

			// Today's neighbours, unless the day turns during the calls.
			const Date before = Date::Today();
			const Date today = script.call<Date>(U"Date today()").value();
			const Date yesterday = script.call<Date>(U"Date yesterday()").value();
			const Date tomorrow = script.call<Date>(U"Date tomorrow()").value();
			const DateTime midnight = script.call<DateTime>(U"DateTime midnight()").value();
			// The day was first read before the four script calls and is read again after them. If
			// both readings match, no midnight fell between them and the results can be compared;
			// otherwise the checks are skipped.
			if (before == Date::Today())
			{
				EXPECT_TRUE(SameBytes(today, before));
				// Neighbours are found through day numbers, so the ends of months and years need
				// no special case.
				EXPECT_TRUE(SameBytes(yesterday, Date::fromDays(before.toDays() - 1)));
				EXPECT_TRUE(SameBytes(tomorrow, Date::fromDays(before.toDays() + 1)));
				EXPECT_TRUE(SameBytes(midnight, DateTime::Today()));
			}
		}

		TEST_F(ScriptTimeTest, ScriptsReadTheClockOfTheEngineObject)
		{
			// Declared before the watches that hold its address, so it is destroyed after them.
			SteppedClock clock;
			// The parameters are plain references, so the script works on the C++ objects
			// themselves, and its changes can be read from C++ afterwards.
			const Script script = Compile(
				U"int64 read(Stopwatch& sw) { return sw.us(); }\n"
				U"void setFive(Stopwatch& sw) { sw.set(Duration(5)); }\n"
				U"void start(Stopwatch& sw) { sw.start(); }\n"
				U"int64 restartAndRead(Timer& t) { t.restart(); return t.us(); }\n"
				U"int64 remaining(Timer& t) { return t.us(); }\n"
				U"double seconds(VariableSpeedStopwatch& v) { return v.sF(); }\n"
				U"void slow(VariableSpeedStopwatch& v) { v.setSpeed(0.5); }\n"
				U"void setSeven(VariableSpeedStopwatch& v) { v.set(Duration(7)); }\n");

			Stopwatch sw{ true, &clock };
			clock.advance(1.25);
			// The watch started at once and the clock moved 1.25 s, which is 1250000 µs. The clock
			// then stands still, so the next reading from the script must equal the one from C++.
			EXPECT_EQ(script.call<int64>(U"int64 read(Stopwatch&)", sw).value(), 1'250'000);
			EXPECT_EQ(script.call<int64>(U"int64 read(Stopwatch&)", sw).value(), sw.us64());

			// A paused stopwatch set from a script holds the time, still on the same clock.
			sw.pause();
			ASSERT_TRUE(script.call<void>(U"void setFive(Stopwatch&)", sw));
			EXPECT_TRUE(sw.isPaused());
			clock.advance(3.0);
			// The 3 s passed while the watch was paused, so it still shows exactly the 5 s set by
			// the script.
			EXPECT_EQ(sw.us64(), 5'000'000);
			ASSERT_TRUE(script.call<void>(U"void start(Stopwatch&)", sw));
			clock.advance(0.5);
			// Starting again continues from the held 5 s, and the half second since then gives 5.5
			// s.
			EXPECT_EQ(script.call<int64>(U"int64 read(Stopwatch&)", sw).value(), 5'500'000);
			// A running one runs on from the set time.
			ASSERT_TRUE(script.call<void>(U"void setFive(Stopwatch&)", sw));
			EXPECT_TRUE(sw.isRunning());
			clock.advance(0.25);
			// Setting a running watch replaces the time gathered so far but doesn't stop it: 5 s
			// plus the 0.25 s step.
			EXPECT_EQ(sw.us64(), 5'250'000);

			// Through seconds and back: 249 µs restart from 248.
			Timer timer{ MicrosecondsF(249), false, &clock };
			// The timer was created without starting, so this call also shows that a restart sets
			// it running.
			EXPECT_EQ(script.call<int64>(U"int64 restartAndRead(Timer&)", timer).value(), 248);
			EXPECT_TRUE(timer.isRunning());
			clock.advance(100e-6);
			// 248 µs less the 100 µs step leaves 148.
			EXPECT_EQ(script.call<int64>(U"int64 remaining(Timer&)", timer).value(), 148);
			clock.advance(1.0);
			// The clock is now far past the end, and the remaining time stops at 0 instead of
			// going negative.
			EXPECT_EQ(script.call<int64>(U"int64 remaining(Timer&)", timer).value(), 0);
			EXPECT_TRUE(timer.reachedZero());

			VariableSpeedStopwatch v{ 2.0, true, &clock };
			clock.advance(1.0);
			// One second of the clock at speed 2 counts as 2 s. The times and speeds used here are
			// exact in binary, so the doubles can be compared with ==.
			EXPECT_EQ(script.call<double>(U"double seconds(VariableSpeedStopwatch&)", v).value(), 2.0);
			ASSERT_TRUE(script.call<void>(U"void slow(VariableSpeedStopwatch&)", v));
			clock.advance(1.0);
			// A change of speed applies only from then on: the 2.0 s already gathered stay, and
			// the next second adds 0.5.
			EXPECT_EQ(script.call<double>(U"double seconds(VariableSpeedStopwatch&)", v).value(), 2.5);
			v.pause();
			// Set while paused, so the second that follows adds nothing and the watch still reads
			// 7.
			ASSERT_TRUE(script.call<void>(U"void setSeven(VariableSpeedStopwatch&)", v));
			clock.advance(1.0);
			EXPECT_EQ(v.sF(), 7.0);
			v.resume();
			clock.advance(2.0);
			// Setting the time left the speed at 0.5, so 2 s of the clock add 1 s to the 7.
			EXPECT_EQ(v.sF(), 8.0);
			EXPECT_EQ(v.getSpeed(), 0.5);
		}

		TEST_F(ScriptTimeTest, TimeReadingsLieBetweenTwoReadingsFromCpp)
		{
			const Script script = Compile(
				U"uint64 us() { return Time::GetMicrosec(); }\n"
				U"uint64 ns() { return Time::GetNanosec(); }\n"
				U"uint64 epochMs() { return Time::GetMillisecSinceEpoch(); }\n"
				U"uint64 clockUs() { MicrosecClock c; return c.us(); }\n");
			// The script's reading is placed between two taken from C++, which shows that both use
			// the same clock and unit without knowing the time. The bounds allow equality because
			// consecutive readings can fall on the same tick.
			const uint64 usBefore = Time::GetMicrosec();
			const uint64 us = script.call<uint64>(U"uint64 us()").value();
			EXPECT_LE(usBefore, us);
			EXPECT_LE(us, Time::GetMicrosec());
			const uint64 nsBefore = Time::GetNanosec();
			const uint64 ns = script.call<uint64>(U"uint64 ns()").value();
			EXPECT_LE(nsBefore, ns);
			EXPECT_LE(ns, Time::GetNanosec());
			const uint64 epochBefore = Time::GetMillisecSinceEpoch();
			const uint64 epoch = script.call<uint64>(U"uint64 epochMs()").value();
			EXPECT_LE(epochBefore, epoch);
			EXPECT_LE(epoch, Time::GetMillisecSinceEpoch());
			// The clock object is made and read in one short function, so a value below one second
			// shows that it counts from its creation and not from the start of the engine's time.
			EXPECT_LT(script.call<uint64>(U"uint64 clockUs()").value(), 1'000'000u);
		}

		TEST_F(ScriptTimeTest, CalendarRulesAgreeWithPython)
		{
			const Script script = Compile(
				U"int32 days(int32 y, int32 m) { return Date::DaysInMonth(y, m); }\n"
				U"bool leap(int32 y) { return Date::IsLeapYear(y); }\n"
				U"int32 yearDays(int32 y) { return Date::DaysInYear(y); }\n"
				U"bool memberAgrees(int32 y, int32 m) { const Date d(y, m, 1); const DateTime t(y, m, 1);\n"
				U"  return d.daysInMonth() == Date::DaysInMonth(y, m) && t.daysInMonth() == d.daysInMonth() &&\n"
				U"    d.isLeapYear() == Date::IsLeapYear(y) && t.daysInYear() == Date::DaysInYear(y); }\n");
			const TempFolder folder;
			const std::string path = folder / "calendar.csv";
			{
				// The stream lives in its own block, so it is closed and its rows are written out
				// before the other program opens the file.
				std::ofstream table{ path };
				// 2801 years with 14 months each give the 39214 rows expected below. Months 0 and
				// 13 are there to check the answer for a month that doesn't exist.
				for (int32 year = -400; year <= 2400; ++year)
				{
					const bool leap = script.call<bool>(U"bool leap(int32)", year).value();
					const int32 yearDays = script.call<int32>(U"int32 yearDays(int32)", year).value();
					for (int32 month = 0; month <= 13; ++month)
					{
						table << year << ',' << month << ',' << script.call<int32>(U"int32 days(int32, int32)", year, month).value()
							  << ',' << (leap ? 1 : 0) << ',' << yearDays << '\n';
					}
					// February is the month whose length depends on the leap year, so it ties the
					// member functions to both rules at once.
					ASSERT_TRUE(script.call<bool>(U"bool memberAgrees(int32, int32)", year, 2).value()) << year;
				}
			}
			// Python's exit code and its printed summary are both checked. The summary holds the
			// number of rows, so a file cut short would fail even if its rows were right.
			const ChildResult checked = RunProgram(
				{ "/usr/bin/python3", std::string{ VELKOR_SCRIPT_TEST_DIR } + "/tools/check_calendar.py", path });
			EXPECT_EQ(checked.exitCode, 0) << checked.output;
			EXPECT_THAT(checked.output, ::testing::HasSubstr("39214 rows, 0 wrong"));
		}

		/// Run once per zone by tests.cmake, with TZ and the expected offset in the environment; without them the
		/// script must agree with the engine read from C++.
		TEST_F(ScriptTimeTest, UTCOffsetOfTheEnvironmentsZone)
		{
			const Script script = Compile(U"int32 offset() { return Time::UTCOffsetMinutes(); }\n");
			const int32 offset = script.call<int32>(U"int32 offset()").value();
			// The fixed offset is compared only when the environment gives one; the comparison
			// with the engine below runs in both cases.
			if (const char* expected = std::getenv("VELKOR_EXPECTED_UTC_OFFSET"))
			{
				// TZ may be unset, so an empty text is printed instead of a null pointer.
				EXPECT_EQ(offset, std::atoi(expected)) << "TZ=" << (std::getenv("TZ") ? std::getenv("TZ") : "");
			}
			EXPECT_EQ(offset, Time::UTCOffsetMinutes());
		}

		TEST_F(ScriptTimeTest, ClocksLogAndWriteTheirCountWithTheUnit)
		{
			const Script script = Compile(
				U"void logMicro() { MicrosecClock c; c.log(); }\n"
				U"void logMilli() { MillisecClock c; c.log(); }\n"
				U"void logCycles() { RDTSCClock c; c.log(); }\n"
				U"void consoleMilli() { MillisecClock c; c.console(); }\n");
			// The patterns have to match the whole text, so a count with a wrong unit, a prefix or
			// a trailing line break fails.
			const struct
			{
				const char32* function;
				const char* form;
			} cases[] = {
				{ U"void logMicro()", "[0-9]+us" },
				{ U"void logMilli()", "[0-9]+ms" },
				{ U"void logCycles()", "[0-9]+cycles" },
			};
			for (const auto& c : cases)
			{
				// A new capture for each case keeps the lines of the earlier cases out of the
				// count of one.
				const LogCapture capture;
				ASSERT_TRUE(script.run(c.function));
				const std::vector<LogCapture::Line> lines = capture.lines();
				// Stops here if the count is wrong, since the next checks read the first line.
				ASSERT_EQ(lines.size(), 1u) << c.form;
				EXPECT_EQ(lines[0].severity, LogSeverity::App);
				EXPECT_TRUE(std::regex_match(lines[0].text.toUTF8(), std::regex{ c.form })) << lines[0].text.toUTF8();
			}
			::testing::internal::CaptureStdout();
			// The result is stored and checked only after the capture has ended: an ASSERT at this
			// point would leave the function with standard output still captured.
			const bool ran = static_cast<bool>(script.run(U"void consoleMilli()"));
			const std::string written = ::testing::internal::GetCapturedStdout();
			ASSERT_TRUE(ran);
			// On standard output the text ends in a line break, which the log entries above don't
			// have.
			EXPECT_TRUE(std::regex_match(written, std::regex{ "[0-9]+ms\n" })) << written;
		}

		TEST_F(ScriptTimeTest, ProfilerFPSIsTheEngineComponents)
		{
			const Script script = Compile(U"int32 fps() { return Profiler::FPS(); }\n");
			auto* profiler = static_cast<CProfiler*>(VELKOR_ENGINE(Profiler));
			// The profiler takes a plain function pointer, and a lambda that captures can't become
			// one, so the time has to live in a static variable.
			static uint64 s_nowMillisec = 0;
			// Set again on each run, because a static keeps its last value when the test is
			// repeated in one process.
			s_nowMillisec = 1000;
			profiler->setClockFunction(+[]() { return s_nowMillisec; });
			// Called after the test clock is in place, so the profiler starts from the test's 1000
			// ms and not from real time.
			profiler->init();
			EXPECT_EQ(script.call<int32>(U"int32 fps()").value(), Profiler::FPS());
			// 40 ms frames: 25 a second once the first window has closed.
			for (int frame = 0; frame < 60; ++frame)
			{
				// 1000 / 40 = 25 frames a second; the 60 frames cover 2400 ms in all.
				s_nowMillisec += 40;
				profiler->endFrame();
			}
			EXPECT_EQ(Profiler::FPS(), 25);
			EXPECT_EQ(script.call<int32>(U"int32 fps()").value(), 25);
		}

		/// The print overlay of the engine, recording what it is given.
		struct RecordingPrint : CPrint
		{
			// Only stores the text and doesn't pass it on to CPrint, so the list holds exactly the
			// calls that reached the component.
			void writeln(const String& text) override { Lines().push_back(text); }

			// The engine creates the component through a factory function, so the test has no
			// pointer to it; a static list can be read without one. It outlives each engine and
			// has to be cleared before each test.
			static std::vector<String>& Lines()
			{
				static std::vector<String> lines;
				return lines;
			}
		};

		// The pointer goes out through IVelkorPrint, the interface whose slot this factory fills
		// in the table.
		IVelkorComponent* CreateRecordingPrint() { return static_cast<IVelkorPrint*>(new RecordingPrint); }

		/// The asset monitor of the engine, recording the switch of its warning.
		struct RecordingAssetMonitor : CAssetMonitor
		{
			// Records the switch and then passes it on, so the real monitor still changes its
			// state.
			void setWarningEnabled(const bool enabled) override
			{
				Switches().push_back(enabled);
				CAssetMonitor::setWarningEnabled(enabled);
			}

			static std::vector<bool>& Switches()
			{
				static std::vector<bool> switches;
				return switches;
			}
		};

		// Goes out through its own interface for the same reason as the print factory above.
		IVelkorComponent* CreateRecordingAssetMonitor()
		{
			return static_cast<IVelkorAssetMonitor*>(new RecordingAssetMonitor);
		}

		// Builds its own engine instead of using ScriptEngineTest, because the recording
		// components must be in the factory table before the engine is constructed.
		class ScriptOnRecordingComponentsTest : public ::testing::Test
		{
		protected:
			void SetUp() override
			{
				// The lists are static and would still hold the entries of an earlier test, which
				// would break the exact counts below.
				RecordingPrint::Lines().clear();
				RecordingAssetMonitor::Switches().clear();
				// Starts from the same table as the other script tests and replaces two slots, so
				// the other components stay the usual ones.
				VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
				table[IVelkorPrint::EngineSlot] = &CreateRecordingPrint;
				table[IVelkorAssetMonitor::EngineSlot] = &CreateRecordingAssetMonitor;
				m_engine = std::make_unique<VelkorEngine>(table);
			}

			void TearDown() override
			{
				// The script component is shut down while the engine still exists and
				// VELKOR_ENGINE can find it; resetting the engine has to come second.
				static_cast<CScript&>(*VELKOR_ENGINE(Script)).shutdown();
				m_engine.reset();
			}

			std::unique_ptr<VelkorEngine> m_engine;
		};

		TEST_F(ScriptOnRecordingComponentsTest, PrintReachesThePrintComponentOnce)
		{
			const Script script = Script::CreateFromCode(
				U"void printMicro() { MicrosecClock c; c.print(); }\n"
				U"void printCycles() { RDTSCClock c; c.print(); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			ASSERT_TRUE(script.run(U"void printMicro()"));
			// Exactly one line shows that the print isn't doubled, and the ASSERT protects the
			// access to the first entry that follows.
			ASSERT_EQ(RecordingPrint::Lines().size(), 1u);
			EXPECT_TRUE(std::regex_match(RecordingPrint::Lines()[0].toUTF8(), std::regex{ "[0-9]+us" }))
				<< RecordingPrint::Lines()[0].toUTF8();
			ASSERT_TRUE(script.run(U"void printCycles()"));
			// The list isn't cleared between the two calls, so the second print must be the second
			// entry.
			ASSERT_EQ(RecordingPrint::Lines().size(), 2u);
			EXPECT_TRUE(std::regex_match(RecordingPrint::Lines()[1].toUTF8(), std::regex{ "[0-9]+cycles" }));
		}

		TEST_F(ScriptOnRecordingComponentsTest, EnableAssetCreationWarningSwitchesTheMonitor)
		{
			const Script script = Script::CreateFromCode(U"void warn(bool on) { Profiler::EnableAssetCreationWarning(on); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			// Both values are sent, so a binding that ignored its argument and passed a constant
			// would fail.
			ASSERT_TRUE(script.call<void>(U"void warn(bool)", false));
			ASSERT_TRUE(script.call<void>(U"void warn(bool)", true));
			// Compares the whole list, so the order counts, and an extra switch, for instance
			// while the engine starts, would fail as well.
			EXPECT_EQ(RecordingAssetMonitor::Switches(), (std::vector<bool>{ false, true }));
		}
	}
}
