// SIGTERM and SIGINT as a shell user sends them to a window engine program: one that takes up the close request
// closes as usual, however long its shut-down takes; one stuck outside its frame loop still ends, with 128 + the
// signal's number.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <signal.h>
#include "ChildRuns.hpp"
#include "xvfb/XClient.hpp"

using namespace vlk::test;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace
{
	constexpr char CloseLine[] = "\xF0\x9F\x9A\xAA System::Update(): `UserAction::CloseButtonClicked` has occurred";

	class TerminationSignal : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// A child inherits an ignored signal, and SDL leaves an ignored signal alone: the test's own runner may
			// have been started in the background with SIGINT ignored.
			for (const int signo : { SIGINT, SIGTERM })
			{
				struct sigaction action{};
				if ((::sigaction(signo, nullptr, &action) == 0) && (action.sa_handler == SIG_IGN))
				{
					std::signal(signo, SIG_DFL);
				}
			}
		}

		/// Starts the window child in `scenario` and waits for `ready` on its output.
		[[nodiscard]] static std::unique_ptr<StartedChild> Start(const std::string& scenario, const std::string& ready)
		{
			SharedXvfb();
			ChildOptions options;
			options.environment = { { "VELKOR_TEST_SCENARIO", scenario } };
			auto child = std::make_unique<StartedChild>(std::vector<std::string>{ VELKOR_WINDOW_CHILD_OPENGL }, options);
			EXPECT_TRUE(child->waitForOutput(ready, 60s)) << child->out() << child->err();
			return child;
		}
	};

	/// Whether `signo` still waits to be delivered to process `pid`: it is in the process's pending set or in one
	/// of its threads' (the masks of /proc). A signal sent while the same one still waits would merge with it.
	[[nodiscard]] bool Pending(const pid_t pid, const int signo)
	{
		const auto inMask = [signo](const std::filesystem::path& status, const std::string& key) {
			std::ifstream file{ status };
			std::string line;
			while (std::getline(file, line))
			{
				if (line.starts_with(key))
				{
					const unsigned long long mask = std::stoull(line.substr(key.size()), nullptr, 16);
					return ((mask >> (signo - 1)) & 1ULL) != 0;
				}
			}
			return false;
		};
		const std::filesystem::path proc = "/proc/" + std::to_string(pid);
		if (inMask(proc / "status", "ShdPnd:"))
		{
			return true;
		}
		std::error_code error;
		for (const auto& task : std::filesystem::directory_iterator{ proc / "task", error })
		{
			if (inMask(task.path() / "status", "SigPnd:"))
			{
				return true;
			}
		}
		return false;
	}

	[[nodiscard]] double SecondsSince(const Clock::time_point start)
	{
		return std::chrono::duration<double>(Clock::now() - start).count();
	}

	[[nodiscard]] std::string EndLine(const int status)
	{
		return "the process ends with status " + std::to_string(status) + "\n";
	}

	struct StuckCase
	{
		std::vector<int> signals;
		int status;
		/// From the last signal to the end, with margin for a busy machine.
		double limitSeconds;
	};

	class StuckProgram : public TerminationSignal, public testing::WithParamInterface<StuckCase>
	{};
}

TEST_P(StuckProgram, EndsWithTheStatusOfTheSignal)
{
	const StuckCase& test = GetParam();
	const auto child = Start("signal-stuck", "stuck");
	Clock::time_point last;
	int previous = 0;
	for (const int signo : test.signals)
	{
		if (previous != 0)
		{
			// Two deliveries, not one pending signal: the one before has been taken.
			ASSERT_TRUE(WaitUntil([&] { return !Pending(child->pid(), previous); }, 10s)) << child->err();
		}
		ASSERT_EQ(::kill(child->pid(), signo), 0);
		last = Clock::now();
		previous = signo;
	}
	const ChildRun run = child->wait(15s);
	const double seconds = SecondsSince(last);
	EXPECT_FALSE(run.timedOut) << run.describe();
	EXPECT_EQ(run.exitCode, test.status) << run.describe();
	EXPECT_LT(seconds, test.limitSeconds) << run.describe();
	EXPECT_EQ(Count(run.err, EndLine(test.status)), 1u) << run.describe();
	EXPECT_EQ(run.out.find("CHILD DONE"), std::string::npos) << run.describe();
}

// One signal waits for the frame loop for a few seconds; a second one ends the process at once.
INSTANTIATE_TEST_SUITE_P(Entry, StuckProgram,
	testing::Values(StuckCase{ { SIGTERM }, 143, 5.5 }, StuckCase{ { SIGINT }, 130, 5.5 },
		StuckCase{ { SIGTERM, SIGTERM }, 143, 1.5 }, StuckCase{ { SIGINT, SIGINT }, 130, 1.5 },
		StuckCase{ { SIGINT, SIGTERM }, 143, 1.5 }),
	[](const testing::TestParamInfo<StuckCase>& info) {
		std::string name;
		for (const int signo : info.param.signals)
		{
			name += (signo == SIGINT) ? "Int" : "Term";
		}
		return name;
	});

struct ClosingCase
{
	const char* name;
	const char* scenario;
	int signal;
	/// Whether the close request is a termination trigger, which logs the line.
	bool triggers;
};

class ClosingProgram : public TerminationSignal, public testing::WithParamInterface<ClosingCase>
{};

TEST_P(ClosingProgram, ThatTakesUpTheCloseRequestIsNotEndedHoweverLongItTakes)
{
	const ClosingCase& test = GetParam();
	const auto child = Start(test.scenario, "frames");
	ASSERT_EQ(::kill(child->pid(), test.signal), 0);
	const ChildRun run = child->wait(30s);
	ExpectPassed(run);
	EXPECT_NE(run.out.find("closing\nclosed\n"), std::string::npos) << run.describe();
	EXPECT_EQ(Count(run.err, CloseLine), test.triggers ? 1u : 0u) << run.describe();
	EXPECT_EQ(run.err.find("the process ends with status"), std::string::npos) << run.describe();
}

// The frame loop that ends on the close request and then takes longer than the delay to shut down, and the one
// that reads the request, keeps running past the delay and returns later by itself.
INSTANTIATE_TEST_SUITE_P(Entry, ClosingProgram,
	testing::Values(ClosingCase{ "EndsItsLoopOnSigterm", "signal-slow-close", SIGTERM, true },
		ClosingCase{ "EndsItsLoopOnSigint", "signal-slow-close", SIGINT, true },
		ClosingCase{ "KeepsItsLoop", "signal-own-close", SIGTERM, false }),
	[](const testing::TestParamInfo<ClosingCase>& info) { return std::string{ info.param.name }; });
