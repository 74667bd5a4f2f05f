// The main menu in the real flight scene at 1/60 s: the strip's layout, the page buttons, the return button, M and
// Tab in scripted sequences and in a seeded random run, and the quit button.
#include <array>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "UITestSupport.hpp"
#include "app/ui/MainMenu.hpp"

using namespace Tarnwick;
using Tarnwick::test::UIScene;
namespace slot = vlk::test::app::slot;

namespace
{
	constexpr vlk::uint8 MenuKeyM = 0x4D, MenuKeyTab = 0x09;

	/// What the sequences look at: the open page, the pause flag, each page's flags, the other panels' flags.
	struct MenuState
	{
		int open = -1;
		bool paused = false;
		std::array<bool, 4> visible{};
		std::array<bool, 4> hidden{};
		/// 1 all other panels visible, 0 none, -1 a mix.
		int othersVisible = 1;

		friend bool operator==(const MenuState&, const MenuState&) = default;

		friend std::ostream& operator<<(std::ostream& os, const MenuState& s)
		{
			os << "open " << s.open << " paused " << s.paused << " pages";
			for (int i = 0; i < 4; ++i)
			{
				os << " " << (s.visible[i] ? "v" : "-") << (s.hidden[i] ? "h" : "s");
			}
			return os << " others " << s.othersVisible;
		}
	};

	/// The closed state: no page shown, the flight running, every panel visible.
	constexpr MenuState Closed{ -1, false, { false, false, false, false }, { true, true, true, true }, 1 };

	/// The page shown at rest, the flight paused, the other panels invisible.
	MenuState Open(const int page)
	{
		MenuState s = Closed;
		s.open = page;
		s.paused = true;
		s.visible[page] = true;
		s.hidden[page] = false;
		s.othersVisible = 0;
		return s;
	}

	class Menu : public UIScene
	{
	public:
		// The sequences' steps drive the scene from outside the fixture.
		using UIScene::drawOnly;
		using UIScene::engine;
		using UIScene::frame;
		using UIScene::frames;
		using UIScene::scene;
		using UIScene::ui;

		void clearCalls() const { engine.clearCalls(); }

	protected:
		Menu()
		{
			// The title is over: the flight runs and the panels stand in place.
			scene->titleSequence.state = 3;
			showAll();
			frames(30, true);
		}

	public:
		[[nodiscard]] MainMenu& menu() const { return ui().GetMenuUI<MainMenu>(U"MainMenu"); }

		[[nodiscard]] MenuState state() const
		{
			MenuState s;
			const MainMenu& m = menu();
			for (int i = 0; i < 4; ++i)
			{
				if (m.currentPage == m.pages[i])
				{
					s.open = i;
				}
				s.visible[i] = m.pages[i]->visible;
				s.hidden[i] = m.pages[i]->hidden;
			}
			s.paused = scene->paused;
			int seen = 0, shown = 0;
			for (auto& [name, component] : ui().components)
			{
				if (name != vlk::String{ U"MainMenu" })
				{
					++seen;
					shown += component->visible;
				}
			}
			s.othersVisible = (shown == seen) ? 1 : ((shown == 0) ? 0 : -1);
			return s;
		}

		/// A click on the button, then frames until its action has run; the state is that of the action's frame.
		void press(ImageButton& button)
		{
			for (int n = 0; (n < 60) && (button.state == ImageButton::Pressed); ++n)
			{
				frame();
			}
			engine.cursor().setRaw(vlk::Vec2{ double(button.Center().x), double(button.Center().y) });
			engine.mouse().wentDown = { 0 };
			frame();
			engine.mouse().wentDown.clear();
			ASSERT_EQ(button.state, ImageButton::Pressed);
			for (int n = 0; (n < 20) && !button.actionFired; ++n)
			{
				frame();
			}
			ASSERT_TRUE(button.actionFired);
			engine.cursor().setRaw(vlk::Vec2{ 400.0, 300.0 });
		}

		void pressPage(const int id) { press(menu().iconButtons[id]); }

		void pressReturn(const int page) { press(*menu().pages[page]->returnButton); }

		void keyM()
		{
			engine.keyboard().wentUp = { MenuKeyM };
			frame();
		}
	};

	struct Step
	{
		const char* what;
		std::function<void(Menu&)> run;
	};
}

