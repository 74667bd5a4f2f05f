#pragma once
#include "app/core/TextTable.hpp"
#include "app/ui/UIComponent.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/texture/Texture.hpp"

namespace Tarnwick
{
	/// A picture button: hovered and pressed states with a bounce and a blinking frame, and an action that runs
	/// once per press, a moment after it, so the press can be seen before something happens.
	class ImageButton : public UIComponent
	{
	public:
		enum State : vlk::int32
		{
			Idle = 0,
			Hovered = 1,
			Pressed = 2,
		};

		ImageButton(RootContext<UI>& context, TextId textKey, const vlk::Texture& texture, vlk::int32 id);

		~ImageButton() override;

		/// Press, hover and animation step; the owner sets `rect` first. The argument is not used.
		void Update(double dt);

		void Draw() const;

		/// `rect` grown by `margin` on each side.
		[[nodiscard]] vlk::Rect HitArea() const noexcept;

		/// The centre of `rect`, truncated.
		[[nodiscard]] vlk::Point Center() const noexcept;

		TextId textKey;
		vlk::Texture texture;
		bool showFrame = false;
		bool animated = false;
		vlk::Rect rect{ 0, 0, 0, 0 };
		vlk::Point margin{ 4, 20 };
		double scale = 0.27;
		double bounce = 0.0;
		double pressedAt = -100.0;
		double hoveredAt = -100.0;
		double actionDelay = 0.1;
		bool actionFired = false;
		vlk::int32 state = Idle;
		vlk::int32 id;
	};
}
