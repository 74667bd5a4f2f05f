// A script's mouse test of a shape end to end: the child program's real window under this test's X server, one
// click inside Circle(100, 100, 20) and one outside, the script recording leftClicked() in every frame.
#include <gtest/gtest.h>
#include <string>
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

namespace vlk::test
{
	namespace
	{
		TEST(ScriptMouseEndToEnd, ACircleSeesOneClickedFrameInsideAndNoneOutside)
		{
			SharedXvfb();
			const ChildRun run = RunChild({ VELKOR_SCRIPT_MOUSE_CHILD });
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
			EXPECT_EQ(run.out.find("FAIL:"), std::string::npos) << run.describe();
		}
	}
}
