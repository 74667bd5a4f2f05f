// The SDL window seen from outside: Xlib for its map state, geometry and title, XTest for keys and focus.
#include "ChildRuns.hpp"
#include "xvfb/XClient.hpp"

using namespace vlk::test;

TEST(Window, HiddenUntilTheFirstUpdateThenCentredWithItsTitle)
{
	ExpectPassed(RunScenario(ChildKind::OpenGL, "show"));
}

TEST(Window, ResizesCheckTheRangeFollowTheSceneAndCentre)
{
	ExpectPassed(RunScenario(ChildKind::OpenGL, "resize"));
}

TEST(Window, StylesAndFullScreenOnAChosenMonitor)
{
	ExpectPassed(RunScenario(ChildKind::OpenGL, "fullscreen"));
}

TEST(Window, AltEnterTogglesThroughTheFrameUpdate)
{
	ExpectPassed(RunScenario(ChildKind::OpenGL, "alt-enter"));
}

TEST(Window, CloseReportsAndFocusLossDeactivates)
{
	ExpectPassed(RunScenario(ChildKind::OpenGL, "close-focus"));
}

TEST(Window, CloseButtonEndsARunWithDefaultTriggers)
{
	const ChildRun run = RunScenario(ChildKind::OpenGL, "close-default");
	ExpectPassed(run);
	EXPECT_EQ(Count(run.err, "\xF0\x9F\x9A\xAA System::Update(): `UserAction::CloseButtonClicked` has occurred"), 1u) << run.describe();
}

TEST(Window, WindowManagerTransitionsKeepTheState)
{
	const ChildRun run = RunScenario(ChildKind::OpenGL, "wm-events");
	ExpectPassed(run);
	EXPECT_EQ(Count(run.err, "[fail]    A window with WindowStyle::Fixed cannot be maximized\n"), 2u) << run.describe();
}

struct ScalingCase
{
	const char* resources;
	const char* gdkScale;
	const char* expected;
};

class WindowScaling : public testing::TestWithParam<ScalingCase>
{
};

TEST_P(WindowScaling, SizesTheFirstWindowByTheDesktopScaling)
{
	SharedXvfb();
	XClient x;
	x.setRootResources(GetParam().resources);
	ChildOptions options;
	if (GetParam().gdkScale)
	{
		options.environment.emplace_back("GDK_SCALE", GetParam().gdkScale);
	}
	else
	{
		options.environment.emplace_back("GDK_SCALE", std::nullopt);
	}
	const ChildRun run = RunScenario(ChildKind::OpenGL, "scaling", options);
	x.setRootResources("");
	ExpectPassed(run);
	EXPECT_NE(run.out.find(GetParam().expected), std::string::npos) << run.describe();
}

INSTANTIATE_TEST_SUITE_P(Window, WindowScaling, testing::Values(
	ScalingCase{ "", nullptr, "scaling 1 client 800x600 virtual 800x600 x-size 800x600" },
	ScalingCase{ "Xft.dpi:\t144\n", nullptr, "scaling 1.5 client 1200x900 virtual 800x600 x-size 1200x900" },
	ScalingCase{ "Xft.dpi:\t144\n", "2", "scaling 2 client 1600x1200 virtual 800x600 x-size 1600x1200" }));

TEST(Monitors, TheXvfbScreenIsOneMonitor)
{
	ExpectPassed(RunScenario(ChildKind::OpenGL, "monitors"));
}

TEST(Pump, AFloodIsPolledAtMostAHundredAPass)
{
	ExpectPassed(RunScenario(ChildKind::OpenGL, "flood"));
}

TEST(MessageBoxes, NonInteractiveBoxesGoToStandardError)
{
	const ChildRun run = RunScenario(ChildKind::Headless, "box-noninteractive");
	ExpectPassed(run);
	EXPECT_EQ(Count(run.err, "[message box] T: x\n"), 1u) << run.describe();
}

TEST(MessageBoxes, AnInteractiveBoxAnswersReturnWhileThePumpRuns)
{
	const ChildRun run = RunScenario(ChildKind::OpenGL, "box-interactive", { .environment = { { "VELKOR_NONINTERACTIVE", "0" } }, .workingDirectory = {} });
	ExpectPassed(run);
}
