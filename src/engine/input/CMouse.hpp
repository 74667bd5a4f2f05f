// velkor: internal
#pragma once
#include <array>
#include <atomic>
#include <mutex>
#include "engine/input/IVelkorMouse.hpp"
#include "engine/input/InputStateTable.hpp"

namespace vlk
{
	/// The mouse: buttons from the keyboard's states of codes {1, 2, 4, 5, 6, 0}, the left one or'ed with the
	/// primary touch; the wheel accumulated by the main thread and taken once per frame.
	class CMouse : public IVelkorMouse
	{
	public:
		/// The button states' stopwatches read the given clock, or the engine's.
		explicit CMouse(IClockSource* clock = nullptr);

		void init() override {}

		void update() override;

		[[nodiscard]] bool down(uint8 index) const override { return (index < 8) && button(index).queryDown(); }

		[[nodiscard]] bool pressed(uint8 index) const override { return (index < 8) && button(index).queryPressed(); }

		[[nodiscard]] bool up(uint8 index) const override { return (index < 8) && button(index).queryUp(); }

		void clearInput(uint8 index) override;

		[[nodiscard]] bool cleared(uint8 index) const override { return (index < 8) && button(index).cleared; }

		[[nodiscard]] Duration pressedDuration(uint8 index) const override;

		[[nodiscard]] const Array<Input>& GetAllInputs() const override { return m_allInputs; }

		[[nodiscard]] Vec2 wheel() const override { return m_wheel; }

		[[nodiscard]] bool isTouchAvailable() const override
		{
			return m_touchAvailable.load(std::memory_order_relaxed);
		}

		[[nodiscard]] PrimaryTouch getPrimaryTouch() const override;

		[[nodiscard]] bool isTouching() const override;

		void onScroll(double horizontal, double vertical) override;

		void onTouchInput(std::span<const TouchRecord> records) override;

		void setTouchAvailable(bool available) override
		{
			m_touchAvailable.store(available, std::memory_order_relaxed);
		}

	private:
		/// Index below 8.
		[[nodiscard]] const InputState& button(const uint8 index) const noexcept
		{
			return (index < SteppedButtons) ? m_buttons[index] : m_unsteppedButtons[index - SteppedButtons];
		}

		/// MouseL ... MouseX3, which the keyboard's codes {1, 2, 4, 5, 6, 0} hold.
		static constexpr std::size_t SteppedButtons = 6;

		InputStateTable m_buttons;

		/// MouseX4 and MouseX5: nothing holds or steps them, so they stay released and a clear stays.
		std::array<InputState, 2> m_unsteppedButtons;

		Array<Input> m_allInputs;

		std::mutex m_wheelMutex;

		/// Set under m_wheelMutex by each scroll; a frame without one takes a zero wheel without the lock.
		std::atomic<bool> m_scrolled{ false };

		Vec2 m_accumulatedWheel{ 0.0, 0.0 };

		Vec2 m_wheel{ 0.0, 0.0 };

		std::atomic<bool> m_touchAvailable{ false };

		mutable std::mutex m_touchMutex;

		int64 m_primaryTouchID = 0;

		bool m_touching = false;

		PrimaryTouch m_primaryTouch;

		/// The touch-down flag of m_primaryTouch, for the button update to read without the lock.
		std::atomic<bool> m_touchDown{ false };
	};
}