TEST_F(Menu, ButtonsHangBelowTheTopEvenlySpreadAndFollowTheStrip)
{
	MainMenu& m = menu();
	// Pictures of the icons' size: 180 px at 0.27.
	for (ImageButton& button : m.iconButtons)
	{
		button.texture = vlk::Texture{ vlk::detail::AssetIDTag{}, engine.textures().add({ 180, 180 }) };
	}
	m.OnResize(vlk::Scene::Rect());
	EXPECT_EQ(m.region, (vlk::Rect{ 0, 0, 70, 600 }));
	for (int i = 0; i < 5; ++i)
	{
		EXPECT_EQ(m.iconButtons[i].rect, (vlk::Rect{ 10, 70 + 100 * i, 48, 48 })) << i;
	}
	engine.setSceneSize(vlk::Point{ 1280, 720 });
	m.OnResize(vlk::Scene::Rect());
	for (int i = 0; i < 5; ++i)
	{
		EXPECT_EQ(m.iconButtons[i].rect, (vlk::Rect{ 10, 70 + 124 * i, 48, 48 })) << i;
	}
	EXPECT_EQ(m.pages[3]->region, (vlk::Rect{ 1280, 0, 1210, 720 })) << "every page laid out again, out of sight";

	// They slide with the strip.
	m.Hide();
	frame();
	EXPECT_LT(m.region.x, 0);
	EXPECT_EQ(m.iconButtons[2].rect.x, m.region.x + 10);
	frames(30);
	EXPECT_EQ(m.iconButtons[4].rect, (vlk::Rect{ -60, 70 + 124 * 4, 48, 48 }));

	// Before Initialize there are no buttons to place: a layout only moves the strip.
	MainMenu bare{ ui().context };
	bare.OnResize(vlk::Rect{ 0, 0, 800, 600 });
	EXPECT_TRUE(bare.iconButtons.empty());
	EXPECT_EQ(bare.region, (vlk::Rect{ -60, 0, 60, 600 }));
}

TEST_F(Menu, InitialisesFivePicturedButtonsAndFourPagesAtTheStripsEdge)
{
	const MainMenu& m = menu();
	ASSERT_EQ(m.iconButtons.size(), 5u);
	ASSERT_EQ(m.pages.size(), 4u);
	ASSERT_EQ(m.icons.size(), 5u);
	constexpr TextId ButtonTexts[] = { TextId::MenuBodySettings, TextId::MenuWindSettings,
		TextId::MenuControllerSettings, TextId::MenuConfig, TextId::MenuQuit };
	EXPECT_EQ(m.direction, MenuUI::Left);
	EXPECT_EQ(m.preferredWidth, 70.0);
	for (int i = 0; i < 5; ++i)
	{
		const ImageButton& b = m.iconButtons[i];
		EXPECT_EQ(b.id, i);
		EXPECT_EQ(b.textKey, ButtonTexts[i]);
		EXPECT_EQ(b.texture, m.icons[i]);
		EXPECT_EQ(b.scale, 0.27);
		EXPECT_TRUE(b.showFrame);
		EXPECT_TRUE(b.animated);
		if (i < 4)
		{
			EXPECT_EQ(m.pages[i]->left, 70);
			EXPECT_EQ(m.pages[i]->direction, MenuUI::Right);
			EXPECT_FALSE(m.pages[i]->IsVisible()) << "out of sight: turned invisible in the first update";
			EXPECT_EQ(m.pages[i]->region, (vlk::Rect{ 800, 0, 730, 600 }));
		}
	}

	// The strip: black at 150/255 under the buttons' frames.
	const auto calls = drawOnly(menu());
	ASSERT_FALSE(calls.empty());
	EXPECT_EQ(calls[0].slot, slot::FilledRect);
	EXPECT_EQ(calls[0].args, (std::vector<float>{ 0, 0, 70, 600, 0, 0, 0, float(150.0 / 255.0) }));
	EXPECT_EQ(engine.callsOf(Tarnwick::test::RectFrameSlot).size(), 5u);

	// The buttons' help texts in the tool tip.
	engine.cursor().setRaw(vlk::Vec2{ double(m.iconButtons[1].Center().x), double(m.iconButtons[1].Center().y) });
	frame();
	EXPECT_TRUE(ui().toolTip.shown);
	EXPECT_EQ(ui().toolTip.text, vlk::String{ U"Wind Settings" });
	const vlk::Point c = m.iconButtons[1].Center();
	EXPECT_EQ(ui().toolTip.position, (vlk::Point{ c.x + 15, c.y + 15 }));
}

