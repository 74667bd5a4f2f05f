// The UI root: creation and initialisation order, the fixed visiting order, the fonts, the typed lookup and the
// posting of messages.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "UITestSupport.hpp"
#include "app/ui/AltiMeter.hpp"
#include "app/ui/ComponentRegistry.hpp"
#include "app/ui/Information.hpp"
#include "app/ui/MainMenu.hpp"
#include "app/ui/NavigationBar.hpp"
#include "app/ui/WindMeter.hpp"
#include "engine/core/engine/FontAsset.hpp"

using namespace Tarnwick;
using Tarnwick::test::UIScene;

namespace
{
	// Shared by every TracedPanel and by the wrapped rows of the first test. It sits at namespace
	// scope so that a panel can still append from its destructor, whichever object owns the panel
	// by then.
	std::vector<std::string> g_trace;

	/// A panel that reports its construction, initialisation and destruction.
	class TracedPanel final : public MenuUI
	{
	public:
		TracedPanel(RootContext<UI>& context, std::string name)
			: MenuUI{ context },
			  m_name{ std::move(name) }
		{
			g_trace.push_back("new " + m_name);
		}

		~TracedPanel() override { g_trace.push_back("delete " + m_name); }

		void Initialize() override { g_trace.push_back("init " + m_name); }

		void Update(const double dt) override { MenuUI::Update(dt); }

		void Draw() override {}

		void OnResize(const vlk::Rect& window) override { Layout(window); }

		void OnLanguageChanged() override {}

	private:
		std::string m_name;
	};

	// The names come out in the registry's own iteration order, so comparing the result checks the
	// visiting order and not just the contents. They are converted to UTF-8 to compare with plain
	// string literals.
	std::vector<std::string> Names(const ComponentRegistry& registry)
	{
		std::vector<std::string> names;
		for (const auto& [name, component] : registry)
		{
			names.push_back(name.toUTF8());
		}
		return names;
	}

	// The factory captures the bare pointer, not a copy of the text, so the name must outlive the
	// row; the callers pass literals, which do. The panel gets the context of whichever root runs
	// the row.
	UI::CreationRow Traced(const char32_t* name)
	{
		return UI::CreationRow{ name,
			[name](UI& ui) { return std::make_unique<TracedPanel>(ui.context, vlk::String{ name }.toUTF8()); } };
	}

	class Registry : public UIScene
	{
	protected:
		// Roots destroyed at the end of a test write their "delete" entries after its last check.
		// Without this clear the next test in the same process would start with them.
		Registry() { g_trace.clear(); }
	};
}

TEST_F(Registry, CreatesInTableOrderAndInitialisesInTheFixedOrder)
{
	UI root{ scene->context };
	std::vector<UI::CreationRow> rows;
	for (UI::CreationRow& row : UI::CreationTable())
	{
		// Each real row is wrapped: the wrapper notes the name, then lets the original row build
		// the panel. Row and name are captured by copy, so the wrapper does not depend on the loop
		// variable after the loop.
		rows.push_back({ row.name, [row, name = row.name.toUTF8()](UI& ui) {
							g_trace.push_back("new " + name);
							return row.create(ui);
						} });
	}
	root.Initialize(rows);
	// The creation order differs from the registry order on purpose of the check: AltiMeter is
	// created last but visited third, so neither order can pass for the other.
	const std::vector<std::string> created{ "new MainMenu", "new Information", "new NavigationBar", "new WindMeter",
		"new AltiMeter" };
	EXPECT_EQ(g_trace, created);
	EXPECT_EQ(Names(root.components),
		(std::vector<std::string>{ "MainMenu", "Information", "AltiMeter", "NavigationBar", "WindMeter" }));

	// The same five as test panels: initialised in registry order.
	g_trace.clear();
	// The real panels above do not report their initialisation, hence a second root with traced
	// ones. All five "new" entries must come before the first "init": every panel exists before
	// any of them is initialised.
	UI traced{ scene->context };
	traced.Initialize({ Traced(U"MainMenu"), Traced(U"Information"), Traced(U"NavigationBar"), Traced(U"WindMeter"),
		Traced(U"AltiMeter") });
	EXPECT_EQ(g_trace,
		(std::vector<std::string>{ "new MainMenu", "new Information", "new NavigationBar", "new WindMeter",
			"new AltiMeter", "init MainMenu", "init Information", "init AltiMeter", "init NavigationBar",
			"init WindMeter" }));
}

