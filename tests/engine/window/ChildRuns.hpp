#pragma once
// Runs the window tests' engine programs under this test executable's private X server.
#include <string>
#include <utility>
#include <gtest/gtest.h>
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

namespace vlk::test
{
	enum class ChildKind
	{
		OpenGL,
		Headless,
	};

	[[nodiscard]] inline std::string ChildPath(const ChildKind kind)
	{
		return (kind == ChildKind::OpenGL) ? VELKOR_WINDOW_CHILD_OPENGL : VELKOR_WINDOW_CHILD_HEADLESS;
	}

	/// Runs one scenario of the child program at `path`; the X server is started on first use.
	[[nodiscard]] inline ChildRun RunScenarioOf(
		const std::string& path, const std::string& scenario, ChildOptions options = {})
	{
		SharedXvfb();
		options.environment.emplace_back("VELKOR_TEST_SCENARIO", scenario);
		return RunChild({ path }, options);
	}

	/// Runs one scenario of a window child program; the X server is started on first use.
	[[nodiscard]] inline ChildRun RunScenario(
		const ChildKind kind, const std::string& scenario, ChildOptions options = {})
	{
		return RunScenarioOf(ChildPath(kind), scenario, std::move(options));
	}

	/// The child's checks all held and Main ran to its end.
	inline void ExpectPassed(const ChildRun& run)
	{
		EXPECT_EQ(run.exitCode, 0) << run.describe();
		EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
		EXPECT_EQ(run.out.find("FAIL:"), std::string::npos) << run.describe();
	}

	[[nodiscard]] inline std::size_t Count(const std::string& text, const std::string& part)
	{
		std::size_t count = 0;
		for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
		{
			++count;
		}
		return count;
	}
}
