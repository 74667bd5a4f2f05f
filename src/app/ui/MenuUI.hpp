#pragma once
#include "app/ui/IUIInterface.hpp"
#include "app/ui/UIComponent.hpp"

namespace Tarnwick
{
	/// A panel docked to one edge of the window that slides in when shown and out when hidden.
	class MenuUI : public UIComponent, public IUIInterface
	{
	public:
		enum Direction : vlk::int32
		{
			Top = 0,
			Bottom = 1,
			Left = 2,
			Right = 3,
		};

		explicit MenuUI(RootContext<UI>& context);

		~MenuUI() override;

		/// Called after every change of the panel's position.
		virtual void OnMoved();

		void Initialize() override = 0;

		/// The slide step; derived panels call it first.
		void Update(double dt) override = 0;

		void Draw() override = 0;

		void OnResize(const vlk::Rect& window) override = 0;

		void OnLanguageChanged() override = 0;

		void Show() override;

		void Hide() override;

		[[nodiscard]] bool IsVisible() const override;

		[[nodiscard]] const vlk::Rect& GetRegion() const override;

		/// Speed = extent along the slide axis / t; an extent of 0 gives speed 0, a time of 0 or below arrives
		/// on the next step.
		void SetSlideTime(double t);

		/// The region for a window rectangle, at the current target, then OnMoved and the speed.
		void Layout(const vlk::Rect& window);

		vlk::int32 direction = Left;
		vlk::Rect region{ 0, 0, 0, 0 };
		bool visible = true;
		bool hidden = true;
		bool animating = false;
		double preferredWidth = 60.0;
		double preferredHeight = -1.0;
		double slideTime = 0.3;
		double slideSpeed = 300.0;

	protected:
		/// One slide step of `c` toward `target`, truncated toward zero but at least a pixel; true (and `c` on the
		/// target) once it reaches or passes it.
		static bool MoveToward(vlk::int32& c, vlk::int32 target, double step) noexcept;

		/// Where the moving coordinate rests for the current target in a window of that size.
		[[nodiscard]] vlk::int32 slideTarget(vlk::int32 width, vlk::int32 height) const noexcept;

		/// Drawn unless invisible, or hidden and at rest.
		[[nodiscard]] bool isDrawn() const noexcept { return visible && !(hidden && !animating); }
	};
}
