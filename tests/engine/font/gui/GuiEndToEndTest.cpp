// The widgets end to end: an engine program with the real window under this test executable's private X server,
// with XTest, xdotool and xclip as the user.
#include <gtest/gtest.h>
#include <string>
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

namespace vlk::test
{
	namespace
	{
		void ExpectPassed(const std::string& scenario)
		{
			SharedXvfb();
			ChildOptions options;
			options.environment.emplace_back("VELKOR_TEST_SCENARIO", scenario);
			const ChildRun run = RunChild({ VELKOR_GUI_CHILD }, options);
			EXPECT_EQ(run.exitCode, 0) << run.describe();
			EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
			EXPECT_EQ(run.out.find("FAIL:"), std::string::npos) << run.describe();
		}

		TEST(SimpleGUIEndToEnd, SliderPressAndDragThroughXTest)
		{
			ExpectPassed("slider-drag");
		}

		TEST(SimpleGUIEndToEnd, TypedTextBackSpaceAndReturnThroughXdotool)
		{
			ExpectPassed("textbox-typed");
		}

		TEST(SimpleGUIEndToEnd, PasteFromXclipIsCleanedAndCut)
		{
			ExpectPassed("textbox-paste");
		}

		TEST(SimpleGUIEndToEnd, PushedCompositionDrawsInTheBoxNotTheOverlay)
		{
			ExpectPassed("textbox-composition");
		}
	}
}
