// The SDL window seen from outside: Xlib for its map state, geometry and title, XTest for keys and focus.
#include <algorithm>
#include <chrono>
#include <csignal>
#include "ChildRuns.hpp"
#include "xvfb/XClient.hpp"

using namespace vlk::test;

/// Scenarios whose checks all run inside the child: each must pass as a whole.
class WindowScenario : public testing::TestWithParam<const char*>
{};

TEST_P(WindowScenario, Passes)
{
	ExpectPassed(RunScenario(ChildKind::OpenGL, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Window, WindowScenario,
	testing::Values("show", // hidden until the first System::Update, then centred, with its UTF-8 title
		"hide", // unmapped when Hide returns, kept so through frames, shown again by Centering
		"resize", // the [1, 8192] check, the scene by resize mode, centring, the minimum size
		"fullscreen", // styles, full screen on a chosen monitor and back
		"alt-enter", // Alt+Enter through XTest, the consumed Return, disabling
		"close-focus", // two closes reported once each, the window lives; focus loss deactivates
		"monitors", // the Xvfb screen is one monitor
		"flood"), // 1000 events at most 100 a pass
	[](const testing::TestParamInfo<const char*>& info) {
		std::string name = info.param;
		std::replace(name.begin(), name.end(), '-', '_');
		return name;
	});

TEST(Window, CloseButtonEndsARunWithDefaultTriggers)
{
	const ChildRun run = RunScenario(ChildKind::OpenGL, "close-default");
	ExpectPassed(run);
	EXPECT_EQ(Count(run.err, "\xF0\x9F\x9A\xAA System::Update(): `UserAction::CloseButtonClicked` has occurred"), 1u)
		<< run.describe();
}

TEST(Window, ALostXServerEndsTheRunThroughTheFrameLoop)
{
	using namespace std::chrono_literals;
	// The server is the test's own, as it is killed.
	const XvfbServer server;
	ChildOptions options;
	options.environment = { { "DISPLAY", server.display() }, { "SDL_VIDEODRIVER", "x11" },
		{ "VELKOR_TEST_SCENARIO", "lost-server" } };
	StartedChild child{ { VELKOR_WINDOW_CHILD_OPENGL }, options };
	ASSERT_TRUE(child.waitForOutput("frames running", 60s)) << child.err();
	ASSERT_EQ(::kill(server.pid(), SIGKILL), 0);
	const ChildRun run = child.wait(60s);
	// The close request reaches the frame loop whichever thread met the lost connection; Main returns, and the
	// status still says that the run failed.
	EXPECT_EQ(run.exitCode, 1) << run.describe();
	EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
	EXPECT_EQ(Count(run.err, "❌ The connection to the X server is lost: the window is closed\n"), 1u) << run.describe();
	EXPECT_EQ(Count(run.err, "\xF0\x9F\x9A\xAA System::Update(): `UserAction::CloseButtonClicked` has occurred"), 1u)
		<< run.describe();
	EXPECT_NE(run.err.find("✅ Velkor engine has terminated\n"), std::string::npos) << run.describe();
	EXPECT_EQ(run.err.find("did not end within"), std::string::npos) << run.describe();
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
{};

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

INSTANTIATE_TEST_SUITE_P(Window, WindowScaling,
	testing::Values(ScalingCase{ "", nullptr, "scaling 1 client 800x600 virtual 800x600 x-size 800x600" },
		ScalingCase{ "Xft.dpi:\t144\n", nullptr, "scaling 1.5 client 1200x900 virtual 800x600 x-size 1200x900" },
		ScalingCase{ "Xft.dpi:\t144\n", "2", "scaling 2 client 1600x1200 virtual 800x600 x-size 1600x1200" }));

TEST(MessageBoxes, NonInteractiveBoxesGoToStandardError)
{
	const ChildRun run = RunScenario(ChildKind::Headless, "box-noninteractive");
	ExpectPassed(run);
	EXPECT_EQ(Count(run.err, "[message box] T: x\n"), 1u) << run.describe();
}

TEST(MessageBoxes, AnInteractiveBoxAnswersReturnWhileThePumpRuns)
{
	const ChildRun run = RunScenario(ChildKind::OpenGL, "box-interactive",
		{ .environment = { { "VELKOR_NONINTERACTIVE", "0" } }, .workingDirectory = {} });
	ExpectPassed(run);
}