TEST_F(Menu, SequencesOfPagesReturnMAndTab)
{
	auto settle = [](Menu& t) { t.frames(60, true); };
	struct Sequence
	{
		const char* what;
		std::vector<Step> steps;
		MenuState expected;
		std::function<void(Menu&)> check;
	};
	MenuState switching = Open(1);
	switching.visible[0] = true;
	MenuState returning = Closed;
	returning.visible[2] = true;

	const Sequence sequences[] = {
		{ "open page 0", { { "press 0", [](Menu& t) { t.pressPage(0); } }, { "settle", settle } }, Open(0), {} },
		{ "open 1 while 0 is open: 0 slides out, still paused",
			{ { "press 0", [](Menu& t) { t.pressPage(0); } }, { "settle", settle },
				{ "press 1", [](Menu& t) { t.pressPage(1); } } },
			switching,
			[](Menu& t) {
				EXPECT_TRUE(t.menu().pages[0]->animating) << "on its way out";
				t.frames(60, true);
				EXPECT_EQ(t.state(), Open(1)) << "then invisible";
			} },
		{ "press 1 again: gone at once, flight and panels back",
			{ { "press 1", [](Menu& t) { t.pressPage(1); } }, { "settle", settle },
				{ "press 1", [](Menu& t) { t.pressPage(1); } } },
			Closed,
			[](Menu& t) {
				t.clearCalls();
				t.scene->draw();
				EXPECT_TRUE(t.drawOnly(*t.menu().pages[1]).empty()) << "not drawn in the same frame";
			} },
		{ "return button: slides out, then turns invisible",
			{ { "press 2", [](Menu& t) { t.pressPage(2); } }, { "settle", settle },
				{ "return", [](Menu& t) { t.pressReturn(2); } } },
			returning,
			[](Menu& t) {
				EXPECT_FALSE(t.drawOnly(*t.menu().pages[2]).empty()) << "drawn while sliding out";
				t.frames(60, true);
				EXPECT_EQ(t.state(), Closed);
			} },
		{ "M with no page: the strip and the panels slide out, nothing else changes",
			{ { "M", [](Menu& t) { t.keyM(); } } }, Closed,
			[](Menu& t) {
				for (auto& [name, component] : t.ui().components)
				{
					EXPECT_TRUE(component->hidden) << name.toUTF8();
				}
			} },
		{ "M with a page open: the page closes, the flight runs on and the whole UI slides out",
			{ { "press 3", [](Menu& t) { t.pressPage(3); } }, { "settle", settle }, { "M", [](Menu& t) { t.keyM(); } },
				{ "settle", settle } },
			Closed,
			[](Menu& t) {
				for (auto& [name, component] : t.ui().components)
				{
					EXPECT_TRUE(component->hidden && !component->animating) << name.toUTF8();
					EXPECT_TRUE(t.drawOnly(*component).empty()) << name.toUTF8();
				}
				// The next M brings the strip and the HUD back, drawn.
				t.keyM();
				t.frames(60, true);
				EXPECT_EQ(t.state(), Closed);
				for (auto& [name, component] : t.ui().components)
				{
					EXPECT_FALSE(component->hidden) << name.toUTF8();
					EXPECT_FALSE(t.drawOnly(*component).empty()) << name.toUTF8();
				}
			} },
		{ "Tab held with a page open: the strip is neither updated nor drawn",
			{ { "press 0", [](Menu& t) { t.pressPage(0); } }, { "settle", settle },
				{ "hold Tab",
					[](Menu& t) {
						t.engine.keyboard().held = { MenuKeyTab };
						t.frame();
					} } },
			[&] {
				MenuState s = Open(0);
				s.othersVisible = 0;
				return s;
			}(),
			[](Menu& t) {
				MainMenu& m = t.menu();
				EXPECT_FALSE(m.visible);
				t.clearCalls();
				t.scene->draw();
				EXPECT_TRUE(t.drawOnly(m).empty());
				// A click on the return button is not taken while the strip is not updated.
				ImageButton& back = *m.pages[0]->returnButton;
				t.engine.cursor().setRaw(vlk::Vec2{ double(back.Center().x), double(back.Center().y) });
				t.engine.mouse().wentDown = { 0 };
				t.frame();
				t.engine.mouse().wentDown.clear();
				t.frames(20, true);
				EXPECT_EQ(back.state, ImageButton::Idle);
				EXPECT_EQ(t.state().open, 0);
				// Released: every panel visible again, the page still open.
				t.engine.keyboard().held.clear();
				t.engine.keyboard().wentUp = { MenuKeyTab };
				t.frame();
				MenuState s = Open(0);
				s.othersVisible = 1;
				EXPECT_EQ(t.state(), s);
				EXPECT_TRUE(m.visible);
			} },
	};
	for (const Sequence& sequence : sequences)
	{
		SCOPED_TRACE(sequence.what);
		// Back to the closed state at rest, the strip and the panels in place.
		MainMenu& m = menu();
		m.OnPageClosed();
		showAll();
		engine.keyboard().held.clear();
		for (auto& [name, component] : ui().components)
		{
			component->visible = true;
		}
		frames(60, true);
		ASSERT_EQ(state(), Closed);
		for (const Step& step : sequence.steps)
		{
			SCOPED_TRACE(step.what);
			step.run(*this);
			if (HasFatalFailure())
			{
				return;
			}
		}
		EXPECT_EQ(state(), sequence.expected);
		if (sequence.check)
		{
			sequence.check(*this);
		}
	}
}

