#pragma once
#include "app/ui/MenuUI.hpp"
#include "app/ui/ShapedText.hpp"

namespace Tarnwick
{
	/// The altitude scale on the right: the drone's altitude and target, gravity, lift and each wind unit's
	/// vertical wind.
	class AltiMeter : public MenuUI
	{
	public:
		explicit AltiMeter(RootContext<UI>& context);

		~AltiMeter() override;

		void Initialize() override;

		void Update(double dt) override;

		void Draw() override;

		/// 90 x 260, its top 310 px above the window's bottom edge.
		void OnResize(const vlk::Rect& window) override;

		void OnLanguageChanged() override;

	private:
		ShapedText m_label;
	};
}