TEST_F(Registry, ReverseFillingStillVisitsTheFixedOrderWithUnknownNamesLast)
{
	// Declared before the registry and so destroyed after it: the context outlives the panels that
	// were built with it.
	RootContext<UI> root;
	ComponentRegistry registry;
	// Zeta goes in before Alpha, so the expected tail "Zeta", "Alpha" shows that unknown names
	// keep their order of insertion and are not sorted.
	for (const char32_t* name :
		{ U"Zeta", U"WindMeter", U"NavigationBar", U"Alpha", U"AltiMeter", U"Information", U"MainMenu" })
	{
		EXPECT_TRUE(registry.insert(name, std::make_unique<TracedPanel>(root, vlk::String{ name }.toUTF8())));
	}
	EXPECT_EQ(Names(registry),
		(std::vector<std::string>{
			"MainMenu", "Information", "AltiMeter", "NavigationBar", "WindMeter", "Zeta", "Alpha" }));
	// Index 6 follows the five fixed names (0 to 4) and Zeta (5), although Alpha was the fourth to
	// be inserted.
	EXPECT_EQ(registry.find(U"Alpha"), registry.begin()[6].component.get());
	EXPECT_EQ(registry.find(U"Nope"), nullptr);
}

TEST_F(Registry, ASecondPanelUnderATakenNameIsDestroyedOnceAndTheFirstStays)
{
	RootContext<UI> root;
	ComponentRegistry registry;
	ASSERT_TRUE(registry.insert(U"WindMeter", std::make_unique<TracedPanel>(root, "first")));
	MenuUI* first = registry.find(U"WindMeter");
	// Drops "new first", so the trace below holds the second panel's life alone.
	g_trace.clear();
	EXPECT_FALSE(registry.insert(U"WindMeter", std::make_unique<TracedPanel>(root, "second")));
	EXPECT_EQ(g_trace, (std::vector<std::string>{ "new second", "delete second" })) << "its destructor runs once";
	EXPECT_EQ(registry.size(), 1u);
	// Compares addresses: the entry must still be the same object, not an equal one put in its
	// place.
	EXPECT_EQ(registry.find(U"WindMeter"), first);
}

TEST_F(Registry, TheRootsPanelsCarryTheirSettingsAfterInitialize)
{
	UI& root = ui();
	EXPECT_EQ(root.context.root, &root);
	EXPECT_EQ(&root.scene, &scene->context);
	EXPECT_EQ(Names(root.components),
		(std::vector<std::string>{ "MainMenu", "Information", "AltiMeter", "NavigationBar", "WindMeter" }));
	// The right edge is -70 + 70 = 0, so the whole menu lies left of the 800 x 600 window.
	EXPECT_EQ(root.GetMenuUI<MainMenu>(U"MainMenu").region, (vlk::Rect{ -70, 0, 70, 600 })) << "out of sight";

	const auto& wind = root.GetMenuUI<WindMeter>(U"WindMeter");
	EXPECT_EQ(wind.direction, 3);
	EXPECT_TRUE(wind.gauge.enabled);
	EXPECT_EQ(wind.gauge.size, (vlk::Vec2{ 100.0, 100.0 }));
	EXPECT_EQ(wind.gauge.maxValue, 30.0);
	// x = 800 is the window's right edge, so the hidden panel starts just outside it; fully shown
	// it stands at 800 - 200 = 600.
	EXPECT_EQ(wind.region, (vlk::Rect{ 800, 0, 200, 270 }));
	// The panel's width over 0.3 s, about 667 pixels per second, so a full slide takes 0.3 s.
	EXPECT_DOUBLE_EQ(wind.slideSpeed, 200.0 / 0.3);

	const auto& alti = root.GetMenuUI<AltiMeter>(U"AltiMeter");
	EXPECT_EQ(alti.direction, 3);
	EXPECT_EQ(alti.region, (vlk::Rect{ 800, 290, 90, 260 })) << "laid out by the scene's first resize";

	const auto& bar = root.GetMenuUI<NavigationBar>(U"NavigationBar");
	EXPECT_EQ(bar.direction, 1);
	EXPECT_EQ(bar.textKeys,
		(std::vector<TextId>{ TextId::KeyGuideControllerGuide, TextId::KeyGuideControlMode,
			TextId::KeyGuideResetPosition, TextId::KeyGuideMenu, TextId::KeyGuideZoomIn, TextId::KeyGuideZoomOut }));
	// Hidden below the window: the top is at the window height of 600, and the shown bar stands 40
	// higher, at 560.
	EXPECT_EQ(bar.region, (vlk::Rect{ 0, 600, 800, 40 }));

	const auto& info = root.GetMenuUI<Information>(U"Information");
	EXPECT_EQ(info.direction, 0);
	EXPECT_EQ(info.wrapWidth, 530);
	EXPECT_EQ(info.holdTime, 8.0);
	// A lower bound, because a container may reserve more room than it was asked for.
	EXPECT_GE(info.messages.capacity(), 20u);
	for (const auto& [name, component] : root.components)
	{
		// Two independent flags: the M key flips hidden and the Tab key drives visible. A panel
		// starts slid out but not suppressed.
		EXPECT_TRUE(component->hidden);
		EXPECT_TRUE(component->visible);
	}
	EXPECT_EQ(root.language, Language::English);
	EXPECT_FALSE(root.tutorialMenu.shown);
	EXPECT_FALSE(root.toolTip.shown);
}

