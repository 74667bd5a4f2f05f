#pragma once
#include "app/core/TextTable.hpp"
#include "app/ui/ArrowGauge.hpp"
#include "app/ui/MenuUI.hpp"
#include "app/ui/ShapedText.hpp"

namespace Tarnwick
{
	/// The wind gauge in the top right corner with the check boxes of the guide arrows and the wind arrows.
	class WindMeter : public MenuUI
	{
	public:
		explicit WindMeter(RootContext<UI>& context);

		~WindMeter() override;

		void Initialize() override;

		void Update(double dt) override;

		void Draw() override;

		/// 200 x 270 in the top right corner.
		void OnResize(const vlk::Rect& window) override;

		void OnLanguageChanged() override;

		ArrowGauge gauge{ true, vlk::Vec2{ 0.0, 0.0 }, vlk::Vec2{ 100.0, 100.0 }, 30.0 };

	private:
		ShapedText m_title;
		ShapedText m_viewsLabel;

		/// A check box bound to a flag of the scene, with its help text in the tool tip while hovered.
		void DrawCheckBox(bool& flag, TextId labelKey, TextId helpKey, const vlk::Vec2& pos);
	};
}
