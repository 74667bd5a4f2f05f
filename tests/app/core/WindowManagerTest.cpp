// The size change's timing on the headless engine: its window reports 800 x 600, never minimises and takes no
// size, and its renderer keeps no background colour, so only the states and their frames are seen here.
#include <gtest/gtest.h>
#include <vector>
#include "app/core/WindowManager.hpp"
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/VelkorEngine.hpp"

using namespace Tarnwick;

namespace
{
	// The engine is declared before the manager, so it is built first and destroyed last. Each
	// test gets a fresh pair, and no size request carries over to the next.
	class HeadlessWindow : public ::testing::Test
	{
	protected:
		HeadlessWindow()
			: engine{ vlk::detail::MakeFactoryTable(1) }
		{
			vlk::detail::InitializeEngine();
		}

		vlk::VelkorEngine engine;
		WindowManager manager;
	};
}

TEST_F(HeadlessWindow, AppliesInFrameSevenAndEndsInFrame25)
{
	manager.sizeChanger.Request(WindowSize::Size1280x720);
	// The request itself sets state 1, before any `Update`.
	ASSERT_EQ(manager.sizeChanger.state, 1);
	int appliedIn = 0;
	int endedIn = 0;
	for (int frame = 1; frame <= 30; ++frame)
	{
		const vlk::int32 before = manager.sizeChanger.state;
		manager.Update(1.0 / 60.0);
		// The state from before the `Update` is needed to catch the change itself. In frames
		// without the change the earlier value is kept, so 0 at the end means that it never
		// happened.
		appliedIn = (before == 1 && manager.sizeChanger.state == 2) ? frame : appliedIn;
		endedIn = (before == 2 && manager.sizeChanger.state == 0) ? frame : endedIn;
	}
	// Six sums of 1/60 stay just below 0.1, and 24 just below 0.4.
	EXPECT_EQ(appliedIn, 7);
	EXPECT_EQ(endedIn, 25);
}

TEST_F(HeadlessWindow, LongFramesSkipTheDarkening)
{
	manager.sizeChanger.Request(WindowSize::FullScreen);
	// Reaching 0.1 exactly is enough to apply the size, so a single long frame passes through
	// state 1.
	manager.Update(0.1);
	EXPECT_EQ(manager.sizeChanger.state, 2);
	manager.Update(0.3);
	EXPECT_EQ(manager.sizeChanger.state, 2) << "0.4 is not above 0.4";
	// The timer runs on from the request and does not restart in state 2: 0.1 + 0.3 + 0.1 = 0.5,
	// which is above 0.4.
	manager.Update(0.1);
	EXPECT_EQ(manager.sizeChanger.state, 0);
}

TEST_F(HeadlessWindow, RequestsActOnlyOnNewSizesAndRestartAChange)
{
	WindowSizeChanger& changer = manager.sizeChanger;
	EXPECT_EQ(changer.requestedSize, WindowSize{ -1 });
	// This equals the size already stored, so no change begins.
	changer.Request(WindowSize{ -1 });
	EXPECT_EQ(changer.state, 0);

	changer.Request(WindowSize::Size1280x720);
	manager.Update(0.15);
	ASSERT_EQ(changer.state, 2);
	changer.Request(WindowSize::Size1280x720);
	EXPECT_EQ(changer.state, 2) << "the same size again does nothing";
	EXPECT_EQ(changer.timer, 0.15);

	changer.Request(WindowSize::Size800x600);
	EXPECT_EQ(changer.state, 1);
	EXPECT_EQ(changer.timer, 0.0);
	EXPECT_EQ(changer.requestedSize, WindowSize::Size800x600);
	// The timer went back to 0 with the new request, so another full 0.1 is needed and is just
	// enough.
	manager.Update(0.1);
	EXPECT_EQ(changer.state, 2);
}

TEST_F(HeadlessWindow, ListenersHearNothingWhileTheWindowStaysTheSame)
{
	int minimized = 0;
	int resized = 0;
	manager.onMinimizedChanged = [&](bool) { ++minimized; };
	manager.onClientSizeChanged = [&](const vlk::Rect&) { ++resized; };
	for (int frame = 0; frame < 5; ++frame)
	{
		manager.Update(1.0 / 60.0);
	}
	EXPECT_EQ(minimized, 0);
	EXPECT_EQ(resized, 0);

	// A last state that differs is reported once, with the client rectangle.
	manager.lastState.virtualSize = { 1280, 720 };
	manager.lastState.minimized = true;
	std::vector<vlk::Rect> rects;
	std::vector<bool> flags;
	manager.onMinimizedChanged = [&](bool m) { flags.push_back(m); };
	manager.onClientSizeChanged = [&](const vlk::Rect& r) { rects.push_back(r); };
	// The first `Update` reports both differences and brings the last state up to date, so the
	// second finds nothing to report.
	manager.Update(1.0 / 60.0);
	manager.Update(1.0 / 60.0);
	EXPECT_EQ(flags, std::vector<bool>{ false });
	ASSERT_EQ(rects.size(), 1u);
	EXPECT_EQ(rects[0], (vlk::Rect{ 0, 0, 800, 600 }));
}

// No engine is set up here: the defaults are read and `Update` is not called. The instance is
// shared by the whole process, so a test that changed it could alter what is checked here.
TEST(WindowManager, OneInstanceWithDoNothingListeners)
{
	WindowManager& manager = WindowManager::GetInstance();
	EXPECT_EQ(&manager, &WindowManager::GetInstance());
	EXPECT_TRUE(bool(manager.onMinimizedChanged));
	EXPECT_TRUE(bool(manager.onClientSizeChanged));
	EXPECT_EQ(manager.lastState.virtualSize, (vlk::Point{ 800, 600 }));
	EXPECT_FALSE(manager.lastState.minimized);
	EXPECT_EQ(manager.sizeChanger.restoreColor.a, 1.0);
}
