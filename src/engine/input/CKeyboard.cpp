// The keyboard component's two halves. On the main thread the window event translator feeds key and mouse-button
// events into a count of holders per virtual-key code and into a short history, under the mutex; on the engine
// thread `update` takes the held set once per frame into the key states and reports the keys that may end the run.
// Key names are built once at init, from a fixed table and SDL's scancode names.
#include "engine/input/CKeyboard.hpp"
#include <algorithm>
#include <SDL_keyboard.h>
#include "engine/core/component/IVelkorUserAction.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/UserAction.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/input/VirtualKey.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/window/IVelkorWindow.hpp"

namespace vlk
{
	namespace
	{
		static_assert(SDL_NUM_SCANCODES <= 512);

		/// The generic Shift, Control or Alt code a side-specific one also holds; 0 for other codes.
		[[nodiscard]] constexpr uint8 GenericModifier(const uint8 code) noexcept
		{
			switch (code)
			{
			case 160:
			case 161:
				return 16;
			case 162:
			case 163:
				return 17;
			case 164:
			case 165:
				return 18;
			default:
				return 0;
			}
		}

		[[nodiscard]] const char32* BuiltInKeyName(const uint8 code) noexcept
		{
			static constexpr const char32* Digits[10] = { U"0", U"1", U"2", U"3", U"4", U"5", U"6", U"7", U"8", U"9" };
			static constexpr const char32* Letters[26] = { U"A", U"B", U"C", U"D", U"E", U"F", U"G", U"H", U"I", U"J",
				U"K", U"L", U"M", U"N", U"O", U"P", U"Q", U"R", U"S", U"T", U"U", U"V", U"W", U"X", U"Y", U"Z" };
			static constexpr const char32* NumDigits[10] = { U"Num 0", U"Num 1", U"Num 2", U"Num 3", U"Num 4", U"Num 5",
				U"Num 6", U"Num 7", U"Num 8", U"Num 9" };
			static constexpr const char32* Functions[24] = { U"F1", U"F2", U"F3", U"F4", U"F5", U"F6", U"F7", U"F8",
				U"F9", U"F10", U"F11", U"F12", U"F13", U"F14", U"F15", U"F16", U"F17", U"F18", U"F19", U"F20", U"F21",
				U"F22", U"F23", U"F24" };

			if ((48 <= code) && (code <= 57))
			{
				return Digits[code - 48];
			}
			if ((65 <= code) && (code <= 90))
			{
				return Letters[code - 65];
			}
			if ((96 <= code) && (code <= 105))
			{
				return NumDigits[code - 96];
			}
			if ((112 <= code) && (code <= 135))
			{
				return Functions[code - 112];
			}

			switch (code)
			{
			case 3:
				return U"Cancel";
			case 8:
				return U"Backspace";
			case 9:
				return U"Tab";
			case 12:
				return U"Clear";
			case 13:
				return U"Enter";
			case 16:
				return U"Shift";
			case 17:
				return U"Control";
			case 18:
				return U"Alt";
			case 19:
				return U"Pause";
			case 27:
				return U"Escape";
			case 32:
				return U"Space";
			case 33:
				return U"PageUp";
			case 34:
				return U"PageDown";
			case 35:
				return U"End";
			case 36:
				return U"Home";
			case 37:
				return U"Left";
			case 38:
				return U"Up";
			case 39:
				return U"Right";
			case 40:
				return U"Down";
			case 44:
				return U"PrintScreen";
			case 45:
				return U"Insert";
			case 46:
				return U"Delete";
			case 106:
				return U"Num *";
			case 107:
				return U"Num +";
			case 108:
				return U"Num Enter";
			case 109:
				return U"Num -";
			case 110:
				return U"Num .";
			case 111:
				return U"Num /";
			case 144:
				return U"NumLock";
			case 160:
				return U"Left Shift";
			case 161:
				return U"Right Shift";
			case 162:
				return U"Left Control";
			case 163:
				return U"Right Control";
			case 164:
				return U"Left Alt";
			case 165:
				return U"Right Alt";
			case 176:
				return U"NextTrack";
			case 177:
				return U"PreviousTrack";
			case 178:
				return U"StopMedia";
			case 179:
				return U"PlayPauseMedia";
			case 186:
				return U";";
			case 187:
				return U"=";
			case 188:
				return U",";
			case 189:
				return U"-";
			case 190:
				return U".";
			case 191:
				return U"/";
			case 192:
				return U"`";
			case 216:
				return U"Command";
			case 217:
				return U"Left Command";
			case 218:
				return U"Right Command";
			case 219:
				return U"[";
			case 220:
				return U"\\";
			case 221:
				return U"]";
			case 222:
				return U"'";
			case 223:
				return U"\\";
			default:
				return nullptr;
			}
		}

