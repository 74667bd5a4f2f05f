#pragma once
// The frame loop of a test's engine child program: frames until a condition holds, and the scenario chosen by
// VELKOR_TEST_SCENARIO played from Main, ending with "CHILD DONE failures N".
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include "engine/core/engine/System.hpp"
#include "xvfb/ChildReport.hpp"

namespace vlk::test::child
{
	/// Runs frames until `condition` holds after one; generous, since the machine may be busy.
	inline bool UpdateUntil(
		const std::function<bool()>& condition, const std::chrono::milliseconds limit = std::chrono::seconds{ 5 })
	{
		const auto deadline = std::chrono::steady_clock::now() + limit;
		while (std::chrono::steady_clock::now() < deadline)
		{
			System::Update();
			if (condition())
			{
				return true;
			}
			System::Sleep(2);
		}
		return false;
	}

	using Scenarios = std::map<std::string, void (*)()>;

	inline void PlayScenario(const Scenarios& scenarios)
	{
		const auto scenario = scenarios.find(Scenario());
		if (scenario == scenarios.end())
		{
			Out("FAIL: unknown scenario {}", Scenario());
			return;
		}
		scenario->second();
		Out("CHILD DONE failures {}", g_failures);
	}
}
