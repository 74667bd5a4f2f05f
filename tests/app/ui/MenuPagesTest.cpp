// The four settings pages inside the real flight scene at 800 x 600: the body reset, the language switch, the
// controller picture, the screen-size buttons and every help text, driven by the pointer through whole frames.
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "UITestSupport.hpp"
#include "app/core/TextTable.hpp"
#include "app/sim/DroneInput.hpp"
#include "app/core/WindowManager.hpp"
#include "app/ui/EnumSelectionButtons.hpp"
#include "app/ui/MainMenu.hpp"
#include "app/ui/MenuPage_BodySettings.hpp"
#include "app/ui/MenuPage_Config.hpp"
#include "app/ui/MenuPage_Controller.hpp"
#include "app/ui/MenuPage_WindSettings.hpp"
#include "app/ui/TutorialMenu.hpp"
#include "engine/core/engine/TextureAsset.hpp"
#include "engine/font/SimpleGUI.hpp"

using namespace Tarnwick;
using Tarnwick::test::UIScene;
namespace slot = vlk::test::app::slot;

namespace
{
	// The values index the menu's pages array and also travel as the argument of OpenPage, so they
	// have to match the order in which the menu holds its pages.
	enum PageId
	{
		Body = 0,
		Wind = 1,
		Controller = 2,
		Config = 3,
	};

	// Fixture that runs the whole flight scene with its menus shown. Tests open a page by its
	// index, place the pointer at scene coordinates and run frames, then read the page, the
	// configuration, the tool tip or the recorded draw calls. The coordinates in the tests count
	// on an 800 x 600 window and a page that has finished its slide.
	class Pages : public UIScene
	{
	protected:
		Pages()
		{
			scene->titleSequence.state = 3;
			showAll();
			frames(10, true);
		}

		[[nodiscard]] MainMenu& menu() const { return ui().GetMenuUI<MainMenu>(U"MainMenu"); }

		template <class T>
		[[nodiscard]] T& page(const PageId id) const
		{
			// The cast to a reference throws std::bad_cast when the page at this index has another
			// type, so a wrong pairing of type and index fails at once.
			return dynamic_cast<T&>(*menu().pages[id]);
		}

		[[nodiscard]] AppConfig& config() const { return *context->config; }

		/// Opens the page as its button does and lets it slide in.
		void open(const PageId id)
		{
			menu().OpenPage(UIActionArgs{ U"", vlk::Point{ 0, 0 }, id });
			// At most 200 frames are run, so a page that does not arrive ends in the failed
			// position check below instead of an endless loop.
			for (int n = 0; (n < 200) && menu().pages[id]->animating; ++n)
			{
				frame();
			}
			frame();
			// A fatal assertion leaves just this helper; the calling test goes on after it, with
			// the failure recorded.
			ASSERT_EQ(menu().pages[id]->region.x, 70);
		}

		/// A click at the point in the next frame, then the button is up again.
		void clickAt(const double x, const double y)
		{
			engine.cursor().setRaw(vlk::Vec2{ x, y });
			// The press needs both states: wentDown marks the edge in this frame and held says
			// that the button is down. The second frame then sees the release without either of
			// them.
			engine.mouse().wentDown = { 0 };
			engine.mouse().held = { 0 };
			frame();
			engine.mouse().quiet();
			engine.mouse().held.clear();
			engine.mouse().wentUp = { 0 };
			frame();
			engine.mouse().quiet();
		}

		/// A click on item i of a row of equal items drawn at the position.
		void clickItem(const vlk::Array<vlk::String>& names, const vlk::Vec2& at, const std::size_t i)
		{
			// The region comes from the same names and position as the drawn row, so the click
			// follows the row's width without fixed item coordinates.
			const vlk::RectF row = vlk::SimpleGUI::HorizontalRadioButtonsRegion(names, at);
			// Items share the width equally, so item i begins i / n of the way along. With three
			// names, item 1 begins a third of the width from row.x; the added 17.5 and 18 px put
			// the pointer inside the item.
			clickAt(row.x + double(i) * row.w / double(names.size()) + 17.5, row.y + 18.0);
		}
	};
}

