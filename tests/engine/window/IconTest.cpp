/*
 * Runs three builds of a window program, with a good icon, none and a broken one, and compares
 * what each prints about its window's icon and its log. In all three cases the program must exit
 * with 0.
 */
#include <string>
#include <gtest/gtest.h>
#include "ChildRuns.hpp"

using namespace vlk::test;

namespace
{
	// These programs take no scenario, so RunScenario is bypassed and the X server it would have
	// started has to be requested here.
	[[nodiscard]] ChildRun RunIconChild(const char* path)
	{
		SharedXvfb();
		return RunChild({ path });
	}
}

TEST(WindowIcon, TheEmbeddedPictureBecomesTheWindowIcon)
{
	const ChildRun run = RunIconChild(VELKOR_ICON_CHILD_GOOD);
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	// 48 x 32, red opaque in the top-left corner, half-transparent blue in the bottom-right one, as ARGB.
	EXPECT_NE(run.out.find("ICON 48x32 first FFFF0000 last 800000FF"), std::string::npos) << run.describe();
	EXPECT_EQ(run.out.find("LOG "), std::string::npos) << run.describe();
	EXPECT_NE(run.out.find("CHILD DONE"), std::string::npos) << run.describe();
}

TEST(WindowIcon, WithoutAnEmbeddedIconTheWindowHasNoneAndNothingIsLogged)
{
	const ChildRun run = RunIconChild(VELKOR_ICON_CHILD_NONE);
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_NE(run.out.find("ICON none"), std::string::npos) << run.describe();
	EXPECT_EQ(run.out.find("LOG "), std::string::npos) << run.describe();
}

TEST(WindowIcon, AnUndecodableIconGivesOneWarningAndNoIcon)
{
	const ChildRun run = RunIconChild(VELKOR_ICON_CHILD_BROKEN);
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_NE(run.out.find("ICON none"), std::string::npos) << run.describe();
	// The count allows a single level 2 entry whatever its text; the next check then ties that
	// entry to the icon's path.
	EXPECT_EQ(Count(run.out, "LOG 2 "), 1u) << run.describe();
	EXPECT_NE(run.out.find("LOG 2 Window icon `/engine/window/icon.png` could not be decoded"), std::string::npos)
		<< run.describe();
	EXPECT_NE(run.out.find("CHILD DONE"), std::string::npos) << run.describe();
}
