// An engine program that leaves the way VELKOR_TEST_SCENARIO names, under the engine's own entry:
//   exit-<n>-before-frame, exit-<n>-after-frame   std::exit(n) from Main, before or after its first System::Update
//   quick-exit-<n>-after-frame                    std::quick_exit(n) after one frame
//   return-after-frame                            Main returns after one frame
//   handle-without-engine                         a handle made while the engine is being built (error 200)
// Prints "frame" after its frame, "leaving" just before it goes and, from an atexit hook of its own, "atexit ran".
#include <cstdlib>
#include <string>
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
}
