// The process entry as a user meets it: exit codes, standard error and the boxes of child engine programs.
#include <filesystem>
#include <unistd.h>
#include "ChildRuns.hpp"

using namespace vlk::test;

namespace
{
	// Closing advice of the boxes for exceptions of a known type; the box for a thrown 42 is
	// expected without it.
	constexpr char Hint[] =
		"\n\nFor more information, run the program under gdb, enter `catch throw`, then `run`: gdb stops "
		"where the exception is thrown.";

	// Starts at the colon, so what the log prints before it on the line does not matter, and ends
	// with the newline, so a longer name does not match.
	[[nodiscard]] std::string FaultLine(const std::string& name)
	{
		return ": [error]   \xF0\x9F\x9B\x91 Application terminated due to an exception `" + name + "`\n";
	}
}

TEST(Entry, WithoutADisplayTheWindowFailsAloneOnStandardError)
{
	// RunScenarioOf appends the scenario variable to this list, so both display entries reach the
	// child along with it.
	const ChildRun run = RunScenario(ChildKind::OpenGL, "plain",
		{ .environment = { { "DISPLAY", std::nullopt }, { "WAYLAND_DISPLAY", std::nullopt } },
			.workingDirectory = {} });
	EXPECT_EQ(run.exitCode, 255) << run.describe();
	EXPECT_EQ(Count(run.err, "[EngineError] System::EnumActiveMonitors() failed\n"), 1u) << run.describe();
	EXPECT_EQ(run.err.find("[message box]"), std::string::npos) << run.describe();
	const std::size_t failure = run.err.find("System::EnumActiveMonitors() failed");
	const std::size_t terminated = run.err.rfind("\xE2\x9C\x85 Velkor engine has terminated");
	ASSERT_NE(terminated, std::string::npos) << run.describe();
	// If the failure text were missing, `failure` would be npos, the largest size_t, and this
	// comparison would fail as well.
	EXPECT_GT(terminated, failure);
	// Only the date line may follow the termination line.
	EXPECT_LE(Count(run.err.substr(terminated), "\n"), 2u) << run.describe();
	EXPECT_EQ(run.out.find("CHILD DONE"), std::string::npos) << "Main must not run";
}

// `text` is expected twice in a row on standard error: as the end of a log line and as the content
// of the message box.
struct StartupFailureCase
{
	const char* scenario;
	const char* text;
};

class StartupFailure : public testing::TestWithParam<StartupFailureCase>
{};

TEST_P(StartupFailure, ShowsTheBoxDestroysTheWindowAndExits255)
{
	const ChildRun run = RunScenario(ChildKind::OpenGL, GetParam().scenario);
	EXPECT_EQ(run.exitCode, 255) << run.describe();
	const std::string text = GetParam().text;
	// Counting the two lines as one string also checks that nothing comes between them. For the
	// first case it ends in "[EngineError] boom", a newline, then "[message box] Velkor Engine:
	// [EngineError] boom".
	EXPECT_EQ(Count(run.err, text + "\n[message box] Velkor Engine: " + text + "\n"), 1u) << run.describe();
	EXPECT_NE(run.out.find("x-windows after teardown: 0"), std::string::npos) << run.describe();
	EXPECT_EQ(run.out.find("CHILD DONE"), std::string::npos) << "Main must not run";
}

INSTANTIATE_TEST_SUITE_P(Entry, StartupFailure,
	testing::Values(StartupFailureCase{ "init2-engine-error", "[EngineError] boom" },
		StartupFailureCase{ "init2-runtime-error", "[std::runtime_error] boom" }));

TEST(Entry, AComponentMayCallTheWindowDuringTheSecondStage)
{
	const ChildRun run = RunScenario(ChildKind::OpenGL, "init2-queued-call");
	ExpectPassed(run);
	// ExpectPassed alone would not show that the call was answered; this line carries the result
	// that came back, one monitor.
	EXPECT_NE(run.out.find("init2 monitors: 1"), std::string::npos) << run.describe();
}

// `scriptShutdown` tells whether "script shutdown" must appear in the child's output or must be
// absent.
struct MainExceptionCase
{
	const char* scenario;
	std::string box;
	bool scriptShutdown;
};

class MainException : public testing::TestWithParam<MainExceptionCase>
{};