		[[nodiscard]] String KeyName(const uint8 code)
		{
			if (const char32* name = BuiltInKeyName(code))
			{
				return String{ name };
			}
			const int32 scancode = detail::ScancodeFromVirtualKey(code);
			if (scancode != SDL_SCANCODE_UNKNOWN)
			{
				// A static table; it needs no initialised SDL.
				if (const char* sdlName = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)); sdlName && *sdlName)
				{
					return TextCodec::DecodeUTF8(sdlName);
				}
			}
			return Fmt(U"{:#04x}", static_cast<uint32>(code));
		}
	}

	CKeyboard::CKeyboard(IClockSource* clock)
		: m_keys{ 256, clock }
	{
		m_allInputs.reserve(232);
	}

	void CKeyboard::init()
	{
		for (std::size_t code = 0; code < m_names.size(); ++code)
		{
			m_names[code] = KeyName(static_cast<uint8>(code));
		}
	}

	// The frame's set is what is held now joined with what went down since the last take, so that a tap shorter
	// than a frame still reads as pressed once. A frame without a change takes nothing under the lock and keeps the
	// last held set. An unfocused window reads every key as up, so that a key held while the focus left does not
	// stay pressed, and then reports nothing to the termination triggers.
	void CKeyboard::update()
	{
		KeyBits now = m_held;
		if (m_changed.load(std::memory_order_acquire))
		{
			std::lock_guard lock{ m_mutex };
			m_changed.store(false, std::memory_order_relaxed);
			if (m_events.size() > MaxEvents)
			{
				m_events.erase(m_events.begin(), m_events.end() - static_cast<std::ptrdiff_t>(MaxEvents));
			}
			m_held = m_heldBits;
			for (std::size_t word = 0; word < now.size(); ++word)
			{
				now[word] = m_heldBits[word] | m_latched[word];
			}
			m_latched.fill(0);
		}

		const IVelkorWindow* window = detail::EngineComponent<IVelkorWindow>();
		const bool focused = window ? window->isFocused() : true;
		if (!focused)
		{
			now.fill(0);
		}

		m_allInputs.clear();
		if (!m_keys.update(now))
		{
			// Every key rests: no list, nothing went down.
			return;
		}
		m_keys.forEachActive([this](const std::size_t code) {
			if ((8 <= code) && (code <= 239))
			{
				m_allInputs.push_back(Input{ InputDeviceType::Keyboard, static_cast<uint8>(code) });
			}
		});

		if (!focused)
		{
			return;
		}

		IVelkorUserAction* userAction = detail::EngineComponent<IVelkorUserAction>();
		if (!userAction)
		{
			return;
		}

		if (m_keys[27].queryDown())
		{
			userAction->report(UserAction::EscapeKeyDown | UserAction::AnyKeyDown);
		}
		else if (std::any_of(m_allInputs.begin(), m_allInputs.end(),
					 [this](const Input& input) { return m_keys[input.code()].queryDown(); }))
		{
			userAction->report(UserAction::AnyKeyDown);
		}

		for (std::size_t code = 1; code <= 6; ++code)
		{
			if (m_keys[code].queryDown())
			{
				userAction->report(UserAction::MouseButtonDown);
				break;
			}
		}
	}

	Array<KeyEvent> CKeyboard::getEvents() const
	{
		std::lock_guard lock{ m_mutex };
		return m_events;
	}

	void CKeyboard::onKeyInput(const int32 scancode, const bool down, const bool repeat, const bool consumed)
	{
		const uint8 code = detail::VirtualKeyFromScancode(scancode);
		if ((code == 0) || repeat)
		{
			return;
		}

		{
			std::lock_guard lock{ m_mutex };
			setHeld(m_scancodeDown[static_cast<std::size_t>(scancode)], code, down);
		}

		if (!consumed)
		{
			onKeyEvent(code, down, !down);
		}
	}

	void CKeyboard::onMouseButton(const uint8 code, const bool down)
	{
		if ((code == 0) || (code == 3) || (code > 6))
		{
			return;
		}

		std::lock_guard lock{ m_mutex };
		setHeld(m_buttonDown[code], code, down);
	}

	void CKeyboard::onFocusLost()
	{
		std::lock_guard lock{ m_mutex };
		m_holders.fill(0);
		m_heldBits.fill(0);
		m_latched.fill(0);
		m_scancodeDown.fill(false);
		m_buttonDown.fill(false);
		m_changed.store(true, std::memory_order_release);
	}

	void CKeyboard::onKeyEvent(const uint8 code, const bool down, const bool up)
	{
		const uint64 time = Time::GetMillisec();
		std::lock_guard lock{ m_mutex };
		++m_sequence;
		m_events.push_back(KeyEvent{ time, m_sequence, code, down, up });
		m_changed.store(true, std::memory_order_release);
	}

	// Holder counts rather than flags: Enter's two keys share one code and each side of a modifier also holds the
	// generic Shift, Control or Alt, so a code is up only when the last key holding it is released.
	void CKeyboard::setHeld(bool& held, const uint8 code, const bool down)
	{
		// A second down of a held key (or an up of a released one, after a focus loss) changes nothing.
		if (down == held)
		{
			return;
		}
		held = down;
		const auto step = [this, down](const uint8 c) {
			const std::size_t word = (c / InputStateTable::WordBits);
			const uint64 bit = (uint64{ 1 } << (c % InputStateTable::WordBits));
			if (down)
			{
				++m_holders[c];
				m_latched[word] |= bit;
			}
			else
			{
				--m_holders[c];
			}
			m_heldBits[word] = (m_holders[c] != 0) ? (m_heldBits[word] | bit) : (m_heldBits[word] & ~bit);
		};
		step(code);
		if (const uint8 generic = GenericModifier(code))
		{
			step(generic);
		}
		m_changed.store(true, std::memory_order_release);
	}
}
