// The window manager against the real window: the child program's checks must all hold.
#include <gtest/gtest.h>
#include <string>
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

using namespace vlk::test;

class WindowManagerScenario : public testing::TestWithParam<const char*>
{};

TEST_P(WindowManagerScenario, Passes)
{
	SharedXvfb();
	ChildOptions options;
	options.environment.emplace_back("VELKOR_TEST_SCENARIO", GetParam());
	const ChildRun run = RunChild({ HOVRIX_WINDOW_CHILD }, options);
	EXPECT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
	EXPECT_EQ(run.out.find("FAIL:"), std::string::npos) << run.describe();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, WindowManagerScenario,
	testing::Values("size-change", // darkening, the size in frame 7, the background back in frame 25, restarts
		"fullscreen", // full screen on the Xvfb screen and back, the client size reported
		"minimize"), // minimise and restore reported once each
	[](const testing::TestParamInfo<const char*>& info) {
		std::string name = info.param;
		for (char& ch : name)
		{
			ch = (ch == '-') ? '_' : ch;
		}
		return name;
	});
