// Keyboard, mouse, cursor and controllers end to end: an engine program with the real window under this test
// executable's private X server, with XTest as the user.
#include <gtest/gtest.h>
#include <string>
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

using namespace vlk::test;

namespace
{
	// The child learns its scenario from the environment, makes the checks itself and reports
	// through its exit code and output.
	[[nodiscard]] ChildRun RunScenario(const std::string& scenario)
	{
		// Called only for its effect: the X server has to exist before the child opens its window.
		SharedXvfb();
		ChildOptions options;
		options.environment.emplace_back("VELKOR_TEST_SCENARIO", scenario);
		return RunChild({ VELKOR_INPUT_CHILD }, options);
	}

	// Uses EXPECT, not ASSERT, so a failed run reports every broken condition and is still
	// returned to callers that go on to search its log.
	[[nodiscard]] ChildRun ExpectPassed(const std::string& scenario)
	{
		ChildRun run = RunScenario(scenario);
		EXPECT_EQ(run.exitCode, 0) << run.describe();
		// An exit code of 0 could also come from a child that ended early. This line shows that it
		// reached the end with no failures counted.
		EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
		EXPECT_EQ(run.out.find("FAIL:"), std::string::npos) << run.describe();
		return run;
	}

	[[nodiscard]] bool Has(const std::string& text, const std::string& part)
	{
		return text.find(part) != std::string::npos;
	}
}

TEST(KeyboardEndToEnd, KeyHeldOverFrames)
{
	static_cast<void>(ExpectPassed("key-held"));
}

TEST(KeyboardEndToEnd, TapInsideOneFrame)
{
	static_cast<void>(ExpectPassed("key-tap"));
}

TEST(KeyboardEndToEnd, EscapeEndsTheRunWithTheDefaultTriggers)
{
	const ChildRun run = ExpectPassed("escape-default");
	// The engine's log is searched in the child's stderr; the scenario's own results, checked in
	// ExpectPassed(), are in its stdout.
	EXPECT_TRUE(Has(run.err, "\xF0\x9F\x9A\xAA System::Update(): `UserAction::EscapeKeyDown` has occurred"))
		<< run.describe();
}

TEST(KeyboardEndToEnd, EscapeWithCloseOnlyTriggersIsReportedAndTheRunGoesOn)
{
	const ChildRun run = ExpectPassed("escape-close-only");
	// Only the tail of the message is searched for, so a change to its prefix cannot hide a
	// report.
	EXPECT_FALSE(Has(run.err, "EscapeKeyDown` has occurred")) << run.describe();
}

TEST(KeyboardEndToEnd, ClickIsAMouseButtonAndNoKey)
{
	static_cast<void>(ExpectPassed("click"));
}

TEST(KeyboardEndToEnd, FocusLossReleasesAHeldKey)
{
	static_cast<void>(ExpectPassed("focus-away"));
}

TEST(KeyboardEndToEnd, HistoryKeepsTheLastHundred)
{
	static_cast<void>(ExpectPassed("history"));
}

TEST(MouseEndToEnd, WheelNotchesAndFlippedEvents)
{
	static_cast<void>(ExpectPassed("wheel"));
}

TEST(MouseEndToEnd, FingerEventsPressMouseLAndMoveThePrimaryPosition)
{
	static_cast<void>(ExpectPassed("touch"));
}

TEST(CursorEndToEnd, PositionsTransformsAndSetPos)
{
	static_cast<void>(ExpectPassed("cursor-positions"));
}

TEST(CursorEndToEnd, WarpsAreSeenWithoutADeviceMove)
{
	static_cast<void>(ExpectPassed("cursor-warp"));
}

TEST(CursorEndToEnd, StylesAndCustomCursors)
{
	static_cast<void>(ExpectPassed("cursor-styles"));
}

TEST(CursorEndToEnd, HistoryAfterASecondWithoutMoves)
{
	static_cast<void>(ExpectPassed("cursor-history"));
}

TEST(ControllersEndToEnd, VirtualPadThroughTheMainThread)
{
	const ChildRun run = ExpectPassed("controllers");
	EXPECT_TRUE(Has(run.err, "🎮 XInput(0) connected")) << run.describe();
	EXPECT_TRUE(Has(run.err, "🎮 Gamepad(0) `Virtual Pad` connected")) << run.describe();
	EXPECT_TRUE(Has(run.err, "🎮 XInput(0) disconnected")) << run.describe();
	// The next check cannot be met by this same line, since there the pad's name stands between
	// the index and the word. Two separate disconnect messages are therefore required. Has()
	// searches the whole log, so their order is not checked.
	EXPECT_TRUE(Has(run.err, "🎮 Gamepad(0) disconnected")) << run.describe();
	EXPECT_TRUE(Has(run.err, "🎮 Gamepad(0) `Virtual Pad` disconnected")) << run.describe();
}
