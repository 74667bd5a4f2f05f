#pragma once
#include <functional>
#include <memory>
#include "app/core/TextTable.hpp"
#include "app/ui/ImageButton.hpp"
#include "app/ui/MenuUI.hpp"
#include "app/ui/ShapedText.hpp"

namespace Tarnwick
{
	class MainScene;

	/// A settings page of the main menu: a dark panel from the strip's edge to the window's right edge that slides
	/// in from the right, with a title, a return button and a separator over an 800 x 600 content area (less the
	/// strip) centred in it.
	class MenuPage : public MenuUI
	{
	public:
		/// The return button's picture (an unmipped texture).
		static constexpr const char32_t* ReturnIconPath = U"Hovrix/image/ui/return.png";

		MenuPage(RootContext<UI>& context, vlk::int32 left, const vlk::String& title);

		~MenuPage() override;

		/// Slides from the right; makes the return button.
		void Initialize() override;

		/// Its own slide along x, faster the farther it is from the target; out of sight it turns invisible.
		void Update(double dt) override;

		/// The panel, title, return button and separator; pages draw their content after it.
		void Draw() override;

		void OnResize(const vlk::Rect& window) override;

		void OnLanguageChanged() override;

		/// Computes and stores `contentRect` from the current region.
		vlk::Rect ContentRect();

		std::unique_ptr<ImageButton> returnButton;
		vlk::String title;
		vlk::Rect contentRect{ 0, 0, 0, 0 };
		vlk::int32 left;
		/// Run by the return button.
		std::function<void()> onClose = [] {};

	protected:
		/// The flight scene whose objects the page's controls edit.
		[[nodiscard]] MainScene& ownerScene() const;

		/// Shows the help text of `key` in the tool tip at `position` + `offset`.
		void showHelp(TextId key, const vlk::Point& position, const vlk::Point& offset) const;

		/// A grey box framed white at (x0 - 5, y - 5) with a headline at (x0, y); the headline's help on hover.
		void drawSection(TextId titleKey, TextId helpKey, double x0, double y, double w, double h) const;

		/// The text of `key` in the UI language.
		[[nodiscard]] const vlk::String& text(TextId key) const;

	private:
		ShapedText m_title;
	};
}
