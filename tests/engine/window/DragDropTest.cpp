// Files and texts dropped on the engine's window: drops pushed as SDL events through the real translator, and real
// X drops from a drag source of this test under the private X server. Without an engine nothing is recorded.
#include <gtest/gtest.h>
#include <string>
#include <SDL.h>
#include "ChildRuns.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/window/DragDrop.hpp"
#include "engine/window/IVelkorDragDrop.hpp"
#include "engine/window/WindowEventTranslator.hpp"

using namespace vlk;

namespace
{
	void ExpectDesktopScenarioPasses(const std::string& scenario)
	{
		test::ExpectPassed(test::RunScenarioOf(VELKOR_DESKTOP_CHILD, scenario));
	}
}

TEST(DragDrop, WithoutAnEngineNothingIsDropped)
{
	DragDrop::AcceptText(true);
	EXPECT_FALSE(DragDrop::HasNewFilePaths());
	EXPECT_FALSE(DragDrop::HasNewText());
	EXPECT_TRUE(DragDrop::TakeFilePaths().isEmpty());
	EXPECT_TRUE(DragDrop::TakeText().isEmpty());
	EXPECT_FALSE(DragDrop::DragOver().has_value());
}

TEST(DragDropEndToEnd, RecordsInjectedDropsInOrderWithPointTimeAndFilters)
{
	ExpectDesktopScenarioPasses("drops-injected");
}

TEST(DragDropEndToEnd, XDropOfUriListGivesDecodedPathsAtTheDropPoint)
{
	ExpectDesktopScenarioPasses("xdnd-files");
}

TEST(DragDropEndToEnd, XDropOfOtherSchemesRecordsNothingAndTextArrivesJoined)
{
	ExpectDesktopScenarioPasses("xdnd-skipped");
}

TEST(DragDropEndToEnd, XDropOfAnUnknownTypeIsRefused)
{
	ExpectDesktopScenarioPasses("xdnd-refused");
}

TEST(DragDrop, HeadlessEngineTakesNoDropsAndTheTranslatorFreesEveryDropString)
{
	VelkorEngine engine{ detail::MakeFactoryTable(1) };
	IVelkorDragDrop& dragDrop = *engine.get<IVelkorDragDrop>();
	dragDrop.init();
	dragDrop.acceptText(true);
	// Straight to the component: without a window it records nothing.
	dragDrop.onDropBegin(Point{ 1, 2 });
	dragDrop.onDropFile("/tmp/a", Point{ 1, 2 });
	dragDrop.onDropText("t", Point{ 1, 2 });
	dragDrop.onDropComplete();
	dragDrop.update();
	EXPECT_FALSE(dragDrop.hasNewFilePaths());
	EXPECT_FALSE(dragDrop.hasNewText());

	// Each string is freed whether the events are live or not (LeakSanitizer reports one that is not).
	for (const bool live : { false, true })
	{
		detail::SetEventsLive(live);
		for (const uint32 type : { SDL_DROPBEGIN, SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPCOMPLETE })
		{
			SDL_Event event{};
			event.type = type;
			event.drop.file = SDL_strdup("/tmp/dropped");
			detail::TranslateEvent(event);
		}
	}
	detail::SetEventsLive(false);
	dragDrop.update();
	EXPECT_FALSE(dragDrop.hasNewFilePaths());
	EXPECT_FALSE(dragDrop.hasNewText());
}
