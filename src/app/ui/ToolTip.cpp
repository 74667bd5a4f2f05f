/*
 * Keeps one help text with its place, size and opacity, and draws it as a box that stays inside
 * the scene. Show stores the text, measures it and restarts the hold; Fade lowers the opacity once
 * the hold has run out; Draw only reads what these two left. Measuring and drawing share the same
 * kept shaping.
 */
#include "app/ui/ToolTip.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/geometry2d/Rect.hpp"

namespace Tarnwick
{
	namespace
	{
		/// The right or bottom limit wins over the left or top one when the box does not fit.
		[[nodiscard]] vlk::int32 Clamp(const vlk::int32 p, const vlk::int32 extent, const vlk::int32 limit) noexcept
		{
			// The 10 leaves room for the 5 pixels Draw adds around the text: with limit 800 and
			// extent 180, far is 610 and the box ends at 795.
			const vlk::int32 far = limit - extent - 10;
			if (p > far)
			{
				return far;
			}
			return (p < 10) ? 10 : p;
		}
	}

	ToolTip::ToolTip(RootContext<UI>& context)
		: UIComponent{ context }
	{}

	ToolTip::~ToolTip() = default;

	void ToolTip::Show(const vlk::String& t, const vlk::Point& p, const vlk::Point offset)
	{
		shown = true;
		position = vlk::Point{ p.x + offset.x, p.y + offset.y };
		text = t;
		const vlk::RectF measured = m_shaped.get(font, text).region(0.0, 0.0);
		size = vlk::Point{ vlk::int32(measured.w), vlk::int32(measured.h) };
		alpha = 1.0;
		shownAt = vlk::Scene::Time();
	}

	void ToolTip::Fade(const double dt)
	{
		// Calling Show every frame keeps shownAt fresh, so the fade starts only after those calls
		// stop.
		if (shown && ((vlk::Scene::Time() - shownAt) > holdTime))
		{
			alpha -= 2.0 * dt;
			if (alpha < 0.0)
			{
				alpha = 0.0;
				shown = false;
			}
		}
	}

	void ToolTip::Draw() const
	{
		if (!shown)
		{
			return;
		}
		const vlk::int32 x = Clamp(position.x, size.x, vlk::Scene::Width());
		const vlk::int32 y = Clamp(position.y, size.y, vlk::Scene::Height());
		const vlk::Rect box{ x - 5, y - 5, size.x + 10, size.y + 10 };
		box.drawShadow(vlk::Vec2{ 0.0, 0.0 }, 10.0, 2.0, vlk::ColorF{ 0.5, 0.5, 0.5, alpha }, false);
		box.draw(vlk::ColorF{ 1.0, 1.0, 1.0, alpha });
		box.drawFrame(1.0, vlk::ColorF{ 0.0, 0.0, 0.0, alpha });
		m_shaped.get(font, text).drawAt(
			vlk::Vec2{ double(x + size.x / 2), double(y + size.y / 2) }, vlk::ColorF{ 0.0, 0.0, 0.0, alpha });
	}
}