TEST_F(Menu, ARandomRunOfPressesKeepsTheMenuConsistent)
{
	std::mt19937 random{ 20261217u };
	MainMenu& m = menu();
	bool tabHeld = false;
	int opened = 0, closedByReturn = 0, closedByM = 0;
	for (auto& page : m.pages)
	{
		page->onClose = [&m, &closedByReturn, close = page->onClose] {
			closedByReturn += (m.currentPage != nullptr);
			close();
		};
	}
	auto clickAt = [&](const vlk::Point c) {
		// Only where a real pointer can be: a button slid out of the window is out of reach.
		if ((c.x >= 0) && (c.y >= 0) && (c.x < vlk::Scene::Width()) && (c.y < vlk::Scene::Height()))
		{
			engine.cursor().setRaw(vlk::Vec2{ double(c.x), double(c.y) });
			engine.mouse().wentDown = { 0 };
		}
	};

	auto check = [&](const int press) {
		const MenuState s = state();
		ASSERT_EQ(s.paused, m.currentPage != nullptr) << press << ": " << s;
		int shown = 0;
		for (int i = 0; i < 4; ++i)
		{
			shown += !s.hidden[i];
		}
		ASSERT_LE(shown, 1) << press << ": " << s;
		if (m.currentPage)
		{
			ASSERT_FALSE(m.currentPage->hidden) << press;
			ASSERT_TRUE(m.currentPage->visible) << press;
		}
		else if (!tabHeld)
		{
			ASSERT_EQ(s.othersVisible, 1) << press << ": " << s;
		}
	};

	for (int press = 0; press < 2000; ++press)
	{
		const bool wasOpen = (m.currentPage != nullptr);
		const int kind = std::uniform_int_distribution<int>{ 0, 6 }(random);
		if (kind < 4)
		{
			clickAt(m.iconButtons[kind].Center());
		}
		else if (kind == 4)
		{
			// The return button of any page on screen, the one sliding out included.
			std::vector<MenuPage*> drawn;
			for (auto& page : m.pages)
			{
				if (page->visible)
				{
					drawn.push_back(page.get());
				}
			}
			if (!drawn.empty())
			{
				MenuPage& page = *drawn[std::uniform_int_distribution<std::size_t>{ 0, drawn.size() - 1 }(random)];
				clickAt(page.returnButton->Center());
			}
		}
		else if (kind == 5)
		{
			engine.keyboard().wentUp = { MenuKeyM };
			closedByM += wasOpen;
		}
		else
		{
			// Held over the frames of this press, released in the last one.
			tabHeld = true;
			engine.keyboard().held = { MenuKeyTab };
		}
		const int between = std::uniform_int_distribution<int>{ 1, 12 }(random);
		for (int n = 0; n < between; ++n)
		{
			const bool before = (m.currentPage != nullptr);
			if (tabHeld && (n == between - 1))
			{
				engine.keyboard().held.clear();
				engine.keyboard().wentUp = { MenuKeyTab };
				tabHeld = false;
			}
			frame();
			engine.mouse().wentDown.clear();
			opened += (!before && m.currentPage);
			check(press);
			if (HasFatalFailure())
			{
				return;
			}
		}
	}
	// The run went through the states it is meant to test.
	EXPECT_GT(opened, 100);
	EXPECT_GT(closedByReturn, 10);
	EXPECT_GT(closedByM, 10);
}

TEST_F(Menu, QuitEndsTheLoopInTheFirstFrameAfterATenth)
{
	ImageButton& quit = menu().iconButtons[MainMenu::QuitId];
	const vlk::Point c = quit.Center();
	engine.cursor().setRaw(vlk::Vec2{ double(c.x), double(c.y) });
	engine.mouse().wentDown = { 0 };
	frame();
	engine.mouse().wentDown.clear();
	const double t0 = vlk::Scene::Time();
	ASSERT_EQ(quit.state, ImageButton::Pressed) << "the press shows before the end";
	int frames = 0;
	double last = t0;
	while (frames < 30)
	{
		if (!engine.endFrame(vlk::test::app::SceneTestEngine::FrameNanosec + 1000))
		{
			break;
		}
		scene->update();
		scene->draw();
		last = vlk::Scene::Time();
		++frames;
	}
	ASSERT_LT(frames, 30) << "the loop ended";
	EXPECT_GT(last - t0, 0.1) << "the last frame is the one past a tenth";
	EXPECT_LE(last - t0 - (vlk::test::app::SceneTestEngine::FrameNanosec + 1000) * 1e-9, 0.1);
	EXPECT_TRUE(quit.actionFired);
	EXPECT_FALSE(scene->paused);
}
