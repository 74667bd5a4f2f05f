// An engine program ends with the status it asks for, whichever way it leaves: std::exit from Main before or after
// its first frame, quick_exit, a return from Main, and the exit that follows the report of a handle made while no
// engine exists. The engine's threads (the signal watchdog among them) must not turn such an exit into an abort,
// nor make the exit of a child forked from the program wait for them.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

namespace
{
	struct ExitCase
	{
		const char* name;
		const char* scenario;
		int status;
		/// How often the program's own atexit hook runs (std::exit and a return run it, quick_exit does not, and a
		/// forked child that calls std::exit runs it too).
		std::size_t atexitRuns;
		/// A line the program must print, if any.
		const char* line = nullptr;
	};

	struct ExitRun
	{
		ExitCase test;
		bool window;
	};

	void PrintTo(const ExitRun& run, std::ostream* out)
	{
		*out << run.test.scenario << (run.window ? " with a window" : " headless");
	}

	class ProcessExit : public testing::TestWithParam<ExitRun>
	{};

	[[nodiscard]] std::size_t Count(const std::string& text, const std::string& part)
	{
		std::size_t count = 0;
		for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
		{
			++count;
		}
		return count;
	}

	constexpr ExitCase Cases[] = {
		{ "ExitZeroBeforeTheFirstFrame", "exit-0-before-frame", 0, 1 },
		{ "ExitThreeBeforeTheFirstFrame", "exit-3-before-frame", 3, 1 },
		{ "ExitZeroAfterAFrame", "exit-0-after-frame", 0, 1 },
		{ "ExitThreeAfterAFrame", "exit-3-after-frame", 3, 1 },
		{ "QuickExitFourAfterAFrame", "quick-exit-4-after-frame", 4, 0 },
		{ "ReturnFromMain", "return-after-frame", 0, 1 },
		{ "HandleWithoutEngine", "handle-without-engine", 1, 1 },
		{ "ForkedChildExitsThreeAfterAFrame", "fork-exit-3-after-frame", 0, 2, "forked child ended with 3\n" },
	};

	[[nodiscard]] std::vector<ExitRun> Runs()
	{
		std::vector<ExitRun> runs;
		for (const bool window : { false, true })
		{
			for (const ExitCase& test : Cases)
			{
				runs.push_back(ExitRun{ test, window });
			}
		}
		return runs;
	}
}

TEST_P(ProcessExit, EndsWithTheStatusItAsksFor)
{
	const ExitRun& run = GetParam();
	vlk::test::ChildOptions options;
	options.environment = { { "VELKOR_TEST_SCENARIO", run.test.scenario }, { "SDL_AUDIODRIVER", "dummy" },
		{ "LIBGL_ALWAYS_SOFTWARE", "1" }, { "LANG", "C" }, { "LANGUAGE", std::nullopt }, { "LC_ALL", std::nullopt } };
	if (run.window)
	{
		vlk::test::SharedXvfb();
	}
	else
	{
		options.environment.emplace_back("DISPLAY", std::nullopt);
		options.environment.emplace_back("WAYLAND_DISPLAY", std::nullopt);
	}
	const vlk::test::ChildRun child =
		vlk::test::RunChild({ run.window ? VELKOR_EXIT_CHILD_OPENGL : VELKOR_EXIT_CHILD_HEADLESS }, options);

	EXPECT_FALSE(child.timedOut) << child.describe();
	EXPECT_EQ(child.signal, 0) << child.describe();
	EXPECT_EQ(child.exitCode, run.test.status) << child.describe();
	EXPECT_EQ(child.err.find("terminate called"), std::string::npos) << child.describe();
	EXPECT_EQ(Count(child.out, "atexit ran\n"), run.test.atexitRuns) << child.describe();
	if (run.test.line)
	{
		EXPECT_EQ(Count(child.out, run.test.line), 1u) << child.describe();
	}
	if (std::string{ run.test.scenario } == "handle-without-engine")
	{
		EXPECT_EQ(Count(child.err, "Error (E200) | Variables of type TestAsset must be initialized"), 1u)
			<< child.describe();
	}
	else
	{
		EXPECT_EQ(Count(child.out, "leaving\n"), 1u) << child.describe();
		EXPECT_EQ(Count(child.out, "frame\n"), std::string{ run.test.scenario }.ends_with("-before-frame") ? 0u : 1u)
			<< child.describe();
	}
}

INSTANTIATE_TEST_SUITE_P(
	Entry, ProcessExit, testing::ValuesIn(Runs()), [](const testing::TestParamInfo<ExitRun>& info) {
		return std::string{ info.param.test.name } + (info.param.window ? "WithAWindow" : "Headless");
	});
