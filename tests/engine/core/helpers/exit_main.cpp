// An engine program that leaves the way VELKOR_TEST_SCENARIO names, under the engine's own entry:
//   exit-<n>-before-frame, exit-<n>-after-frame   std::exit(n) from Main, before or after its first System::Update
//   quick-exit-<n>-after-frame                    std::quick_exit(n) after one frame
//   return-after-frame                            Main returns after one frame
//   handle-without-engine                         a handle made while the engine is being built (error 200)
//   fork-exit-3-after-frame                       after one frame, a child made by fork() calls std::exit(3); the
//                                                 program waits for it (20 s at most, then kills it) and returns
// Prints "frame" after its frame, "leaving" just before it goes and, from an atexit hook of its own, "atexit ran".
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/core/engine/CEmpty.hpp"
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/core/engine/System.hpp"
#include "../engine/TestAsset.hpp"
#include "xvfb/ChildReport.hpp"

using namespace vlk;
using test::child::Out;
using test::child::Scenario;

namespace
{
	/// Built with the engine, before its pointer is published: no engine is available yet.
	struct HandleMakingEmpty : CEmpty
	{
		HandleMakingEmpty() { [[maybe_unused]] const test::TestAsset asset{ 1 }; }
	};

	IVelkorComponent* MakeHandleMakingEmpty()
	{
		return static_cast<IVelkorEmpty*>(new HandleMakingEmpty);
	}

	[[maybe_unused]] const bool g_installed = [] {
		std::atexit([] { Out("atexit ran"); });
		if (Scenario() == "handle-without-engine")
		{
			detail::ReplaceComponentFactory(IVelkorEmpty::EngineSlot, &MakeHandleMakingEmpty);
		}
		return true;
	}();

	/// The forked child has none of the engine's threads; its exit must not wait for them.
	void ForkAChildThatExits()
	{
		const pid_t child = ::fork();
		if (child == 0)
		{
			std::exit(3);
		}
		if (child < 0)
		{
			Out("fork failed");
			return;
		}
		int status = 0;
		const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds{ 20 };
		pid_t ended = 0;
		while (((ended = ::waitpid(child, &status, WNOHANG)) == 0) && (std::chrono::steady_clock::now() < giveUp))
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
		}
		if (ended == 0)
		{
			::kill(child, SIGKILL);
			::waitpid(child, &status, 0);
			Out("forked child hung");
			return;
		}
		Out("forked child ended with {}", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
	}

	/// The number in "<prefix><n><suffix>", or -1 when the scenario is not of that form.
	[[nodiscard]] int StatusOf(const std::string& scenario, const std::string& prefix, const std::string& suffix)
	{
		if (!scenario.starts_with(prefix) || !scenario.ends_with(suffix) ||
			(scenario.size() <= prefix.size() + suffix.size()))
		{
			return -1;
		}
		return std::stoi(scenario.substr(prefix.size(), scenario.size() - prefix.size() - suffix.size()));
	}
}

void Main()
{
	const std::string scenario = Scenario();
	if (const int status = StatusOf(scenario, "exit-", "-before-frame"); status >= 0)
	{
		Out("leaving");
		std::exit(status);
	}
	System::Update();
	Out("frame");
	Out("leaving");
	if (const int status = StatusOf(scenario, "exit-", "-after-frame"); status >= 0)
	{
		std::exit(status);
	}
	if (const int status = StatusOf(scenario, "quick-exit-", "-after-frame"); status >= 0)
	{
		std::quick_exit(status);
	}
	if (scenario == "fork-exit-3-after-frame")
	{
		ForkAChildThatExits();
	}
}
