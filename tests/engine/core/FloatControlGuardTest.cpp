// Libraries that the engine opens at run time keep their hands off the loading thread's floating-point control
// state: subnormals stay subnormals (no flush-to-zero, no denormals-are-zero) and the x87 control word stays. The
// guard on its own, a library of the tests' own that changes the state as it loads, and whole engine programs
// (helpers/float_state_main.cpp) after their start and after each library they open later.
#include <gtest/gtest.h>
#include <cctype>
#include <cstring>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "engine/core/DLL.hpp"
#include "engine/core/FloatControlGuard.hpp"
#include "engine/text/TextCodec.hpp"
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

namespace vlk::test
{
	namespace
	{
		using detail::FloatControlGuard;
		using detail::FloatControlState;

		// MXCSR bit 15: a result too small for a normal number is written as 0.
		constexpr uint32 FlushToZero = 0x8000;
		// MXCSR bit 6: a subnormal operand is read as 0 before the operation.
		constexpr uint32 DenormalsAreZero = 0x0040;
		// Upper of the two MXCSR rounding bits. It is ORed in, so it gives "upwards" only when the
		// state before rounds to nearest (both bits 0).
		constexpr uint32 MXCSRRoundingUp = 0x4000;
		constexpr uint16 X87RoundingTowardZero = 0x0C00;
		// Both bits of the x87 precision field. 24-bit precision is the value 0, so this mask has
		// to be cleared where the other constants are set.
		constexpr uint16 X87PrecisionMask = 0x0300;

		// Checks compare bit patterns because a floating-point comparison is subject to
		// denormals-are-zero itself: under it a subnormal would compare equal to 0.
		[[nodiscard]] uint64 Bits(const double value)
		{
			uint64 bits = 0;
			std::memcpy(&bits, &value, sizeof(bits));
			return bits;
		}

		/// 1e-300 * 1e-20 and the smallest subnormal times 1, on the calling thread: both 0 under FTZ and DAZ.
		[[nodiscard]] std::pair<double, double> SubnormalResults()
		{
			// volatile keeps the multiplications at run time. Folded by the compiler, they would
			// not show the thread's control state.
			volatile double tiny = 1e-300;
			volatile double scale = 1e-20;
			volatile double smallest = std::numeric_limits<double>::denorm_min();
			volatile double one = 1.0;
			return { tiny * scale, smallest * one };
		}

		void ExpectIEEESubnormals()
		{
			// Evaluated at compile time, so the thread's state cannot spoil the expected value, a
			// subnormal near 1e-320.
			constexpr double Wanted = 1e-300 * 1e-20;
			const auto [product, operand] = SubnormalResults();
			EXPECT_EQ(Bits(product), Bits(Wanted)) << "1e-300 * 1e-20";
			EXPECT_EQ(Bits(operand), 1u) << "the smallest subnormal times 1";
		}

		// One row of the table below: bits to set in each register and x87 bits to clear. A mask
		// left at 0 leaves its register as it is.
		struct StateChange
		{
			const char* name;

			uint32 mxcsrSet = 0;

			uint16 x87Set = 0;

			uint16 x87Cleared = 0;
		};

		/// Leaves the test's thread as it found it, whatever a failed check left behind.
		class FloatControlGuardTest : public ::testing::Test
		{
		protected:
			void TearDown() override { m_start.apply(); }

			// Read while the fixture is constructed, before the test body can change anything.
			FloatControlState m_start = FloatControlState::Current();
		};
	}