TEST_F(Pages, ResetToDefaultRunsEveryBodyListenerOnceInItsOrderAlsoAtTheDefaults)
{
	open(Body);
	Player& drone = *scene->player;
	std::vector<std::string> calls;
	struct Bound
	{
		EditableParameter* parameter;
		const char* name;
	};
	for (const Bound b : { Bound{ &drone.horizontal, "horizontal" }, Bound{ &drone.vertical, "vertical" },
			 Bound{ &drone.rotation, "rotation" }, Bound{ &drone.size, "size" }, Bound{ &drone.weight, "weight" } })
	{
		// This takes the place of any listener the parameter had. The name is captured by value
		// because b ends with its loop pass, while calls is captured by reference and outlives the
		// clicks.
		b.parameter->onChange = [&calls, name = b.name](double, double) { calls.emplace_back(name); };
	}
	// Two parameters leave their defaults and three stay. Writing value directly adds nothing to
	// calls, so the list compared below holds what the reset itself caused.
	drone.horizontal.value = 80.0;
	drone.weight.value = 1.7;
	const std::vector<std::string> order{ "horizontal", "vertical", "rotation", "size", "weight" };
	// The button: width 200 at (x0, y0 + 390) = (110, 500).
	clickAt(130.0, 515.0);
	EXPECT_EQ(calls, order);
	EXPECT_EQ(drone.horizontal.value, 45.0);
	EXPECT_EQ(drone.weight.value, 1.0);
	EXPECT_EQ(drone.vertical.value, 200.0);

	calls.clear();
	// With all five already at their defaults, a reset that notified on changed values alone would
	// leave the list empty here.
	clickAt(130.0, 515.0);
	EXPECT_EQ(calls, order) << "again at the defaults";

	// The editors edit the drone itself.
	const auto& body = page<MenuPage_BodySettings>(Body);
	// Comparing addresses, not values, proves that the editor refers to the drone's own parameter;
	// a copy with equal contents would fail.
	EXPECT_EQ(&body.horizontalEditor.parameter, &drone.horizontal);
	EXPECT_EQ(&body.rotationEditor.parameter, &drone.rotation);
	EXPECT_EQ(&body.weightEditor.parameter, &drone.weight);
}

