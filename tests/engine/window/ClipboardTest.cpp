// The clipboard: the change count through the event translator, and the text end to end with xclip under this test
// executable's private X server.
#include <gtest/gtest.h>
#include <string>
#include <SDL.h>
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/text/String.hpp"
#include "engine/window/Clipboard.hpp"
#include "engine/window/IVelkorClipboard.hpp"
#include "engine/window/WindowEventTranslator.hpp"
#include "xvfb/ChildProcess.hpp"
#include "xvfb/XvfbServer.hpp"

using namespace vlk;

namespace
{
	void ExpectScenarioPasses(const std::string& scenario)
	{
		test::SharedXvfb();
		test::ChildOptions options;
		options.environment.emplace_back("VELKOR_TEST_SCENARIO", scenario);
		const test::ChildRun run = test::RunChild({ VELKOR_CLIPBOARD_CHILD }, options);
		EXPECT_EQ(run.exitCode, 0) << run.describe();
		EXPECT_NE(run.out.find("CHILD DONE failures 0"), std::string::npos) << run.describe();
		EXPECT_EQ(run.out.find("FAIL:"), std::string::npos) << run.describe();
	}
}

TEST(Clipboard, UpdateEventsCountAsOneChangeUntilLookedAt)
{
	VelkorEngine engine{ detail::MakeFactoryTable(1) };
	IVelkorClipboard& clipboard = *engine.get<IVelkorClipboard>();
	clipboard.init();
	detail::SetEventsLive(true);
	EXPECT_FALSE(clipboard.hasChanged());
	SDL_Event event{};
	event.type = SDL_CLIPBOARDUPDATE;
	detail::TranslateEvent(event);
	detail::TranslateEvent(event);
	EXPECT_TRUE(clipboard.hasChanged());
	EXPECT_FALSE(clipboard.hasChanged());
	detail::TranslateEvent(event);
	detail::SetEventsLive(false);
	EXPECT_TRUE(clipboard.hasChanged());

	// Without a video driver there is no clipboard: nothing is read, and a write that failed stores nothing.
	String text{ U"old" };
	EXPECT_FALSE(Clipboard::GetText(text));
	EXPECT_TRUE(text.isEmpty());
	clipboard.onClipboardUpdate();
	clipboard.setText(String{ U"new" });
	EXPECT_TRUE(clipboard.hasChanged());
}

TEST(ClipboardEndToEnd, ReadsOtherProgramsTextWithoutCarriageReturns)
{
	ExpectScenarioPasses("read");
}

TEST(ClipboardEndToEnd, WritesTextAndSeesAnotherProgramsCopyOnce)
{
	ExpectScenarioPasses("write");
}
