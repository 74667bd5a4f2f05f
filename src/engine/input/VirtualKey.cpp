/*
 * Translates between SDL scancodes and virtual-key codes through one table built at compile time.
 * The forward direction is an indexed read, the reverse a search through the same table, so a
 * mapping is edited in `MakeTable` alone. Several scancodes share a code, which makes the reverse
 * lossy: it gives the lowest scancode of the group.
 */
#include "engine/input/VirtualKey.hpp"
#include <array>
#include <SDL_scancode.h>

namespace vlk::detail
{
	namespace
	{
		using Table = std::array<uint8, SDL_NUM_SCANCODES>;

		constexpr Table MakeTable() noexcept
		{
			// Zero-filled, and 0 stands for no code, so a scancode left out below needs no entry.
			Table t{};
			for (int32 i = 0; i < 26; ++i)
			{
				// The code of A is 65, so `i` = 2 writes 67 for C; this relies on SDL numbering
				// the letters without gaps.
				t[SDL_SCANCODE_A + i] = static_cast<uint8>(65 + i);
			}
			// SDL orders the digit row 1-9, 0.
			for (int32 i = 0; i < 9; ++i)
			{
				t[SDL_SCANCODE_1 + i] = static_cast<uint8>(49 + i);
			}
			t[SDL_SCANCODE_0] = 48;
			for (int32 i = 0; i < 12; ++i)
			{
				t[SDL_SCANCODE_F1 + i] = static_cast<uint8>(112 + i);
				// F13 to F24 are a separate run in SDL but continue the codes: F12 gets 123, F13
				// gets 124.
				t[SDL_SCANCODE_F13 + i] = static_cast<uint8>(124 + i);
			}
			// The keypad digits follow positions, whatever NumLock says.
			for (int32 i = 0; i < 9; ++i)
			{
				t[SDL_SCANCODE_KP_1 + i] = static_cast<uint8>(97 + i);
			}
			t[SDL_SCANCODE_KP_0] = 96;

			t[SDL_SCANCODE_RETURN] = 13;
			// Shares 13 with Return, whose scancode is lower, so the reverse lookup of 13 gives
			// Return.
			t[SDL_SCANCODE_KP_ENTER] = 13;
			t[SDL_SCANCODE_ESCAPE] = 27;
			t[SDL_SCANCODE_BACKSPACE] = 8;
			t[SDL_SCANCODE_TAB] = 9;
			t[SDL_SCANCODE_SPACE] = 32;
			t[SDL_SCANCODE_PRINTSCREEN] = 44;
			t[SDL_SCANCODE_SCROLLLOCK] = 145;
			t[SDL_SCANCODE_PAUSE] = 19;
			t[SDL_SCANCODE_CAPSLOCK] = 20;
			t[SDL_SCANCODE_INSERT] = 45;
			t[SDL_SCANCODE_DELETE] = 46;
			t[SDL_SCANCODE_HOME] = 36;
			t[SDL_SCANCODE_END] = 35;
			t[SDL_SCANCODE_PAGEUP] = 33;
			t[SDL_SCANCODE_PAGEDOWN] = 34;
			t[SDL_SCANCODE_LEFT] = 37;
			t[SDL_SCANCODE_UP] = 38;
			t[SDL_SCANCODE_RIGHT] = 39;
			t[SDL_SCANCODE_DOWN] = 40;
			t[SDL_SCANCODE_NUMLOCKCLEAR] = 144;
			t[SDL_SCANCODE_KP_DIVIDE] = 111;
			t[SDL_SCANCODE_KP_MULTIPLY] = 106;
			t[SDL_SCANCODE_KP_MINUS] = 109;
			t[SDL_SCANCODE_KP_PLUS] = 107;
			t[SDL_SCANCODE_KP_PERIOD] = 110;
			t[SDL_SCANCODE_SEMICOLON] = 186;
			t[SDL_SCANCODE_EQUALS] = 187;
			t[SDL_SCANCODE_COMMA] = 188;
			t[SDL_SCANCODE_MINUS] = 189;
			t[SDL_SCANCODE_PERIOD] = 190;
			t[SDL_SCANCODE_SLASH] = 191;
			t[SDL_SCANCODE_GRAVE] = 192;
			t[SDL_SCANCODE_LEFTBRACKET] = 219;
			t[SDL_SCANCODE_BACKSLASH] = 220;
			t[SDL_SCANCODE_NONUSHASH] = 220;
			t[SDL_SCANCODE_RIGHTBRACKET] = 221;
			t[SDL_SCANCODE_APOSTROPHE] = 222;
			t[SDL_SCANCODE_NONUSBACKSLASH] = 226;
			// JIS: the "_" key and the yen key.
			t[SDL_SCANCODE_INTERNATIONAL1] = 226;
			// The third key with 220, after the backslash and the non-US hash key; the reverse
			// lookup gives the backslash.
			t[SDL_SCANCODE_INTERNATIONAL3] = 220;
			t[SDL_SCANCODE_LSHIFT] = 160;
			t[SDL_SCANCODE_RSHIFT] = 161;
			t[SDL_SCANCODE_LCTRL] = 162;
			t[SDL_SCANCODE_RCTRL] = 163;
			t[SDL_SCANCODE_LALT] = 164;
			t[SDL_SCANCODE_RALT] = 165;
			t[SDL_SCANCODE_LGUI] = 91;
			t[SDL_SCANCODE_RGUI] = 92;
			t[SDL_SCANCODE_APPLICATION] = 93;
			t[SDL_SCANCODE_AUDIONEXT] = 176;
			t[SDL_SCANCODE_AUDIOPREV] = 177;
			t[SDL_SCANCODE_AUDIOSTOP] = 178;
			t[SDL_SCANCODE_AUDIOPLAY] = 179;
			t[SDL_SCANCODE_CANCEL] = 3;
			t[SDL_SCANCODE_CLEAR] = 12;
			return t;
		}

		constexpr Table ScancodeToVirtualKey = MakeTable();
	}

	uint8 VirtualKeyFromScancode(const int32 scancode) noexcept
	{
		// Checked before the cast, since a negative scancode would turn into a huge index.
		if ((scancode < 0) || (scancode >= SDL_NUM_SCANCODES))
		{
			return 0;
		}
		return ScancodeToVirtualKey[static_cast<std::size_t>(scancode)];
	}

	int32 ScancodeFromVirtualKey(const uint8 code) noexcept
	{
		// 0 marks the empty entries, so it is answered here and not searched for like a key's
		// code.
		if (code == 0)
		{
			return SDL_SCANCODE_UNKNOWN;
		}
		for (std::size_t i = 0; i < ScancodeToVirtualKey.size(); ++i)
		{
			if (ScancodeToVirtualKey[i] == code)
			{
				return static_cast<int32>(i);
			}
		}
		return SDL_SCANCODE_UNKNOWN;
	}
}
