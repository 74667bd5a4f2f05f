/*
 * Runs a ticker of key hints along the bottom edge. Update advances one scroll offset and Draw
 * subtracts it from the bar's x, so the texts wander left. Both use the cached widths from
 * ItemWidths, which keeps the wrap point in step with what is drawn.
 */
#include "app/ui/NavigationBar.hpp"
#include "app/core/TextTable.hpp"
#include "app/ui/UI.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/font/DrawableText.hpp"

namespace Tarnwick
{
	NavigationBar::NavigationBar(RootContext<UI>& context)
		: MenuUI{ context }
	{}

	NavigationBar::~NavigationBar() = default;

	void NavigationBar::Initialize()
	{
		direction = Bottom;
		// Needs the direction set above, and must precede the scroll start below, which uses the
		// region's width.
		OnResize(vlk::Scene::Rect());
		textKeys = { TextId::KeyGuideControllerGuide, TextId::KeyGuideControlMode, TextId::KeyGuideResetPosition,
			TextId::KeyGuideMenu, TextId::KeyGuideZoomIn, TextId::KeyGuideZoomOut };
		m_widthsValid = false;
		// A negative offset of one bar width puts the first text at the right edge.
		scrollOffset = -double(region.w);
	}

	void NavigationBar::OnResize(const vlk::Rect& window)
	{
		// A negative width makes Layout take the window's full width.
		preferredWidth = -1.0;
		SetSlideTime(slideTime);
		preferredHeight = 40.0;
		SetSlideTime(slideTime);
		Layout(window);
	}

	void NavigationBar::OnLanguageChanged()
	{}

	const std::vector<double>& NavigationBar::ItemWidths()
	{
		const Language language = context.root->language;
		const vlk::FontAsset font{ U"UIFontS" };
		// Measuring is repeated after a change of language, font or key count; replacing keys
		// without changing their number needs m_widthsValid cleared.
		if (!m_widthsValid || (language != m_widthsLanguage) || (font.id() != m_widthsFont) ||
			(m_widths.size() != textKeys.size()))
		{
			m_widths.clear();
			for (const TextId key : textKeys)
			{
				m_widths.push_back(font(GetText(language, key)).region(0.0, 0.0).w);
			}
			m_widthsLanguage = language;
			m_widthsFont = font.id();
			m_widthsValid = true;
		}
		return m_widths;
	}

	void NavigationBar::Update(const double dt)
	{
		MenuUI::Update(dt);
		scrollOffset += dt * scrollSpeed;
		double total = 0.0;
		for (const double width : ItemWidths())
		{
			total += width + itemGap;
		}
		// The total includes the gap after the last item, so the restart comes once everything has
		// left the bar. Six texts of 100 px with 100 px gaps wrap past 1200.
		if (total < scrollOffset)
		{
			scrollOffset = -double(region.w);
		}
	}

	void NavigationBar::Draw()
	{
		if (!isDrawn())
		{
			return;
		}
		region.draw(vlk::ColorF{ 0.0, 0.0, 0.0, 110.0 / 255.0 });
		const vlk::FontAsset font{ U"UIFontS" };
		const std::vector<double>& widths = ItemWidths();
		const Language language = context.root->language;
		double x = region.x - scrollOffset;
		m_items.resize(textKeys.size());
		for (std::size_t i = 0; i < textKeys.size(); ++i)
		{
			m_items[i].get(font, GetText(language, textKeys[i])).draw(x, region.y + 5.0, vlk::ColorF{ 1.0 });
			x += widths[i] + itemGap;
		}
	}
}