TEST_P(MainException, IsReportedAndTheRunEndsNormally)
{
	const ChildRun run = RunScenario(ChildKind::Headless, GetParam().scenario);
	// An exception out of Main still leaves exit code 0, unlike the startup failures above, which
	// end with 255.
	EXPECT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_EQ(Count(run.err, "[message box] Velkor Engine: " + GetParam().box + "\n"), 1u) << run.describe();
	// Compares two booleans, so a shutdown that runs when it should not fails just like one that
	// is missing.
	EXPECT_EQ(run.out.find("script shutdown") != std::string::npos, GetParam().scriptShutdown) << run.describe();
	EXPECT_NE(run.err.find("\xE2\x9C\x85 Velkor engine has terminated"), std::string::npos) << run.describe();
}

// The thrown 42 stands apart from the others: its box has neither a type in brackets nor the gdb
// advice, and no script shutdown is expected.
INSTANTIATE_TEST_SUITE_P(Entry, MainException,
	testing::Values(MainExceptionCase{ "main-out-of-range", std::string("[std::out_of_range] x") + Hint, true },
		MainExceptionCase{ "main-parse-error", std::string("[ParseError] bad input") + Hint, true },
		MainExceptionCase{
			"main-format-error", std::string("Error occured in _fmt : invalid type specifier") + Hint, true },
		MainExceptionCase{ "main-throw-42", "Application terminated due to an exception `Unknown Exception`", false }));

TEST(Entry, AnExceptionOfNoKnownTypeIsLoggedAsAFault)
{
	// Same scenario as the last MainException case, which looks at the box; here the log line is
	// checked.
	const ChildRun run = RunScenario(ChildKind::Headless, "main-throw-42");
	EXPECT_EQ(Count(run.err, FaultLine("Unknown Exception")), 1u) << run.describe();
}

// `signal` is the plain signal number; the expected exit code is 128 above it, so 11 gives 139 and
// 8 gives 136.
struct FaultCase
{
	const char* scenario;
	const char* name;
	int signal;
};

class Fault : public testing::TestWithParam<FaultCase>
{};

TEST_P(Fault, WritesTheLineAndEndsWithTheSignalStatus)
{
#if defined(__SANITIZE_ADDRESS__)
	GTEST_SKIP() << "the sanitizer owns the fault signals";
#endif
	const ChildRun run = RunScenario(ChildKind::Headless, GetParam().scenario);
	EXPECT_EQ(run.exitCode, 128 + GetParam().signal) << run.describe();
	EXPECT_EQ(Count(run.err, FaultLine(GetParam().name)), 1u) << run.describe();
	EXPECT_EQ(run.err.find("[message box]"), std::string::npos) << run.describe();
}

// The null access and the endless recursion both end with signal 11, so the name in the log line
// is what tells them apart.
INSTANTIATE_TEST_SUITE_P(Entry, Fault,
	testing::Values(FaultCase{ "fault-null", "EXCEPTION_ACCESS_VIOLATION", 11 },
		FaultCase{ "fault-divide", "EXCEPTION_INT_DIVIDE_BY_ZERO", 8 },
		FaultCase{ "fault-recursion", "EXCEPTION_STACK_OVERFLOW", 11 }));

TEST(Entry, TheWorkingFolderIsTheExecutablesUnlessStartedFromVisualStudio)
{
	// The child starts in a folder other than its executable's, so the two outcomes can be told
	// apart.
	const std::string start = std::filesystem::temp_directory_path().string();
	const std::string executable = std::filesystem::path(ChildPath(ChildKind::Headless)).parent_path().string();

	const ChildRun moved = RunScenario(ChildKind::Headless, "plain",
		{ .environment = { { "VisualStudioVersion", std::nullopt } }, .workingDirectory = start });
	// The newline after the path keeps a subfolder of it from matching.
	EXPECT_NE(moved.out.find("cwd " + executable + "\n"), std::string::npos) << moved.describe();

	const ChildRun kept = RunScenario(ChildKind::Headless, "plain",
		{ .environment = { { "VisualStudioVersion", "17.0" } }, .workingDirectory = start });
	EXPECT_NE(kept.out.find("cwd " + start + "\n"), std::string::npos) << kept.describe();
}
