/*
 * Builds the UI root and brings its panels to life. Initialize walks a table of names and factory
 * functions, stores each new panel in the registry, registers the fonts and only then initialises
 * the panels. Each factory receives this UI, so each panel gets a reference to the one context
 * that leads back here. Later calls find a panel by its registered name, as ShowInformation does.
 */
#include "app/ui/UI.hpp"
#include "app/ui/AltiMeter.hpp"
#include "app/ui/Information.hpp"
#include "app/ui/MainMenu.hpp"
#include "app/ui/NavigationBar.hpp"
#include "app/ui/WindMeter.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/core/engine/Scene.hpp"

namespace Tarnwick
{
	// context is declared before toolTip, so it already points to this UI when the tool tip takes
	// its reference.
	UI::UI(MainSceneContext& s)
		: scene{ s },
		  context{ this },
		  toolTip{ context }
	{}

	UI::~UI() = default;

	std::vector<UI::CreationRow> UI::CreationTable()
	{
		std::vector<CreationRow> rows;
		rows.push_back({ U"MainMenu", [](UI& ui) { return std::make_unique<MainMenu>(ui.context); } });
		rows.push_back({ U"Information", [](UI& ui) { return std::make_unique<Information>(ui.context); } });
		rows.push_back({ U"NavigationBar", [](UI& ui) { return std::make_unique<NavigationBar>(ui.context); } });
		rows.push_back({ U"WindMeter", [](UI& ui) {
							auto meter = std::make_unique<WindMeter>(ui.context);
							meter->direction = MenuUI::Right;
							meter->slideTime = 0.3;
							meter->gauge = ArrowGauge{ true, vlk::Vec2{ 0.0, 0.0 }, vlk::Vec2{ 100.0, 100.0 }, 30.0 };
							meter->preferredWidth = 200.0;
							meter->SetSlideTime(0.3);
							meter->preferredHeight = 270.0;
							meter->SetSlideTime(0.3);
							// Laid out at once, so this panel has a region before the first
							// resize, unlike AltiMeter below.
							meter->Layout(vlk::Scene::Rect());
							return meter;
						} });
		rows.push_back({ U"AltiMeter", [](UI& ui) {
							auto meter = std::make_unique<AltiMeter>(ui.context);
							meter->direction = MenuUI::Right;
							meter->slideTime = 0.3;
							// Its region is still empty: speed 0 until the first resize.
							meter->SetSlideTime(0.3);
							return meter;
						} });
		return rows;
	}

	void UI::Initialize()
	{
		Initialize(CreationTable());
	}

	void UI::Initialize(const std::vector<CreationRow>& rows)
	{
		components.reserve(7);
		for (const CreationRow& row : rows)
		{
			components.insert(row.name, row.create(*this));
		}

		constexpr struct
		{
			const char32_t* name;
			vlk::int32 size;
			vlk::Typeface typeface;
		} Fonts[] = {
			{ U"UIFontS", 20, vlk::Typeface::Mplus_Light },
			{ U"UIFontM", 35, vlk::Typeface::Mplus_Regular },
			{ U"UIFontL", 50, vlk::Typeface::Mplus_Regular },
			{ U"MenuLabel", 20, vlk::Typeface::Mplus_Regular },
			{ U"Information", 20, vlk::Typeface::Mplus_Light },
		};
		for (const auto& font : Fonts)
		{
			vlk::FontAsset::Register(font.name, font.size, font.typeface, vlk::FontStyle::Default);
		}
		// Must follow the registration loop, which creates the asset this name refers to.
		toolTip.font = vlk::FontAsset{ U"UIFontS" };

		// A separate loop, so that all panels are registered and the fonts exist before the first
		// panel's Initialize runs.
		for (auto& [name, component] : components)
		{
			component->Initialize();
		}
	}

	void UI::ShowInformation(const InformationMessage& message, const vlk::String& id)
	{
		// The name must match the creation table; without that panel the lookup throws and nothing
		// is posted.
		Information& info = GetMenuUI<Information>(U"Information");
		info.Post(message, id);
		info.lastPostTime = vlk::Scene::Time();
		info.opacity = 1.0;
	}
}
