/*
 * Gathers mouse buttons, wheel and primary touch into one state per frame. The scroll and touch
 * handlers leave their data behind two separate mutexes, each with an atomic flag that `update`
 * can read without locking. `update` builds a bit mask from the keyboard's pressed codes and the
 * touch flag, steps the button table with it, then takes the wheel. It reads the keyboard as it
 * stands, so the keyboard has to be updated earlier in the frame for the buttons to be current.
 */
#include "engine/input/CMouse.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/input/IVelkorKeyboard.hpp"

namespace vlk
{
	namespace
	{
		/// The keyboard codes of MouseL ... MouseX3; code 0 is never pressed.
		constexpr std::array<uint8, 6> ButtonCodes = { 1, 2, 4, 5, 6, 0 };
	}

	CMouse::CMouse(IClockSource* clock)
		: m_buttons{ SteppedButtons, clock },
		  m_unsteppedButtons{ InputState{ clock }, InputState{ clock } }
	{
		m_allInputs.reserve(8);
	}

	void CMouse::update()
	{
		const IVelkorKeyboard* keyboard = detail::EngineComponent<IVelkorKeyboard>();

		// Bit i stands for button i. The touch seeds bit 0, so the left button is released only
		// when both code 1 and the touch are up.
		uint64 held = m_touchDown.load(std::memory_order_acquire) ? 1u : 0u;
		if (keyboard)
		{
			for (std::size_t i = 0; i < ButtonCodes.size(); ++i)
			{
				if (keyboard->pressed(ButtonCodes[i]))
				{
					held |= (uint64{ 1 } << i);
				}
			}
		}
		// MouseX4 and MouseX5 have no key code and are never stepped.
		static_assert(ButtonCodes.size() == SteppedButtons);
		const bool stepped = m_buttons.update({ &held, 1 });

		if (m_scrolled.load(std::memory_order_acquire))
		{
			std::lock_guard lock{ m_wheelMutex };
			// Reset under the mutex that onScroll sets it under, so a scroll is either in the sum
			// taken here or raises the flag again for the next frame.
			m_scrolled.store(false, std::memory_order_relaxed);
			m_wheel = m_accumulatedWheel;
			m_accumulatedWheel = Vec2{ 0.0, 0.0 };
		}
		else
		{
			m_wheel = Vec2{ 0.0, 0.0 };
		}

		m_allInputs.clear();
		if (stepped)
		{
			m_buttons.forEachActive([this](const std::size_t i) {
				m_allInputs.push_back(Input{ InputDeviceType::Mouse, static_cast<uint8>(i) });
			});
		}
	}

	void CMouse::clearInput(const uint8 index)
	{
		if (index < SteppedButtons)
		{
			m_buttons.clear(index);
		}
		else if (index < 8)
		{
			m_unsteppedButtons[index - SteppedButtons].clear();
		}
	}

	Duration CMouse::pressedDuration(const uint8 index) const
	{
		return (index < 8) ? button(index).pressedDuration : Duration{ 0.0 };
	}

	PrimaryTouch CMouse::getPrimaryTouch() const
	{
		std::lock_guard lock{ m_touchMutex };
		return m_primaryTouch;
	}

	bool CMouse::isTouching() const
	{
		return m_touchDown.load(std::memory_order_acquire);
	}

	void CMouse::onScroll(const double horizontal, const double vertical)
	{
		std::lock_guard lock{ m_wheelMutex };
		m_accumulatedWheel.x += horizontal;
		m_accumulatedWheel.y += vertical;
		m_scrolled.store(true, std::memory_order_release);
	}

	void CMouse::onTouchInput(const std::span<const TouchRecord> records)
	{
		std::lock_guard lock{ m_touchMutex };
		for (const TouchRecord& record : records)
		{
			// A lift frees the primary touch for a later record of the same batch: with finger 5
			// primary, the records "5 up, 7 down" leave finger 7 primary.
			if (m_touching)
			{
				// Only the primary finger's own lift ends the primary touch.
				if (record.up && (record.id == m_primaryTouchID))
				{
					m_touching = false;
				}
			}
			else if (!record.up)
			{
				m_primaryTouchID = record.id;
				m_touching = true;
				break;
			}
		}

		// Events may carry one finger each, so the primary touch stays down between its own events.
		m_primaryTouch.touchDown = m_touching;
		m_touchDown.store(m_touching, std::memory_order_release);
		// The last record of the primary finger wins; after a lift the position keeps its last
		// value.
		if (m_touching)
		{
			for (const TouchRecord& record : records)
			{
				if (record.id == m_primaryTouchID)
				{
					m_primaryTouch.position = record.position;
				}
			}
		}
	}
}
