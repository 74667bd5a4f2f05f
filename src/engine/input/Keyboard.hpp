/*
 * Names the keys as compile-time Input constants, which can be queried directly, joined into an
 * InputChord or passed where an InputGroup is expected. A constant holds just the keyboard device
 * type and a key code, with player index 0; the state is fetched from the keyboard component when
 * a query is made. Constants with equal codes are equal Inputs, whatever their names. A key
 * without a name here can still be written as an Input with its code.
 */
#pragma once
#include "engine/core/Array.hpp"
#include "engine/input/Input.hpp"

namespace vlk
{
	// Keyboard inputs; the code is the Windows virtual-key code of the key's position on a US layout.
	// Pairs such as KeyColon_JIS and KeySemicolon_US are the same key named for two layouts.
	inline constexpr Input KeyCancel{ InputDeviceType::Keyboard, 0x03 };
	// For editing text, TextInput::UpdateText takes backspace, tab, enter and delete from the
	// typed characters, not from these key constants.
	inline constexpr Input KeyBackspace{ InputDeviceType::Keyboard, 0x08 };
	inline constexpr Input KeyTab{ InputDeviceType::Keyboard, 0x09 };
	// On Windows this is the numpad's 5 key while Num Lock is off.
	inline constexpr Input KeyClear{ InputDeviceType::Keyboard, 0x0C };
	// The main Enter key; the numpad's has its own constant, KeyNumEnter, and the two compare
	// unequal.
	inline constexpr Input KeyEnter{ InputDeviceType::Keyboard, 0x0D };
	// Shift, Control and Alt without a side. The left and right keys have codes of their own from
	// 0xA0 on, so KeyShift and KeyLShift are different Inputs.
	inline constexpr Input KeyShift{ InputDeviceType::Keyboard, 0x10 };
	inline constexpr Input KeyControl{ InputDeviceType::Keyboard, 0x11 };
	inline constexpr Input KeyAlt{ InputDeviceType::Keyboard, 0x12 };
	inline constexpr Input KeyPause{ InputDeviceType::Keyboard, 0x13 };
	inline constexpr Input KeyEscape{ InputDeviceType::Keyboard, 0x1B };
	inline constexpr Input KeySpace{ InputDeviceType::Keyboard, 0x20 };
	inline constexpr Input KeyPageUp{ InputDeviceType::Keyboard, 0x21 };
	inline constexpr Input KeyPageDown{ InputDeviceType::Keyboard, 0x22 };
	inline constexpr Input KeyEnd{ InputDeviceType::Keyboard, 0x23 };
	inline constexpr Input KeyHome{ InputDeviceType::Keyboard, 0x24 };
	// The arrows run left, up, right, down, unlike the gamepad's POV codes (up, right, down,
	// left), so one direction index cannot serve both.
	inline constexpr Input KeyLeft{ InputDeviceType::Keyboard, 0x25 };
	inline constexpr Input KeyUp{ InputDeviceType::Keyboard, 0x26 };
	inline constexpr Input KeyRight{ InputDeviceType::Keyboard, 0x27 };
	inline constexpr Input KeyDown{ InputDeviceType::Keyboard, 0x28 };
	inline constexpr Input KeyPrintScreen{ InputDeviceType::Keyboard, 0x2C };
	inline constexpr Input KeyInsert{ InputDeviceType::Keyboard, 0x2D };
	inline constexpr Input KeyDelete{ InputDeviceType::Keyboard, 0x2E };
	// The digit row uses the ASCII codes of the digits: 0x30 + 7 = 0x37 is Key7.
	inline constexpr Input Key0{ InputDeviceType::Keyboard, 0x30 };
	inline constexpr Input Key1{ InputDeviceType::Keyboard, 0x31 };
	inline constexpr Input Key2{ InputDeviceType::Keyboard, 0x32 };
	inline constexpr Input Key3{ InputDeviceType::Keyboard, 0x33 };
	inline constexpr Input Key4{ InputDeviceType::Keyboard, 0x34 };
	inline constexpr Input Key5{ InputDeviceType::Keyboard, 0x35 };
	inline constexpr Input Key6{ InputDeviceType::Keyboard, 0x36 };
	inline constexpr Input Key7{ InputDeviceType::Keyboard, 0x37 };
	inline constexpr Input Key8{ InputDeviceType::Keyboard, 0x38 };
	inline constexpr Input Key9{ InputDeviceType::Keyboard, 0x39 };
	// Letters use the codes of the ASCII capitals: 'C' is 0x43, which is KeyC. Lower-case
	// characters do not work as codes: 'a' is 0x61, which is KeyNum1.
	inline constexpr Input KeyA{ InputDeviceType::Keyboard, 0x41 };
	inline constexpr Input KeyB{ InputDeviceType::Keyboard, 0x42 };
	inline constexpr Input KeyC{ InputDeviceType::Keyboard, 0x43 };
	inline constexpr Input KeyD{ InputDeviceType::Keyboard, 0x44 };
	inline constexpr Input KeyE{ InputDeviceType::Keyboard, 0x45 };
	inline constexpr Input KeyF{ InputDeviceType::Keyboard, 0x46 };
	inline constexpr Input KeyG{ InputDeviceType::Keyboard, 0x47 };
	inline constexpr Input KeyH{ InputDeviceType::Keyboard, 0x48 };
	inline constexpr Input KeyI{ InputDeviceType::Keyboard, 0x49 };
	inline constexpr Input KeyJ{ InputDeviceType::Keyboard, 0x4A };
	inline constexpr Input KeyK{ InputDeviceType::Keyboard, 0x4B };
	inline constexpr Input KeyL{ InputDeviceType::Keyboard, 0x4C };
	inline constexpr Input KeyM{ InputDeviceType::Keyboard, 0x4D };
	inline constexpr Input KeyN{ InputDeviceType::Keyboard, 0x4E };
	inline constexpr Input KeyO{ InputDeviceType::Keyboard, 0x4F };
	inline constexpr Input KeyP{ InputDeviceType::Keyboard, 0x50 };
	inline constexpr Input KeyQ{ InputDeviceType::Keyboard, 0x51 };
	inline constexpr Input KeyR{ InputDeviceType::Keyboard, 0x52 };
	inline constexpr Input KeyS{ InputDeviceType::Keyboard, 0x53 };
	inline constexpr Input KeyT{ InputDeviceType::Keyboard, 0x54 };
	inline constexpr Input KeyU{ InputDeviceType::Keyboard, 0x55 };
	inline constexpr Input KeyV{ InputDeviceType::Keyboard, 0x56 };
	inline constexpr Input KeyW{ InputDeviceType::Keyboard, 0x57 };
	inline constexpr Input KeyX{ InputDeviceType::Keyboard, 0x58 };
	inline constexpr Input KeyY{ InputDeviceType::Keyboard, 0x59 };
	inline constexpr Input KeyZ{ InputDeviceType::Keyboard, 0x5A };
	// Numpad digits are 0x60 plus the digit, so KeyNum7 is 0x67 and differs from Key7 (0x37). An
	// action meant for both keys needs both in its InputGroup.
	inline constexpr Input KeyNum0{ InputDeviceType::Keyboard, 0x60 };
	inline constexpr Input KeyNum1{ InputDeviceType::Keyboard, 0x61 };
	inline constexpr Input KeyNum2{ InputDeviceType::Keyboard, 0x62 };
	inline constexpr Input KeyNum3{ InputDeviceType::Keyboard, 0x63 };
	inline constexpr Input KeyNum4{ InputDeviceType::Keyboard, 0x64 };
	inline constexpr Input KeyNum5{ InputDeviceType::Keyboard, 0x65 };
	inline constexpr Input KeyNum6{ InputDeviceType::Keyboard, 0x66 };
	inline constexpr Input KeyNum7{ InputDeviceType::Keyboard, 0x67 };
	inline constexpr Input KeyNum8{ InputDeviceType::Keyboard, 0x68 };
	inline constexpr Input KeyNum9{ InputDeviceType::Keyboard, 0x69 };
	inline constexpr Input KeyNumMultiply{ InputDeviceType::Keyboard, 0x6A };
	inline constexpr Input KeyNumAdd{ InputDeviceType::Keyboard, 0x6B };
	// Windows calls 0x6C the separator key; here it stands for the numpad's Enter, which keeps it
	// apart from KeyEnter.
	inline constexpr Input KeyNumEnter{ InputDeviceType::Keyboard, 0x6C };
	inline constexpr Input KeyNumSubtract{ InputDeviceType::Keyboard, 0x6D };
	inline constexpr Input KeyNumDecimal{ InputDeviceType::Keyboard, 0x6E };
	inline constexpr Input KeyNumDivide{ InputDeviceType::Keyboard, 0x6F };
	// Function keys run without gaps, so key n has the code 0x6F + n: F12 is 0x6F + 12 = 0x7B and
	// F24 is 0x87.
	inline constexpr Input KeyF1{ InputDeviceType::Keyboard, 0x70 };
	inline constexpr Input KeyF2{ InputDeviceType::Keyboard, 0x71 };
	inline constexpr Input KeyF3{ InputDeviceType::Keyboard, 0x72 };
	inline constexpr Input KeyF4{ InputDeviceType::Keyboard, 0x73 };
	inline constexpr Input KeyF5{ InputDeviceType::Keyboard, 0x74 };
	inline constexpr Input KeyF6{ InputDeviceType::Keyboard, 0x75 };
	inline constexpr Input KeyF7{ InputDeviceType::Keyboard, 0x76 };
	inline constexpr Input KeyF8{ InputDeviceType::Keyboard, 0x77 };
	inline constexpr Input KeyF9{ InputDeviceType::Keyboard, 0x78 };
	inline constexpr Input KeyF10{ InputDeviceType::Keyboard, 0x79 };
	inline constexpr Input KeyF11{ InputDeviceType::Keyboard, 0x7A };
	inline constexpr Input KeyF12{ InputDeviceType::Keyboard, 0x7B };
	inline constexpr Input KeyF13{ InputDeviceType::Keyboard, 0x7C };
	inline constexpr Input KeyF14{ InputDeviceType::Keyboard, 0x7D };
	inline constexpr Input KeyF15{ InputDeviceType::Keyboard, 0x7E };
	inline constexpr Input KeyF16{ InputDeviceType::Keyboard, 0x7F };
	// F17 to F20 have the same codes as the gamepad's POV directions. The device type in the low
	// byte keeps them apart: KeyF17 is 0x8001 as a 32-bit value, POV up of player 0 is 0x8003.
	inline constexpr Input KeyF17{ InputDeviceType::Keyboard, 0x80 };
	inline constexpr Input KeyF18{ InputDeviceType::Keyboard, 0x81 };
	inline constexpr Input KeyF19{ InputDeviceType::Keyboard, 0x82 };
	inline constexpr Input KeyF20{ InputDeviceType::Keyboard, 0x83 };
	inline constexpr Input KeyF21{ InputDeviceType::Keyboard, 0x84 };
	inline constexpr Input KeyF22{ InputDeviceType::Keyboard, 0x85 };
	inline constexpr Input KeyF23{ InputDeviceType::Keyboard, 0x86 };
	inline constexpr Input KeyF24{ InputDeviceType::Keyboard, 0x87 };
	// The queries tell whether the key itself is held, not whether the lock is on.
	inline constexpr Input KeyNumLock{ InputDeviceType::Keyboard, 0x90 };
	// Sided modifiers come in pairs, the left key on the even code and the right key on the next
	// odd one.
	inline constexpr Input KeyLShift{ InputDeviceType::Keyboard, 0xA0 };
	inline constexpr Input KeyRShift{ InputDeviceType::Keyboard, 0xA1 };
	inline constexpr Input KeyLControl{ InputDeviceType::Keyboard, 0xA2 };
	inline constexpr Input KeyRControl{ InputDeviceType::Keyboard, 0xA3 };
	inline constexpr Input KeyLAlt{ InputDeviceType::Keyboard, 0xA4 };
	inline constexpr Input KeyRAlt{ InputDeviceType::Keyboard, 0xA5 };
	inline constexpr Input KeyNextTrack{ InputDeviceType::Keyboard, 0xB0 };
	inline constexpr Input KeyPreviousTrack{ InputDeviceType::Keyboard, 0xB1 };
	inline constexpr Input KeyStopMedia{ InputDeviceType::Keyboard, 0xB2 };
	inline constexpr Input KeyPlayPauseMedia{ InputDeviceType::Keyboard, 0xB3 };
	// KeyColon_JIS and KeySemicolon_US compare equal, so an InputGroup given both keeps one, and a
	// switch over code() cannot have a case for each.
	inline constexpr Input KeyColon_JIS{ InputDeviceType::Keyboard, 0xBA };
	inline constexpr Input KeySemicolon_US{ InputDeviceType::Keyboard, 0xBA };
	// The semicolon sits on another key in the JIS layout, so KeySemicolon_JIS (0xBB) is not
	// KeySemicolon_US (0xBA) but equals KeyEqual_US.
	inline constexpr Input KeySemicolon_JIS{ InputDeviceType::Keyboard, 0xBB };
	inline constexpr Input KeyEqual_US{ InputDeviceType::Keyboard, 0xBB };
	inline constexpr Input KeyComma{ InputDeviceType::Keyboard, 0xBC };
	inline constexpr Input KeyMinus{ InputDeviceType::Keyboard, 0xBD };
	inline constexpr Input KeyPeriod{ InputDeviceType::Keyboard, 0xBE };
	inline constexpr Input KeySlash{ InputDeviceType::Keyboard, 0xBF };
	inline constexpr Input KeyGraveAccent{ InputDeviceType::Keyboard, 0xC0 };
	// The Command keys do not use the codes of the Windows logo keys, 0x5B and 0x5C, which have no
	// constant here.
	inline constexpr Input KeyCommand{ InputDeviceType::Keyboard, 0xD8 };
	inline constexpr Input KeyLeftCommand{ InputDeviceType::Keyboard, 0xD9 };
	inline constexpr Input KeyRightCommand{ InputDeviceType::Keyboard, 0xDA };
	inline constexpr Input KeyLBracket{ InputDeviceType::Keyboard, 0xDB };
	// One code again under two names: Yen on JIS, backslash on US.
	inline constexpr Input KeyYen_JIS{ InputDeviceType::Keyboard, 0xDC };
	inline constexpr Input KeyBackslash_US{ InputDeviceType::Keyboard, 0xDC };
	inline constexpr Input KeyRBracket{ InputDeviceType::Keyboard, 0xDD };
	inline constexpr Input KeyCaret_JIS{ InputDeviceType::Keyboard, 0xDE };
	inline constexpr Input KeyApostrophe_US{ InputDeviceType::Keyboard, 0xDE };
	// The highest code named here, 226 in decimal, and so still inside the range that GetAllInputs
	// covers.
	inline constexpr Input KeyUnderscore_JIS{ InputDeviceType::Keyboard, 0xE2 };

	namespace Keyboard
	{
		/// This frame's held or released keys (codes 8-239).
		[[nodiscard]] const Array<Input>& GetAllInputs();
	}
}
