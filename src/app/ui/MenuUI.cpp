/*
 * Slides a docked panel between a resting place at its window edge and one just outside it. Show
 * and Hide merely set the target and start the motion; Update then moves the region step by step,
 * while Layout puts it at the target at once. Both report through OnMoved so that derived panels
 * can shift their contents. The direction must be set before Layout, since it selects the moving
 * axis.
 */
#include "app/ui/MenuUI.hpp"
#include <cmath>
#include <limits>
#include "engine/core/engine/Scene.hpp"

namespace Tarnwick
{
	namespace
	{
		[[nodiscard]] bool Vertical(const vlk::int32 direction) noexcept
		{
			return (direction == MenuUI::Top) || (direction == MenuUI::Bottom);
		}
	}

	MenuUI::MenuUI(RootContext<UI>& context)
		: UIComponent{ context }
	{}

	MenuUI::~MenuUI() = default;

	void MenuUI::OnMoved()
	{}

	void MenuUI::Show()
	{
		hidden = false;
		animating = true;
	}

	void MenuUI::Hide()
	{
		hidden = true;
		animating = true;
	}

	bool MenuUI::IsVisible() const
	{
		return visible;
	}

	const vlk::Rect& MenuUI::GetRegion() const
	{
		return region;
	}

	void MenuUI::SetSlideTime(const double t)
	{
		slideTime = t;
		// A panel 60 px wide with a slide time of 0.3 s moves at 200 px per second.
		const double extent = Vertical(direction) ? double(region.h) : double(region.w);
		if (extent == 0.0)
		{
			slideSpeed = 0.0;
		}
		else if (t > 0.0)
		{
			slideSpeed = extent / t;
		}
		else
		{
			slideSpeed = std::numeric_limits<double>::infinity();
		}
	}

	void MenuUI::Layout(const vlk::Rect& window)
	{
		region = window;
		// A preferred size of 0 or less keeps the window's own extent.
		if (preferredWidth > 0.0)
		{
			region.w = vlk::int32(preferredWidth);
		}
		if (preferredHeight > 0.0)
		{
			region.h = vlk::int32(preferredHeight);
		}
		if ((direction >= Top) && (direction <= Right))
		{
			(Vertical(direction) ? region.y : region.x) = slideTarget(window.w, window.h);
		}
		OnMoved();
		SetSlideTime(slideTime);
	}

	vlk::int32 MenuUI::slideTarget(const vlk::int32 width, const vlk::int32 height) const noexcept
	{
		switch (direction)
		{
		case Top:
			return hidden ? -region.h : 0;
		case Bottom:
			return hidden ? height : (height - region.h);
		case Left:
			return hidden ? -region.w : 0;
		default:
			// Also serves Right: a 60 px panel in a 1280 px window rests at 1220 when shown and
			// 1280 when hidden.
			return hidden ? width : (width - region.w);
		}
	}

	void MenuUI::Update(const double dt)
	{
		if (!animating)
		{
			return;
		}
		if ((direction < Top) || (direction > Right))
		{
			// Without a valid edge there is no target, so animating stays set and OnMoved runs in
			// each update.
			OnMoved();
			return;
		}
		const vlk::int32 width = vlk::Scene::Width();
		const vlk::int32 height = vlk::Scene::Height();
		vlk::int32& c = Vertical(direction) ? region.y : region.x;
		// Worked out again each time, so a resize or a Show during a Hide redirects the slide from
		// where it is.
		const vlk::int32 target = slideTarget(width, height);

		const bool arrived = !(slideTime > 0.0) || MoveToward(c, target, slideSpeed * dt);
		if (arrived)
		{
			c = target;
			animating = false;
		}
		OnMoved();
	}

	bool MenuUI::MoveToward(vlk::int32& c, const vlk::int32 target, const double step) noexcept
	{
		// A coordinate already on the target counts as coming from above and arrives at once for
		// any step of 0 or more.
		const bool fromBelow = (c < target);
		const double next = double(c) + step * (fromBelow ? 1.0 : -1.0);
		// Passing the target in double is the same verdict as the truncated test, and keeps an infinite or
		// huge step away from the int conversion.
		bool arrived = !std::isfinite(next) || (fromBelow ? (next >= target) : (next <= target));
		if (!arrived)
		{
			// From 10 toward 20 a step of 0.4 gives 10.4, cut back to 10, and needs the push
			// below; from 10 toward 0 it gives 9.6, cut to 9.
			vlk::int32 moved = vlk::int32(next);
			// A step under a pixel that moves away from zero would be truncated away in every frame.
			if ((moved == c) && (step > 0.0))
			{
				moved = c + (fromBelow ? 1 : -1);
			}
			c = moved;
			arrived = fromBelow ? (c >= target) : (c <= target);
		}
		if (arrived)
		{
			c = target;
		}
		return arrived;
	}
}
