#pragma once
#include <vector>
#include "app/core/Language.hpp"
#include "app/core/TextTable.hpp"
#include "app/ui/MenuUI.hpp"
#include "app/ui/ShapedText.hpp"
#include "engine/core/Types.hpp"

namespace Tarnwick
{
	/// The strip along the bottom edge with the ticker of the key guide.
	class NavigationBar : public MenuUI
	{
	public:
		explicit NavigationBar(RootContext<UI>& context);

		~NavigationBar() override;

		/// Docked to the bottom, laid out, the ticker's keys, and the ticker starting at the right edge.
		void Initialize() override;

		/// The slide step and the scroll; it scrolls also while hidden or invisible.
		void Update(double dt) override;

		void Draw() override;

		/// Full width, 40 px high.
		void OnResize(const vlk::Rect& window) override;

		void OnLanguageChanged() override;

		/// The items' widths in "UIFontS" for the root's current language, measured again after a change.
		[[nodiscard]] const std::vector<double>& ItemWidths();

		std::vector<TextId> textKeys;
		double scrollOffset = 0.0;
		double scrollSpeed = 100.0;
		double itemGap = 100.0;

	private:
		std::vector<double> m_widths;
		Language m_widthsLanguage = Language::English;
		vlk::uint64 m_widthsFont = 0;
		bool m_widthsValid = false;
		/// The drawn items, one per key.
		std::vector<ShapedText> m_items;
	};
}
