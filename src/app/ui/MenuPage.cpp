// The base of the four settings pages: the panel's own slide (out fast, in with a long glide), its title, return
// button and separator, and the helpers the pages draw their sections and help texts with. A page that has slid
// out of sight turns invisible, so it neither draws nor takes input.
#include "app/ui/MenuPage.hpp"
#include "app/core/PicturePreload.hpp"
#include <cstdlib>
#include "app/core/TextTable.hpp"
#include "app/ui/UI.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/SimpleGUI.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/RectF.hpp"

namespace Tarnwick
{
	MenuPage::MenuPage(RootContext<UI>& context, const vlk::int32 leftEdge, const vlk::String& pageTitle)
		: MenuUI{ context },
		  title{ pageTitle },
		  left{ leftEdge }
	{}

	MenuPage::~MenuPage() = default;

	void MenuPage::Initialize()
	{
		direction = Right;
		returnButton = std::make_unique<ImageButton>(
			context, TextId::ClosePage, PicturePreload::Get(ReturnIconPath, vlk::TextureDesc::Unmipped), -1);
		returnButton->scale = 0.2;
		returnButton->showFrame = false;
		// The handler reads onClose when the button fires, so a callback assigned after Initialize
		// still takes effect. It captures this, so the page must stay at the same address while
		// its button lives.
		returnButton->onAction = [this](UIActionArgs) { onClose(); };
		returnButton->onHover = [this](UIActionArgs a) {
			context.root->toolTip.Show(a.text, a.position, vlk::Point{ 15, 15 });
		};
	}

	void MenuPage::OnResize(const vlk::Rect& window)
	{
		// The panel reaches from left to the window's right edge: 1280 - 60 gives 1220. A window
		// no wider than left gives 0 or less, which Layout takes as the full window width. Layout
		// also works out the speed again from the new region.
		preferredWidth = window.w - left;
		SetSlideTime(slideTime);
		preferredHeight = window.h;
		SetSlideTime(slideTime);
		Layout(window);
	}

	void MenuPage::OnLanguageChanged()
	{}

	void MenuPage::Update(const double dt)
	{
		if (animating)
		{
			const vlk::int32 x = region.x;
			// Out fast, in with a long glide: the step shrinks with the distance left.
			const vlk::int32 target = hidden ? vlk::Scene::Width() : left;
			// With left 60 in a 1280 px scene and dt 1/60, opening starts with (1220 + 1) / 60 *
			// 10 = 203.5 px and closing with (1220 + 40) / 60 * 30 = 630 px. The added 1 and 40
			// keep the step above zero near the target.
			const double step =
				hidden ? ((std::abs(x - target) + 40.0) * dt * 30.0) : ((std::abs(x - target) + 1.0) * dt * 10.0);
			if (MoveToward(region.x, target, step))
			{
				animating = false;
			}
		}
		else if (hidden && visible)
		{
			// Runs in the update after the slide has ended, and also for a page that has never
			// been shown. Show() doesn't set visible again, so whoever reopens the page has to.
			visible = false;
		}
		if (visible && returnButton)
		{
			returnButton->Update(dt);
		}
	}

	vlk::Rect MenuPage::ContentRect()
	{
		// For left 60 and a region of 1220 x 720 at (60, 0), the centre is (670, 360) and the
		// result is (300, 60, 740, 600).
		const vlk::int32 cw = 800 - left;
		const vlk::int32 cx = vlk::int32(region.x + region.w * 0.5);
		const vlk::int32 cy = vlk::int32(region.y + region.h * 0.5);
		contentRect = vlk::Rect{ cx - cw / 2, cy - 300, cw, 600 };
		return contentRect;
	}

	void MenuPage::Draw()
	{
		if (!isDrawn())
		{
			return;
		}
		region.draw(vlk::ColorF{ 0.0, 0.0, 0.0, 180.0 / 255.0 });
		// Computed anew in each draw, so the content travels with the sliding panel. Derived pages
		// read contentRect after calling this Draw and depend on the refresh.
		const vlk::Rect c = ContentRect();
		const vlk::ColorF white{ 1.0, 1.0, 1.0, 1.0 };
		m_title.get(vlk::FontAsset{ U"UIFontL" }, title).draw(c.x + 20.0, c.y + 10.0, white);
		if (returnButton)
		{
			ImageButton& button = *returnButton;
			const vlk::int32 w = vlk::int32(button.texture.width() * button.scale);
			const vlk::int32 h = vlk::int32(button.texture.height() * button.scale);
			// The button follows the content's right edge, so its rect is set again in each draw,
			// with room for both side margins and 20 px more.
			button.rect = vlk::Rect{ c.x + c.w - (w + 2 * button.margin.x + 20), c.y + 20, w, h };
			button.Draw();
		}
		vlk::Line{ c.x + 20.0, c.y + 80.0, c.x + c.w - 20.0, c.y + 80.0 }.draw(1.0, white);
	}

	MainScene& MenuPage::ownerScene() const
	{
		// Neither pointer is checked, and derived pages call this while constructing their
		// members, so the root and its scene's owner must be set before a page is built.
		return *context.root->scene.owner;
	}

	const vlk::String& MenuPage::text(const TextId key) const
	{
		return GetText(context.root->language, key);
	}

	void MenuPage::showHelp(const TextId key, const vlk::Point& position, const vlk::Point& offset) const
	{
		context.root->toolTip.Show(
			text(key), vlk::Point{ position.x + offset.x, position.y + offset.y }, vlk::Point{ 15, 15 });
	}

	void MenuPage::drawSection(const TextId titleKey, const TextId helpKey, const double x0, const double y,
		const double w, const double h) const
	{
		vlk::RectF{ x0 - 5.0, y - 5.0, w, h }
			.draw(vlk::ColorF{ 240.0 / 255.0, 240.0 / 255.0, 240.0 / 255.0, 1.0 })
			.drawFrame(5.0, vlk::ColorF{ 1.0, 1.0, 1.0, 1.0 });
		const vlk::String& headline = text(titleKey);
		vlk::SimpleGUI::Headline(headline, vlk::Vec2{ x0, y });
		// Measured with the same text and position as the drawn headline, so the hover area
		// matches it.
		const vlk::RectF area = vlk::SimpleGUI::HeadlineRegion(headline, vlk::Vec2{ x0, y });
		if (area.mouseOver())
		{
			showHelp(helpKey, vlk::Point{ vlk::int32(area.x), vlk::int32(area.y) }, vlk::Point{ 50, 25 });
		}
	}
}
