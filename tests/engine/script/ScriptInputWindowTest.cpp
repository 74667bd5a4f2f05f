// Keys, clicks and the wheel as scripts see them, from xdotool through a real window under a private X server.
#include <gtest/gtest.h>
#include <string>
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

namespace vlk::test
{
	namespace
	{
		TEST(ScriptInputWindow, AKeyAClickAndAWheelNotchEachShowInOneFrame)
		{
			SharedXvfb();
			const ChildRun run = RunChild({ VELKOR_SCRIPT_INPUT_CHILD });
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
			EXPECT_EQ(run.out.find("FAIL:"), std::string::npos) << run.describe();
		}
	}
}
