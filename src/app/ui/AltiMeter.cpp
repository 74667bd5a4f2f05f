/*
 * Draws the altitude scale from the scene's drone and wind units on each call of Draw, with only
 * the shaped label kept in between. OnResize fixes the panel's size and lays it out, and Draw
 * takes the scale's length from the same preferredHeight, so 260 gives 200 px of scale. Screen y
 * grows downwards, which is why heights are subtracted from the bottom line.
 */
#include "app/ui/AltiMeter.hpp"
#include "app/core/TextTable.hpp"
#include "app/scenes/MainScene.hpp"
#include "app/sim/Player.hpp"
#include "app/ui/HudPanel.hpp"
#include "app/ui/UI.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/geometry2d/Line.hpp"

namespace Tarnwick
{
	AltiMeter::AltiMeter(RootContext<UI>& context)
		: MenuUI{ context }
	{}

	AltiMeter::~AltiMeter() = default;

	void AltiMeter::Initialize()
	{}

	void AltiMeter::Update(const double dt)
	{
		MenuUI::Update(dt);
	}

	void AltiMeter::OnLanguageChanged()
	{}

	void AltiMeter::OnResize(const vlk::Rect& window)
	{
		preferredWidth = 90.0;
		SetSlideTime(slideTime);
		preferredHeight = 260.0;
		SetSlideTime(slideTime);
		Layout(vlk::Rect{ window.x, window.h - 310, window.w, window.h });
	}

	void AltiMeter::Draw()
	{
		if (!isDrawn())
		{
			return;
		}
		const UI& ui = *context.root;
		const MainScene& scene = *ui.scene.owner;
		using detail::PanelTextColor;
		const vlk::Rect& r = region;
		const double x0 = r.x + 35.0;
		const double bottom = r.y + r.h - 10.0;
		const double length = preferredHeight - 60.0;

		r.draw(vlk::ColorF{ 0.0, 0.0, 0.0, 70.0 / 255.0 });

		m_label.get(vlk::FontAsset{ U"MenuLabel" }, GetText(ui.language, TextId::AltitudeLabel))
			.drawAt(vlk::Vec2{ x0 + 10.0, r.y + 20.0 }, PanelTextColor);
		vlk::Line{ x0 - 20.0, r.y + 37.0, x0 + 40.0, r.y + 37.0 }.draw(1.3, PanelTextColor);

		vlk::Line{ x0, bottom, x0 + 15.0, bottom }.draw(1.0, PanelTextColor);
		vlk::Line{ x0, bottom, x0, bottom - length }.draw(1.0, PanelTextColor);
		vlk::Line{ x0, bottom - length, x0 + 15.0, bottom - length }.draw(1.0, PanelTextColor);
		// The first tick falls on the bottom line, and the loop stops before the top because that
		// line is already drawn. A length of 200 puts the ticks 20 px apart.
		for (int i = 0; i < 10; ++i)
		{
			const double y = bottom - i * length / 10.0;
			vlk::Line{ x0, y, x0 + 5.0, y }.draw(1.0, PanelTextColor);
		}

		// The scale covers altitudes 0 to 395.
		const Player& drone = *scene.player;
		// At a length of 200 this is about 0.51 px per unit, so altitude 100 lies about 51 px
		// above the bottom line.
		const double k = length / 395.0;
		const double yA = bottom - k * drone.altitude;
		const double yT = bottom - k * drone.targetAltitude;
		const vlk::ColorF lightGreen{ vlk::Color{ 144, 238, 144 } };
		// The bar spans the gap between target and altitude; the markers follow so that they cover
		// its ends, the drone's own on top.
		vlk::Line{ x0 + 7.0, yT, x0 + 7.0, yA }.draw(3.0, lightGreen);
		vlk::Line{ x0, yT, x0 + 20.0, yT }.draw(5.0, lightGreen);
		vlk::Line{ x0, yA, x0 + 20.0, yA }.draw(8.0, vlk::ColorF{ 1.0 });

		// Gravity is negative, so its line rises.
		vlk::Line{ x0 - 10.0, bottom, x0 - 10.0, bottom + 10.0 * drone.gravity }.draw(
			3.0, vlk::ColorF{ 1.0, 0.0, 0.0 });
		// Same 10 px per unit as gravity, so both lines are equally tall when lift balances
		// gravity.
		vlk::Line{ x0 - 15.0, bottom, x0 - 15.0, bottom - 10.0 * drone.lift }.draw(3.0, vlk::ColorF{ 0.0, 1.0, 1.0 });

		const auto& units = scene.wind.units;
		for (std::size_t i = 0; i < units.size(); ++i)
		{
			const double x = x0 + 30.0 + 5.0 * double(i);
			// Starts at the drone's marker: a z of 3 reaches 6 px above it, a negative z goes
			// below.
			vlk::Line{ x, yA, x, yA - 2.0 * units[i].vector.z }.draw(3.0, vlk::ColorF{ 1.0 });
		}
	}
}
