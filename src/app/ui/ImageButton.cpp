/*
 * Runs a small state machine on scene time: idle, hovered, pressed, and back to idle. Update takes
 * input, fires the callbacks and sets `bounce`; Draw only reads the result, adding `bounce` to the
 * picture's scale and choosing the frame from the state and its start time.
 */
#include "app/ui/ImageButton.hpp"
#include <cmath>
#include <numbers>
#include "app/core/TextTable.hpp"
#include "app/ui/UI.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/render/texture/TextureRegion.hpp"

namespace Tarnwick
{
	namespace
	{
		/// From a press until a new press is taken.
		constexpr double PressTime = 0.4;

		/// The bounce of a press lasts this long.
		constexpr double BounceTime = 0.25;
	}

	ImageButton::ImageButton(
		RootContext<UI>& context, const TextId key, const vlk::Texture& picture, const vlk::int32 buttonId)
		: UIComponent{ context },
		  textKey{ key },
		  texture{ picture },
		  id{ buttonId }
	{}

	ImageButton::~ImageButton() = default;

	vlk::Rect ImageButton::HitArea() const noexcept
	{
		return vlk::Rect{ rect.x - margin.x, rect.y - margin.y, rect.w + 2 * margin.x, rect.h + 2 * margin.y };
	}

	vlk::Point ImageButton::Center() const noexcept
	{
		return vlk::Point{ vlk::int32(rect.x + rect.w * 0.5), vlk::int32(rect.y + rect.h * 0.5) };
	}

	void ImageButton::Update(double)
	{
		const vlk::Rect area = HitArea();
		const double now = vlk::Scene::Time();
		// A click during a running press is ignored, so it neither restarts the timing nor fires
		// the action twice.
		if (area.leftClicked() && (state != Pressed))
		{
			state = Pressed;
			pressedAt = now;
		}

		const bool over = area.mouseOver();
		if (over)
		{
			// Reported on every update with the cursor over the hit area, also during a press.
			onHover(UIActionArgs{ GetText(context.root->language, textKey), Center(), id });
			vlk::Cursor::RequestStyle(vlk::CursorStyle::Hand);
			if ((state != Pressed) && (state != Hovered))
			{
				state = Hovered;
				hoveredAt = now;
			}
		}
		else if (state == Hovered)
		{
			state = Idle;
		}

		if (state == Pressed)
		{
			const double elapsed = now - pressedAt;
			// Tested before the end of the press, so one long frame that skips past both times
			// still fires the action. Keep actionDelay below PressTime, or a press can end without
			// it.
			if ((elapsed > actionDelay) && !actionFired)
			{
				onAction(UIActionArgs{ GetText(context.root->language, textKey), Center(), id });
				actionFired = true;
			}
			if (elapsed < PressTime)
			{
				if (animated)
				{
					// One sine period centred on -0.05 to 0.05: it starts at -0.05, peaks at 0.125
					// s and is back at 0.25 s.
					bounce = (elapsed < BounceTime) ? (std::sin(elapsed * 4.0 * std::numbers::pi) * 0.1 - 0.05) : 0.0;
				}
			}
			else
			{
				// The press is over, also with the cursor still on the button: a new click is needed.
				actionFired = false;
				// With the cursor still over the button, the next update makes it hovered again
				// and restarts the pulse.
				state = Idle;
			}
		}

		if ((state == Hovered) && animated)
		{
			// Covers 15% of the remaining distance per call, whatever the frame time: 0, 0.015,
			// 0.028 and so on towards 0.1.
			bounce += (0.1 - bounce) * 0.15;
		}
		else if (state == Idle)
		{
			bounce += (0.0 - bounce) * 0.15;
		}
	}

	void ImageButton::Draw() const
	{
		// A picture that failed to load is the null texture: leave it out rather than show its placeholder.
		if (!texture.isEmpty())
		{
			texture.scaled(scale + bounce).drawAt(rect.x + rect.w / 2, rect.y + rect.h / 2);
		}
		if (!showFrame)
		{
			return;
		}
		const vlk::Rect area = HitArea();
		const double now = vlk::Scene::Time();
		if (state == Pressed)
		{
			// Lit in even fifteenths of a second since the press, so the frame starts lit.
			if ((vlk::int64(std::floor((now - pressedAt) * 15.0)) % 2) == 0)
			{
				area.drawFrame(1.0, 0.0, vlk::ColorF{ 1.0, 1.0, 1.0, 1.0 });
			}
		}
		else if (state == Hovered)
		{
			// Grey level between 0.6 and 1.0, pulsing once per second from the moment hovering
			// began.
			const double g = 1.0 - (std::sin((now - hoveredAt) * 2.0 * std::numbers::pi - 0.4) + 1.0) * 0.5 * 0.4;
			area.drawFrame(1.0, 0.0, vlk::ColorF{ g, g, g, 1.0 });
		}
		else
		{
			area.drawFrame(1.0, 0.0, vlk::ColorF{ 100.0 / 255.0, 100.0 / 255.0, 100.0 / 255.0, 1.0 });
		}
	}
}