TEST_F(Pages, TheJapaneseButtonRelabelsEveryPageInTheSameFrame)
{
	open(Config);
	auto& configPage = page<MenuPage_Config>(Config);
	EXPECT_EQ(
		configPage.windowSizeButtons.labels, (vlk::Array<vlk::String>{ U"800 x 600", U"1280 x 720", U"FullScreen" }));
	// An empty label list is the English state of this row, in which the names of the enumerators
	// are drawn. The click below therefore computes the row from EnumeratorNames and not from
	// labels.
	EXPECT_TRUE(configPage.languageButtons.labels.isEmpty()) << "the enumerator names";
	EXPECT_EQ(page<MenuPage_WindSettings>(Wind).title, vlk::String{ U"WindSettings" });

	// The row at (x0 + 20, y + 175) = (130, 285).
	clickItem(EnumeratorNames(Language::English), vlk::Vec2{ 130.0, 285.0 }, 1);
	ASSERT_EQ(config().language.value, Language::Japanese);
	// The choice has to reach both the stored setting and the language the UI draws with; the
	// texts below depend on the second having been passed on to the pages.
	ASSERT_EQ(ui().language, Language::Japanese);
	constexpr Language J = Language::Japanese;
	// Pages other than the open one are checked as well, since a language change must relabel
	// pages that are not on screen.
	EXPECT_EQ(page<MenuPage_BodySettings>(Body).title, GetText(J, TextId::BodySettingsTitle));
	EXPECT_EQ(page<MenuPage_WindSettings>(Wind).title, GetText(J, TextId::WindSettingsTitle));
	EXPECT_EQ(page<MenuPage_Controller>(Controller).title, GetText(J, TextId::ControllerSettingsTitle));
	EXPECT_EQ(configPage.title, GetText(J, TextId::ConfigTitle));

	const auto& body = page<MenuPage_BodySettings>(Body);
	EXPECT_EQ(body.horizontalEditor.label, GetText(J, TextId::HorizontalForce));
	EXPECT_EQ(body.verticalEditor.label, GetText(J, TextId::VerticalForce));
	EXPECT_EQ(body.rotationEditor.label, GetText(J, TextId::RotationForce));
	EXPECT_EQ(body.sizeEditor.label, GetText(J, TextId::BodySize));
	EXPECT_EQ(body.weightEditor.label, GetText(J, TextId::BodyWeight));
	const auto& wind = page<MenuPage_WindSettings>(Wind);
	EXPECT_EQ(wind.longWindEditor.name, GetText(J, TextId::LongWind));
	// The text keys are shifted against the member names: the middle editor carries the ShortWind
	// text and the short editor the MicroWind text. Pairing them by name would break the labels.
	EXPECT_EQ(wind.middleWindEditor.name, GetText(J, TextId::ShortWind));
	EXPECT_EQ(wind.shortWindEditor.name, GetText(J, TextId::MicroWind));
	EXPECT_EQ(wind.shortWindEditor.directionEditor.label, GetText(J, TextId::WindDirection))
		<< "the editors' own texts too";
	EXPECT_EQ(
		page<MenuPage_Controller>(Controller).modeButtons.labels, (vlk::Array<vlk::String>{ U"モード1", U"モード2" }));
	EXPECT_EQ(configPage.bodyVolumeEditor.label, GetText(J, TextId::BodyVolume));
	EXPECT_EQ(configPage.windVolumeEditor.label, GetText(J, TextId::WindVolume));
	EXPECT_EQ(configPage.systemVolumeEditor.label, GetText(J, TextId::SystemVolume));
	EXPECT_EQ(configPage.windowSizeButtons.labels,
		(vlk::Array<vlk::String>{ U"800 x 600", U"1280 x 720", U"フルスクリーン" }));
	// Both languages are listed under their own names, so a user can find the way back whichever
	// one is active.
	EXPECT_EQ(configPage.languageButtons.labels, (vlk::Array<vlk::String>{ U"English", U"日本語" }));

	// And back: the names of the enumerators again, English texts.
	clickItem(configPage.languageButtons.labels, vlk::Vec2{ 130.0, 285.0 }, 0);
	ASSERT_EQ(config().language.value, Language::English);
	// The references taken earlier are read again here, which relies on the pages being relabelled
	// in place and not rebuilt.
	EXPECT_EQ(body.title, vlk::String{ U"Body Settings" });
	EXPECT_EQ(wind.middleWindEditor.name, vlk::String{ U"Short Wind" }) << "the middle unit's label as it always was";
	EXPECT_TRUE(configPage.languageButtons.labels.isEmpty());
	EXPECT_TRUE(page<MenuPage_Controller>(Controller).modeButtons.labels.isEmpty());
	EXPECT_EQ(configPage.windowSizeButtons.labels[2], vlk::String{ U"FullScreen" });
}

