/*
 * Draws the wind panel from the live scene: a title, a dial with the current wind, and two check
 * boxes that write into the scene's flags. Draw reaches the scene through the UI root each frame,
 * so no wind value is kept here. Hovering a check box puts its help text into the tool tip shared
 * by the whole UI.
 */
#include "app/ui/WindMeter.hpp"
#include <cmath>
#include "app/core/TextTable.hpp"
#include "app/scenes/MainScene.hpp"
#include "app/ui/HudPanel.hpp"
#include "app/ui/UI.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/SimpleGUI.hpp"
#include "engine/geometry2d/Line.hpp"

namespace Tarnwick
{
	WindMeter::WindMeter(RootContext<UI>& context)
		: MenuUI{ context }
	{}

	WindMeter::~WindMeter() = default;

	void WindMeter::Initialize()
	{}

	void WindMeter::Update(const double dt)
	{
		MenuUI::Update(dt);
	}

	// Nothing to refresh, because Draw looks up its texts in the current language each frame.
	void WindMeter::OnLanguageChanged()
	{}

	// Uses the same width and height as the creation row in UI.cpp, so a change of size belongs in
	// both places.
	void WindMeter::OnResize(const vlk::Rect& window)
	{
		preferredWidth = 200.0;
		SetSlideTime(slideTime);
		preferredHeight = 270.0;
		SetSlideTime(slideTime);
		Layout(window);
	}

	void WindMeter::Draw()
	{
		if (!isDrawn())
		{
			return;
		}
		UI& ui = *context.root;
		MainScene& scene = *ui.scene.owner;
		using detail::PanelTextColor;
		const vlk::Rect& r = region;
		const vlk::FontAsset label{ U"MenuLabel" };

		r.draw(vlk::ColorF{ 0.0, 0.0, 0.0, 50.0 / 255.0 });
		// The title and the label below need a ShapedText each: one object keeps a single text, so
		// sharing it would shape both again every frame.
		m_title.get(label, GetText(ui.language, TextId::WindMeterTitle))
			.drawAt(vlk::Vec2{ r.x + 30.0, r.y + 30.0 }, PanelTextColor);
		vlk::Line{ r.x + 60.0, r.y + 15.0, r.x + 60.0, r.y + 120.0 }.draw(1.3, PanelTextColor);

		// No wind gives a NaN angle, which the gauge draws as the dial alone.
		const vlk::Vec2 wind{ scene.wind.wind.x, scene.wind.wind.y };
		// The strength is the length of the horizontal vector: a wind of (3, 4) gives 5.
		gauge.DrawArrowGauge(vlk::Vec2{ r.x + 80.0, r.y + 15.0 }, vlk::Vec2{ 100.0, 100.0 }, wind.getAngle(),
			std::sqrt(wind.x * wind.x + wind.y * wind.y));

		m_viewsLabel.get(label, GetText(ui.language, TextId::GuideViewLabel))
			.draw(r.x + 10.0, r.y + 140.0, PanelTextColor);
		vlk::Line{ r.x + 10.0, r.y + 170.0, r.x + 180.0, r.y + 170.0 }.draw(1.3, PanelTextColor);

		DrawCheckBox(
			scene.showGuide, TextId::PlayerGuideLabel, TextId::PlayerGuideHelp, vlk::Vec2{ r.x + 30.0, r.y + 180.0 });
		DrawCheckBox(
			scene.showWindArrows, TextId::WindGuideLabel, TextId::WindGuideHelp, vlk::Vec2{ r.x + 30.0, r.y + 220.0 });
	}

	void WindMeter::DrawCheckBox(bool& flag, const TextId labelKey, const TextId helpKey, const vlk::Vec2& pos)
	{
		UI& ui = *context.root;
		const vlk::String& label = GetText(ui.language, labelKey);
		// The control works on a copy, and the scene's flag is written only when CheckBox returns
		// true.
		bool checked = flag;
		if (vlk::SimpleGUI::CheckBox(checked, label, pos))
		{
			flag = checked;
		}
		const vlk::RectF area = vlk::SimpleGUI::CheckBoxRegion(label, pos);
		if (area.mouseOver())
		{
			// The two offsets add up: a check box at (100, 200) asks for a tip at (165, 240).
			ui.toolTip.Show(GetText(ui.language, helpKey),
				vlk::Point{ vlk::int32(area.x) + 50, vlk::int32(area.y) + 25 }, vlk::Point{ 15, 15 });
		}
	}
}