TEST_F(Registry, RegistersTheFiveUIFontsAndGivesTheToolTipUIFontS)
{
	struct Case
	{
		const char32_t* name;
		vlk::int32 size;
		const char32_t* style;
	};
	for (const Case c :
		{ Case{ U"UIFontS", 20, U"Light" }, Case{ U"UIFontM", 35, U"Regular" }, Case{ U"UIFontL", 50, U"Regular" },
			Case{ U"MenuLabel", 20, U"Regular" }, Case{ U"Information", 20, U"Light" } })
	{
		SCOPED_TRACE(vlk::String{ c.name }.toUTF8());
		const vlk::FontAsset font{ c.name };
		ASSERT_FALSE(font.isEmpty());
		EXPECT_EQ(font.fontSize(), c.size);
		EXPECT_EQ(font.styleName(), vlk::String{ c.style });
	}
	EXPECT_EQ(ui().toolTip.font, vlk::FontAsset{ U"UIFontS" });
	// UIFontS and Information have the same size and style, 20 and Light, so the loop above could
	// not tell them apart; only their identity does.
	EXPECT_NE(ui().toolTip.font, vlk::FontAsset{ U"Information" }) << "each asset its own font";
}

TEST_F(Registry, GetMenuUIFindsCastsOrThrows)
{
	UI root{ scene->context };
	root.Initialize({ Traced(U"MainMenu") });
	for (UI::CreationRow& row : UI::CreationTable())
	{
		// The name MainMenu is already taken by the traced panel, so the real menu is refused and
		// the traced one stays. The other four are added without being initialised, which the
		// lookup does not need.
		root.components.insert(row.name, row.create(root));
	}
	EXPECT_EQ(&root.GetMenuUI<Information>(U"Information"), root.components.find(U"Information"));
	// Asking for the base class succeeds with any panel, since the cast only has to reach MenuUI.
	EXPECT_EQ(&root.GetMenuUI<MenuUI>(U"WindMeter"), root.components.find(U"WindMeter"));
	struct Case
	{
		const char32_t* key;
		bool outOfRange;
		const char* what;
	};
	// The first two names exist but hold another type, which gives a runtime_error naming the key.
	// The third is not registered and gives an out_of_range.
	for (const Case c : { Case{ U"MainMenu", false, "Invalid cast in GetMenuUI: key = MainMenu" },
			 Case{ U"AltiMeter", false, "Invalid cast in GetMenuUI: key = AltiMeter" },
			 Case{ U"Nope", true, "invalid unordered_map<K, T> key" } })
	{
		try
		{
			(void)root.GetMenuUI<Information>(c.key);
			ADD_FAILURE() << c.what;
		}
		catch (const std::out_of_range& e)
		{
			// out_of_range derives from logic_error, not from runtime_error, so neither handler
			// can catch the other's exception and their order does not matter.
			EXPECT_TRUE(c.outOfRange);
			EXPECT_STREQ(e.what(), c.what);
		}
		catch (const std::runtime_error& e)
		{
			EXPECT_FALSE(c.outOfRange);
			EXPECT_STREQ(e.what(), c.what);
		}
	}
	// Without an information panel a post fails the same way and changes nothing.
	UI empty{ scene->context };
	// This root was never initialised, so it has no panel to look up. The registry must still be
	// empty afterwards: a failed lookup adds no entry.
	EXPECT_THROW(empty.ShowInformation(InformationMessage{}, U"X"), std::out_of_range);
	EXPECT_TRUE(empty.components.empty());
}

TEST_F(Registry, DestroyingTheRootDestroysThePanels)
{
	{
		UI root{ scene->context };
		root.Initialize({ Traced(U"MainMenu"), Traced(U"Extra") });
		// Cleared inside the block, so the trace holds just what the end of the scope adds when
		// the root goes.
		g_trace.clear();
	}
	EXPECT_EQ(g_trace, (std::vector<std::string>{ "delete MainMenu", "delete Extra" }));
}