TEST_F(Pages, TheControllerPictureFollowsTheModeAndTheLanguage)
{
	open(Controller);
	using Mode = Input::DroneControllMode;
	struct Case
	{
		Mode mode;
		Language language;
		const char32_t* asset;
	};
	std::vector<vlk::uint64> ids;
	for (const Case c : { Case{ Mode::Mode1, Language::English, U"ControllerMode1EN" },
			 Case{ Mode::Mode2, Language::English, U"ControllerMode2EN" },
			 Case{ Mode::Mode1, Language::Japanese, U"ControllerMode1JP" },
			 Case{ Mode::Mode2, Language::Japanese, U"ControllerMode2JP" } })
	{
		SCOPED_TRACE(vlk::String{ c.asset }.toUTF8());
		// The mode is written without its listener while the language goes through Set; the
		// picture has to follow the stored mode in the next frame either way.
		config().controllMode.value = c.mode;
		config().language.Set(c.language);
		frame();
		const vlk::TextureAsset asset{ c.asset };
		// An id of 0 stands for an empty texture. Without this check a missing picture could not
		// be told from other draws without a texture.
		ASSERT_NE(asset.id(), 0u) << "the guide pictures are embedded";
		ids.push_back(asset.id());
		std::vector<vlk::test::RenderCall> pictures;
		for (const auto& call : engine.callsOf(slot::TexturedRect))
		{
			// Other textured rectangles are drawn in the same frame, so the guide picture is
			// picked out by its texture id before its number and place are checked.
			if (call.texture == asset.id())
			{
				pictures.push_back(call);
			}
		}
		ASSERT_EQ(pictures.size(), 1u);
		// At 600 * 0.0008 of its size, its top edge at c.y + 90, centred in the content area.
		const double w = asset.width() * 0.48;
		// The content area's centre is 70 + 730 / 2 = 435, and half the scaled width is taken off
		// to reach the left edge. The tolerance allows for render arguments stored as float.
		EXPECT_NEAR(pictures[0].args[0], 70 + 365 - w / 2.0, 1e-3);
		EXPECT_NEAR(pictures[0].args[1], 90.0, 1e-3);
		EXPECT_NEAR(pictures[0].args[2] - pictures[0].args[0], w, 1e-3);
	}
	// The ids are in the order of the cases: the first pair differs in mode, the other two in
	// language. Equal ids would mean that two names lead to the same picture.
	EXPECT_NE(ids[0], ids[1]);
	EXPECT_NE(ids[0], ids[2]);
	EXPECT_NE(ids[1], ids[3]);

	// A click on the other mode: stored, told, and the new picture in the same frame.
	config().language.Set(Language::English);
	config().controllMode.value = Mode::Mode1;
	frame();
	const vlk::Vec2 at{ 90.0, 90.0 };
	const vlk::RectF row = vlk::SimpleGUI::HorizontalRadioButtonsRegion(EnumeratorNames(Mode::Mode1), at);
	// With two equal items the second begins at half the row's width; 17.5 and 18 px lead from
	// there into the item.
	engine.cursor().setRaw(vlk::Vec2{ row.x + row.w * 0.5 + 17.5, row.y + 18.0 });
	engine.mouse().wentDown = { 0 };
	// One frame is run by hand because clickAt would add a release frame, and the picture has to
	// change in the frame of the press itself.
	frame();
	engine.mouse().quiet();
	EXPECT_EQ(config().controllMode.value, Mode::Mode2);
	EXPECT_EQ(Input::CurrentControllMode, Mode::Mode2) << "the scene's listener ran";
	bool mode2 = false;
	for (const auto& call : engine.callsOf(slot::TexturedRect))
	{
		mode2 = mode2 || (call.texture == vlk::TextureAsset{ U"ControllerMode2EN" }.id());
	}
	EXPECT_TRUE(mode2);
	// The current mode is shared state outside the fixture, so it is put back for tests that run
	// later in the same process.
	Input::CurrentControllMode = Mode::Mode1;
}

TEST_F(Pages, AScreenSizeButtonAsksTheSizeChangerForThatSize)
{
	// The application's listener, as its start-up installs it.
	config().windowSize.onChange = [](const WindowSize size) {
		WindowManager::GetInstance().sizeChanger.Request(size);
	};
	open(Config);
	// This is the same object the listener above reaches through the singleton, so a request made
	// by the click is visible here.
	WindowSizeChanger& changer = WindowManager::GetInstance().sizeChanger;
	const auto& labels = page<MenuPage_Config>(Config).windowSizeButtons.labels;
	// Item 1 of the row is 1280 x 720. The click passes through the setting's listener, so the
	// checks cover the stored value, the requested size and the started change in turn.
	clickItem(labels, vlk::Vec2{ 130.0, 155.0 }, 1);
	EXPECT_EQ(config().windowSize.value, WindowSize::Size1280x720);
	EXPECT_EQ(changer.requestedSize, WindowSize::Size1280x720);
	EXPECT_EQ(changer.state, 1) << "the change has begun";
}