	TEST_F(FloatControlGuardTest, PutsBackWhatItsScopeChanged)
	{
		const StateChange changes[] = {
			{ "flush-to-zero", FlushToZero },
			{ "denormals-are-zero", DenormalsAreZero },
			{ "both, as -ffast-math's start-up code sets them", FlushToZero | DenormalsAreZero },
			{ "SSE rounding upwards", MXCSRRoundingUp },
			{ "x87 rounding toward zero", 0, X87RoundingTowardZero },
			{ "x87 at 24-bit precision", 0, 0, X87PrecisionMask },
			{ "all of them", FlushToZero | DenormalsAreZero | MXCSRRoundingUp, X87RoundingTowardZero,
				X87PrecisionMask },
		};
		for (const StateChange& change : changes)
		{
			SCOPED_TRACE(change.name);
			const FloatControlState before = FloatControlState::Current();
			{
				const FloatControlGuard guard;
				EXPECT_EQ(guard.saved(), before);
				FloatControlState changed = before;
				changed.mxcsr |= change.mxcsrSet;
				// Sets first and clears second, so a bit in both masks would end up cleared. The
				// operands are promoted to int, hence the cast back.
				changed.x87ControlWord = uint16((changed.x87ControlWord | change.x87Set) & ~change.x87Cleared);
				changed.apply();
				// Without this check a change that had no effect would let the comparisons after
				// the scope pass for nothing.
				ASSERT_EQ(FloatControlState::Current(), changed) << "the change did not take";
				if (change.mxcsrSet & (FlushToZero | DenormalsAreZero))
				{
					const auto [product, operand] = SubnormalResults();
					// One zero is enough: denormals-are-zero alone turns only the second result
					// into 0, as both factors of 1e-300 * 1e-20 are normal numbers.
					EXPECT_TRUE((product == 0.0) || (operand == 0.0)) << "the change left subnormals alone";
				}
			}
			const FloatControlState after = FloatControlState::Current();
			EXPECT_EQ(after.mxcsr, before.mxcsr);
			EXPECT_EQ(after.x87ControlWord, before.x87ControlWord);
			ExpectIEEESubnormals();
		}
	}

	TEST_F(FloatControlGuardTest, NestedGuardsPutBackTheStateOfTheirOwnStart)
	{
		const FloatControlState outer = FloatControlState::Current();
		{
			const FloatControlGuard outerGuard;
			FloatControlState{ outer.mxcsr | FlushToZero, outer.x87ControlWord }.apply();
			// Read after flush-to-zero is set, so the state the inner guard must put back differs
			// from the outer one.
			const FloatControlState inner = FloatControlState::Current();
			{
				const FloatControlGuard innerGuard;
				FloatControlState{ inner.mxcsr | DenormalsAreZero,
					uint16(inner.x87ControlWord | X87RoundingTowardZero) }
					.apply();
			}
			// Flush-to-zero is still set here while denormals-are-zero and the x87 rounding are
			// gone. A guard that restored some fixed default would fail.
			EXPECT_EQ(FloatControlState::Current(), inner);
		}
		EXPECT_EQ(FloatControlState::Current(), outer);
	}

	TEST_F(FloatControlGuardTest, ALibraryThatChangesTheStateAsItLoadsLeavesTheCallersState)
	{
		const FloatControlState before = FloatControlState::Current();
		// With either bit set beforehand, the subnormal check at the end would fail whatever the
		// load did.
		ASSERT_EQ(before.mxcsr & (FlushToZero | DenormalsAreZero), 0u);
		LibraryHandle library = DLL::LoadLibrary(U"libvelkor_test_float_state_library.so");
		ASSERT_NE(library, nullptr);
		// Taken straight after the load, before any function of the library is called.
		const FloatControlState after = FloatControlState::Current();
		// What the library's start-up code set, so that the load really changed something.
		const auto mxcsrSet = DLL::GetFunction<unsigned int (*)()>(library, "velkor_float_state_library_mxcsr")();
		const auto x87Set = DLL::GetFunction<unsigned short (*)()>(library, "velkor_float_state_library_x87")();
		// Both values are plain integers fetched before this point. The function pointers must not
		// be called once the library is unloaded.
		DLL::UnloadLibrary(library);
		EXPECT_EQ(mxcsrSet & (FlushToZero | DenormalsAreZero), FlushToZero | DenormalsAreZero);
		EXPECT_EQ(x87Set & X87RoundingTowardZero, X87RoundingTowardZero);
		EXPECT_EQ(after.mxcsr, before.mxcsr);
		EXPECT_EQ(after.x87ControlWord, before.x87ControlWord);
		ExpectIEEESubnormals();
	}

