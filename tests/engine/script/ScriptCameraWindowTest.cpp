// Script cameras driven by xdotool through a real window under a private X server, checked in their values and in
// the read-back frame.
#include <gtest/gtest.h>
#include <string>
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

namespace vlk::test
{
	namespace
	{
		TEST(ScriptCameraWindow, TheWheelKeysAndARightDragMoveOnlyTheCamerasThatHaveThem)
		{
			SharedXvfb();
			const ChildRun run = RunChild({ VELKOR_SCRIPT_CAMERA_CHILD });
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
			EXPECT_EQ(run.out.find("FAIL:"), std::string::npos) << run.describe();
		}
	}
}
