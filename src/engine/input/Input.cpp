/*
 * Routes the questions asked of an Input to the engine component of its device, and spells button
 * names. The four state queries and the clearing call share one template, which picks the
 * component by device type and hands it the code, plus the player index for the two controller
 * kinds. No button state is kept here, so an answer is whatever the component holds at the moment
 * of the call. Names go another way: only keyboard names need the engine, the rest come from fixed
 * tables.
 */
#include "engine/input/Input.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/input/IVelkorGamepad.hpp"
#include "engine/input/IVelkorKeyboard.hpp"
#include "engine/input/IVelkorMouse.hpp"
#include "engine/input/IVelkorXInput.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	namespace
	{
		/// Calls the device component of `input`; `fallback` without an engine or for an undefined device.
		template <class Result, class Keyboard, class Mouse, class Pad, class Controller>
		Result Dispatch(const Input& input, const Result fallback, Keyboard&& keyboard, Mouse&& mouse, Pad&& pad,
			Controller&& controller)
		{
			// One slot look-up a query: the component is null without an engine (or once its slot is deleted).
			switch (input.deviceType())
			{
			// Keyboard and mouse callbacks get the code alone; a player index set on such an Input
			// has no effect on the query, though it still counts in comparisons.
			case InputDeviceType::Keyboard:
				if (IVelkorKeyboard* c = detail::EngineComponent<IVelkorKeyboard>())
				{
					return keyboard(*c, input.code());
				}
				return fallback;
			case InputDeviceType::Mouse:
				if (IVelkorMouse* c = detail::EngineComponent<IVelkorMouse>())
				{
					return mouse(*c, input.code());
				}
				return fallback;
			case InputDeviceType::Gamepad:
				if (IVelkorGamepad* c = detail::EngineComponent<IVelkorGamepad>())
				{
					return pad(*c, input.playerIndex(), input.code());
				}
				return fallback;
			case InputDeviceType::XInput:
				if (IVelkorXInput* c = detail::EngineComponent<IVelkorXInput>())
				{
					return controller(*c, input.playerIndex(), input.code());
				}
				return fallback;
			// Reached by a default-constructed Input, so querying one is valid and simply yields
			// the fallback.
			default:
				return fallback;
			}
		}
	}

	bool Input::down() const
	{
		// Result is deduced from the fallback alone, so `false` fixes it to bool and whatever a
		// lambda returns is converted to that.
		return Dispatch(
			*this, false, [](const IVelkorKeyboard& c, const uint8 code) { return c.down(code); },
			[](const IVelkorMouse& c, const uint8 code) { return c.down(code); },
			[](IVelkorGamepad& c, const uint8 player, const uint8 code) { return c.down(player, code); },
			[](const IVelkorXInput& c, const uint8 player, const uint8 code) { return c.down(player, code); });
	}

	bool Input::pressed() const
	{
		return Dispatch(
			*this, false, [](const IVelkorKeyboard& c, const uint8 code) { return c.pressed(code); },
			[](const IVelkorMouse& c, const uint8 code) { return c.pressed(code); },
			[](IVelkorGamepad& c, const uint8 player, const uint8 code) { return c.pressed(player, code); },
			[](const IVelkorXInput& c, const uint8 player, const uint8 code) { return c.pressed(player, code); });
	}

	bool Input::up() const
	{
		return Dispatch(
			*this, false, [](const IVelkorKeyboard& c, const uint8 code) { return c.up(code); },
			[](const IVelkorMouse& c, const uint8 code) { return c.up(code); },
			[](IVelkorGamepad& c, const uint8 player, const uint8 code) { return c.up(player, code); },
			[](const IVelkorXInput& c, const uint8 player, const uint8 code) { return c.up(player, code); });
	}

	void Input::clearInput() const
	{
		// Result cannot be void because the fallback is a parameter of that type, so each lambda
		// returns a dummy 0 and the outcome is dropped.
		Dispatch(
			*this, 0,
			[](IVelkorKeyboard& c, const uint8 code) {
				c.clearInput(code);
				return 0;
			},
			[](IVelkorMouse& c, const uint8 code) {
				c.clearInput(code);
				return 0;
			},
			[](IVelkorGamepad& c, const uint8 player, const uint8 code) {
				c.clearInput(player, code);
				return 0;
			},
			[](IVelkorXInput& c, const uint8 player, const uint8 code) {
				c.clearInput(player, code);
				return 0;
			});
	}

	Duration Input::pressedDuration() const
	{
		// The fallback has to be spelled as a Duration: a bare 0.0 would make Result a double.
		return Dispatch(
			*this, Duration{ 0.0 }, [](const IVelkorKeyboard& c, const uint8 code) { return c.pressedDuration(code); },
			[](const IVelkorMouse& c, const uint8 code) { return c.pressedDuration(code); },
			[](IVelkorGamepad& c, const uint8 player, const uint8 code) { return c.pressedDuration(player, code); },
			[](const IVelkorXInput& c, const uint8 player, const uint8 code) {
				return c.pressedDuration(player, code);
			});
	}

	String Input::name() const
	{
		// The player index is left out of the text, so the same button of two players' gamepads
		// has one name.
		switch (m_deviceType)
		{
		case InputDeviceType::Keyboard:
		{
			// Without an engine a key has no name, while the other devices' names still work.
			const bool hasEngine = detail::EngineAvailable();
			return hasEngine ? detail::EngineComponent<IVelkorKeyboard>()->name(m_code) : String{};
		}
		case InputDeviceType::Mouse:
			return detail::MouseInputName(m_code);
		case InputDeviceType::Gamepad:
			return detail::GamepadInputName(m_code);
		case InputDeviceType::XInput:
			return detail::XInputInputName(m_code);
		default:
			return String{};
		}
	}

	namespace detail
	{
		String MouseInputName(const uint8 code)
		{
			static constexpr const char32* Names[8] = { U"MouseL", U"MouseR", U"MouseM", U"MouseX1", U"MouseX2",
				U"MouseX3", U"MouseX4", U"MouseX5" };
			// Keeps the table index in range: code 7 reads the last entry, code 8 falls through to
			// the numbered form.
			if (code < 8)
			{
				return String{ Names[code] };
			}
			return Format(U"Mouse", static_cast<uint32>(code));
		}

		String GamepadInputName(const uint8 code)
		{
			static constexpr const char32* Directions[4] = { U"Up", U"Right", U"Down", U"Left" };
			if ((0x80 <= code) && (code <= 0x83))
			{
				// Subtracting 0x80 turns the code into a table index: 0x82 gives 2, hence
				// "Gamepad-POV_Down".
				return Format(U"Gamepad-POV_", Directions[code - 0x80]);
			}
			// Codes on both sides of the POV range land here: 0x7F gives "Gamepad-Button127" and
			// 0x84 gives "Gamepad-Button132".
			return Format(U"Gamepad-Button", static_cast<uint32>(code));
		}

		String XInputInputName(const uint8 code)
		{
			// Codes 6 and 7 are the stick clicks; their texts are kept as the engine has always named them.
			static constexpr const char32* Names[16] = { U"Dpad_Up", U"Dpad_Down", U"Dpad_Left", U"Dpad_Right",
				U"Menu(Start)", U"View(Back)", U"LT", U"RT", U"LB", U"RB", U"Unknown", U"Unknown", U"A", U"B", U"X",
				U"Y" };
			// Code 12 gives "XInput-A". Codes 10, 11 and everything from 16 up share one text, so
			// a name cannot always be turned back into its code.
			return Format(U"XInput-", (code < 16) ? Names[code] : U"Unknown");
		}
	}
}
