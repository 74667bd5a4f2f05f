// velkor: internal
#pragma once
#include <cstddef>
#include <span>
#include "engine/core/Array.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/input/Input.hpp"

namespace vlk
{
	/// One touch point of one touch event.
	struct TouchRecord
	{
		int64 id = 0;

		/// Screen pixels.
		Point position{ 0, 0 };

		/// The finger left the screen.
		bool up = false;
	};

	/// The primary touch as the cursor reads it.
	struct PrimaryTouch
	{
		/// Screen pixels.
		Point position{ 0, 0 };

		/// The primary touch is on the screen.
		bool touchDown = false;
	};

	/// Mouse component (engine slot 32): buttons MouseL ... MouseX5 taken from the keyboard's states of the
	/// mouse-button codes, the wheel and the primary touch.
	class IVelkorMouse : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Mouse;

		virtual void init() = 0;

		/// After the keyboard's update.
		virtual void update() = 0;

		[[nodiscard]] virtual bool down(uint8 index) const = 0;

		[[nodiscard]] virtual bool pressed(uint8 index) const = 0;

		[[nodiscard]] virtual bool up(uint8 index) const = 0;

		virtual void clearInput(uint8 index) = 0;

		[[nodiscard]] virtual bool cleared(uint8 index) const = 0;

		[[nodiscard]] virtual Duration pressedDuration(uint8 index) const = 0;

		/// This frame's held or released buttons.
		[[nodiscard]] virtual const Array<Input>& GetAllInputs() const = 0;

		/// This frame's wheel: x horizontal, y vertical (positive toward the user, one notch = 1.0).
		[[nodiscard]] virtual Vec2 wheel() const = 0;

		/// A touch device is present.
		[[nodiscard]] virtual bool isTouchAvailable() const = 0;

		/// The primary touch's screen position and whether it is on the screen; any thread.
		[[nodiscard]] virtual PrimaryTouch getPrimaryTouch() const = 0;

		/// getPrimaryTouch().touchDown, for a caller that needs the rest only while a touch is down.
		[[nodiscard]] virtual bool isTouching() const
		{
			return getPrimaryTouch().touchDown;
		}

		// Main thread (the event translator).

		/// Adds wheel movement (positive vertical toward the user).
		virtual void onScroll(double horizontal, double vertical) = 0;

		/// The touch points of one touch event, in order.
		virtual void onTouchInput(std::span<const TouchRecord> records) = 0;

		/// Whether a touch device is present, published by the main thread.
		virtual void setTouchAvailable(bool available) = 0;
	};
}
