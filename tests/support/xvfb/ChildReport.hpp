#pragma once
// What a test's child program tells its parent, on standard output: a line at a time, "FAIL: ..." for each failed
// check, and the scenario chosen by VELKOR_TEST_SCENARIO. For child programs only (it holds the failure count).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <fmt/format.h>

namespace vlk::test::child
{
	inline int g_failures = 0;

	[[nodiscard]] inline std::string Scenario()
	{
		const char* value = std::getenv("VELKOR_TEST_SCENARIO");
		return value ? value : "";
	}

	template <class... Args>
	void Out(fmt::format_string<Args...> pattern, Args&&... args)
	{
		const std::string line = fmt::format(pattern, std::forward<Args>(args)...) + "\n";
		std::fwrite(line.data(), 1, line.size(), stdout);
		std::fflush(stdout);
	}

	inline void Check(const bool ok, const std::string& what)
	{
		if (!ok)
		{
			++g_failures;
			Out("FAIL: {}", what);
		}
	}
}