TEST_F(Pages, EveryHelpTextShowsAtItsPlacePlusItsOffset)
{
	// One control with its help: the page to open, a name for the failure trace, the position the
	// control is drawn at, the expected text and the offset of the tool tip from that position.
	struct Row
	{
		PageId page;
		const char* control;
		vlk::Vec2 drawnAt;
		TextId key;
		vlk::Point offset;
	};
	// Editors and the two button rows on the Config page use the first offset; section headings,
	// the wind editors and the controller's mode buttons use the second.
	constexpr vlk::Point Editor{ 100, 25 }, Section{ 50, 25 };
	const Row rows[] = {
		{ Body, "horizontalEditor", { 130, 170 }, TextId::HorizontalForceHelp, Editor },
		{ Body, "verticalEditor", { 130, 210 }, TextId::VerticalForceHelp, Editor },
		{ Body, "rotationEditor", { 130, 250 }, TextId::RotationForceHelp, Editor },
		{ Body, "sizeEditor", { 130, 370 }, TextId::BodySizeHelp, Editor },
		{ Body, "weightEditor", { 130, 410 }, TextId::BodyWeightHelp, Editor },
		{ Body, "section Force Trim", { 110, 130 }, TextId::ForceTrimHelp, Section },
		{ Body, "section Body", { 110, 330 }, TextId::BodySectionHelp, Section },
		{ Wind, "longWindEditor", { 110, 113 }, TextId::LongWindHelp, Section },
		{ Wind, "middleWindEditor", { 110, 273 }, TextId::ShortWindHelp, Section },
		{ Wind, "shortWindEditor", { 110, 433 }, TextId::MicroWindHelp, Section },
		{ Controller, "modeButtons", { 90, 90 }, TextId::ControlModeHelp, Section },
		{ Config, "windowSizeButtons", { 130, 155 }, TextId::WindowSizeHelp, Editor },
		{ Config, "languageButtons", { 130, 285 }, TextId::LanguageHelp, Editor },
		{ Config, "bodyVolumeEditor", { 130, 415 }, TextId::BodyVolumeHelp, Editor },
		{ Config, "windVolumeEditor", { 130, 455 }, TextId::WindVolumeHelp, Editor },
		{ Config, "systemVolumeEditor", { 130, 495 }, TextId::SystemVolumeHelp, Editor },
		{ Config, "section WindowSize", { 110, 110 }, TextId::WindowSizeHelp, Section },
		{ Config, "section Language", { 110, 240 }, TextId::LanguageHelp, Section },
		{ Config, "section Sound", { 110, 370 }, TextId::SoundHelp, Section },
	};
	// Remembers the open page so that a slide is run just when the next row needs another one.
	// Keeping the rows grouped by page keeps the number of slides low.
	PageId shown = Body;
	open(Body);
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.control);
		if (row.page != shown)
		{
			open(row.page);
			shown = row.page;
		}
		// Cleared before the frame so that a tool tip left from the previous row cannot satisfy
		// the check.
		ui().toolTip.shown = false;
		// The pointer goes 5 px inside the control, yet the expected place is worked out from the
		// control's own position, so a tool tip that followed the pointer would fail.
		engine.cursor().setRaw(row.drawnAt + vlk::Vec2{ 5.0, 5.0 });
		frame();
		ASSERT_TRUE(ui().toolTip.shown);
		EXPECT_EQ(ui().toolTip.text, GetText(Language::English, row.key));
		// A further 15 px is added on both axes. For horizontalEditor, drawn at (130, 170), that
		// gives 130 + 100 + 15 = 245 and 170 + 25 + 15 = 210.
		EXPECT_EQ(ui().toolTip.position,
			(vlk::Point{
				vlk::int32(row.drawnAt.x) + row.offset.x + 15, vlk::int32(row.drawnAt.y) + row.offset.y + 15 }));
	}
}
