#pragma once
#include "app/ui/ShapedText.hpp"
#include "app/ui/UIComponent.hpp"
#include "engine/font/Font.hpp"

namespace Tarnwick
{
	/// The one help box: a white box with a soft shadow and black text, shown next to what the cursor hovers,
	/// held for a moment after the last Show and then faded out.
	class ToolTip : public UIComponent
	{
	public:
		explicit ToolTip(RootContext<UI>& context);

		~ToolTip() override;

		/// Shows the text at position + offset, measured in `font`; the last call of a frame wins.
		void Show(const vlk::String& text, const vlk::Point& position, vlk::Point offset);

		/// Once per frame: after the hold time the opacity falls by 2 per second until the box disappears.
		void Fade(double dt);

		void Draw() const;

		bool shown = false;
		vlk::String text;
		double shownAt = 0.0;
		double holdTime = 0.2;
		vlk::Point position{ 0, 0 };
		vlk::Point size{ 180, 40 };
		double alpha = 1.0;
		vlk::Font font;

	private:
		/// Shown every frame over the same widget, so shaped once.
		mutable ShapedText m_shaped;
	};
}