	namespace
	{
		/// Runs one of the engine programs with the scenario; it checks both threads and reports.
		void ExpectEngineScenarioPasses(const char* program, const std::string& scenario)
		{
			ChildOptions options;
			options.environment = {
				{ "VELKOR_TEST_SCENARIO", scenario },
				{ "SDL_AUDIODRIVER", "dummy" },
				{ "VELKOR_NONINTERACTIVE", "1" },
				{ "LIBGL_ALWAYS_SOFTWARE", "1" },
				// No session bus: nothing the run opens talks to the desktop.
				{ "DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velkor-test-bus" },
			};
			const ChildRun run = RunChild({ program }, options);
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			// The exit code alone does not show that the child got as far as its closing report,
			// so that line is required too.
			EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
			EXPECT_EQ(run.out.find("FAIL:"), std::string::npos) << run.describe();
		}

		/// The sonames of the lazily opened libraries, as their table names them.
		[[nodiscard]] std::vector<std::string> LazySonames()
		{
			// The list is read from the source text at run time, so a new table entry gets its
			// test without an edit here. If the file cannot be opened, the text and the list stay
			// empty.
			std::ifstream file{ VELKOR_SOURCE_DIR "/src/engine/core/lazy/LazyLibraries.cpp" };
			std::stringstream text;
			text << file.rdbuf();
			const std::string source = text.str();
			// Captures the first quoted string after the brace: LazyLibrary Foo{ "libfoo.so.1"
			// gives libfoo.so.1. The raw string needs its own delimiter because the pattern
			// contains )" itself.
			const std::regex entry{ R"re(LazyLibrary\s+\w+\s*\{\s*"([^"]+)")re" };
			std::vector<std::string> sonames;
			// The iterators point into source, which therefore has to be a named string that
			// outlives the loop.
			for (auto it = std::sregex_iterator{ source.begin(), source.end(), entry }; it != std::sregex_iterator{};
				 ++it)
			{
				sonames.push_back((*it)[1].str());
			}
			return sonames;
		}

		class LazyLibraryFloatState : public ::testing::TestWithParam<std::string>
		{};
	}

	TEST(EngineFloatState, SubnormalsSurviveTheStartWithSoundAndSoundTouch)
	{
		ExpectEngineScenarioPasses(VELKOR_FLOAT_STATE_CHILD_HEADLESS, "Start");
	}

	TEST(EngineFloatState, SubnormalsSurviveTheFirstSpeech)
	{
		ExpectEngineScenarioPasses(VELKOR_FLOAT_STATE_CHILD_HEADLESS, "Speech");
	}

	TEST(EngineFloatState, SubnormalsSurviveTheFirstSoundFontNote)
	{
		ExpectEngineScenarioPasses(VELKOR_FLOAT_STATE_CHILD_HEADLESS, "SoundFont");
	}

	TEST(EngineFloatState, SubnormalsSurviveTheFirstSVGDocumentWithText)
	{
		ExpectEngineScenarioPasses(VELKOR_FLOAT_STATE_CHILD_HEADLESS, "SVG");
	}

	TEST(EngineFloatState, SubnormalsSurviveOpenGLFramesOnMesa)
	{
		SharedXvfb();
		ExpectEngineScenarioPasses(VELKOR_FLOAT_STATE_CHILD_OPENGL, "Frames");
	}

	TEST_P(LazyLibraryFloatState, SubnormalsSurviveItsFirstLoad)
	{
		// A library missing from the machine skips its test instead of failing it.
		if (!DLL::SystemLibraryExists(TextCodec::DecodeUTF8(GetParam())))
		{
			GTEST_SKIP() << GetParam() << " is not installed";
		}
		// The soname doubles as the scenario name. Each library gets a child process of its own,
		// so no earlier test can have loaded it there.
		ExpectEngineScenarioPasses(VELKOR_FLOAT_STATE_CHILD_HEADLESS, GetParam());
	}

	INSTANTIATE_TEST_SUITE_P(Lazy, LazyLibraryFloatState, ::testing::ValuesIn(LazySonames()),
		[](const ::testing::TestParamInfo<std::string>& info) {
			// Test names may hold only letters, digits and underscores: libfoo-2.so.0 becomes
			// libfoo_2_so_0. Sonames that differ only in punctuation would collide, and names must
			// be unique.
			std::string name = info.param;
			for (char& c : name)
			{
				// The cast matters because isalnum is undefined for negative char values.
				c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
			}
			return name;
		});
}
