#include "engine/input/CMouse.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/input/IVelkorKeyboard.hpp"

namespace vlk
{
	namespace
	{
		/// The keyboard codes of MouseL ... MouseX3; code 0 is never pressed.
		constexpr std::array<uint8, 6> ButtonCodes = { 1, 2, 4, 5, 6, 0 };
	}

	CMouse::CMouse()
	{
		m_allInputs.reserve(m_states.size());
	}

	void CMouse::update()
	{
		const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
		const IVelkorKeyboard* keyboard = engine ? engine->get<IVelkorKeyboard>() : nullptr;
		const bool touchDown = getPrimaryTouch().touchDown;

		for (std::size_t i = 0; i < ButtonCodes.size(); ++i)
		{
			bool now = keyboard && keyboard->pressed(ButtonCodes[i]);
			if (i == 0)
			{
				now = now || touchDown;
			}
			m_states[i].update(now);
		}
		// MouseX4 and MouseX5 have no key code and stay released.

		{
			std::lock_guard lock{ m_wheelMutex };
			m_wheel = m_accumulatedWheel;
			m_accumulatedWheel = Vec2{ 0.0, 0.0 };
		}

		m_allInputs.clear();
		for (std::size_t i = 0; i < m_states.size(); ++i)
		{
			if (m_states[i].pressed || m_states[i].up)
			{
				m_allInputs.push_back(Input{ InputDeviceType::Mouse, static_cast<uint8>(i) });
			}
		}
	}

	void CMouse::clearInput(const uint8 index)
	{
		if (index < 8)
		{
			m_states[index].clear();
		}
	}

	Duration CMouse::pressedDuration(const uint8 index) const
	{
		return (index < 8) ? m_states[index].pressedDuration : Duration{ 0.0 };
	}

	PrimaryTouch CMouse::getPrimaryTouch() const
	{
		std::lock_guard lock{ m_touchMutex };
		return m_primaryTouch;
	}

	void CMouse::onScroll(const double horizontal, const double vertical)
	{
		std::lock_guard lock{ m_wheelMutex };
		m_accumulatedWheel.x += horizontal;
		m_accumulatedWheel.y += vertical;
	}

	void CMouse::onTouchInput(const std::span<const TouchRecord> records)
	{
		std::lock_guard lock{ m_touchMutex };
		for (const TouchRecord& record : records)
		{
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
