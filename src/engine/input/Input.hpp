#pragma once
#include <compare>
#include "engine/core/Duration.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	class String;

	/// The device an Input belongs to.
	enum class InputDeviceType : uint8
	{
		Undefined = 0,
		Keyboard = 1,
		Mouse = 2,
		Gamepad = 3,
		XInput = 4,
	};

	/// One button of one device: a key (virtual-key code), a mouse button (0-7), a gamepad button or POV direction
	/// (0x80-0x83: up, right, down, left), or an XInput controller button (0-15). It holds no state: every query asks
	/// the component of its device, which updates its states once per frame.
	class Input
	{
	public:
		constexpr Input() noexcept = default;

		constexpr Input(const InputDeviceType deviceType, const uint8 code, const uint8 playerIndex = 0) noexcept
			: m_deviceType{ deviceType },
			  m_code{ code },
			  m_playerIndex{ playerIndex }
		{}

		[[nodiscard]] constexpr InputDeviceType deviceType() const noexcept { return m_deviceType; }

		[[nodiscard]] constexpr uint8 code() const noexcept { return m_code; }

		[[nodiscard]] constexpr uint8 playerIndex() const noexcept { return m_playerIndex; }

		/// The four bytes as one value: device type in the low byte, then code, then player index.
		[[nodiscard]] constexpr uint32 asUint32() const noexcept
		{
			return (uint32{ static_cast<uint8>(m_deviceType) } | (uint32{ m_code } << 8) |
				(uint32{ m_playerIndex } << 16) | (uint32{ m_reserved } << 24));
		}

		/// Went down in this frame (and was not cleared).
		[[nodiscard]] bool down() const;

		/// Held in this frame (and was not cleared).
		[[nodiscard]] bool pressed() const;

		/// Released in this frame.
		[[nodiscard]] bool up() const;

		/// Hides down() and pressed() for the rest of the frame.
		void clearInput() const;

		/// How long the button has been held, as of the last update; in the release frame, the whole press.
		[[nodiscard]] Duration pressedDuration() const;

		/// "A", "MouseL", "Gamepad-Button7", "XInput-A"; empty for an undefined device.
		[[nodiscard]] String name() const;

		[[nodiscard]] friend constexpr bool operator==(const Input& a, const Input& b) noexcept
		{
			return a.asUint32() == b.asUint32();
		}

		[[nodiscard]] friend constexpr std::strong_ordering operator<=>(const Input& a, const Input& b) noexcept
		{
			return a.asUint32() <=> b.asUint32();
		}

	private:
		InputDeviceType m_deviceType = InputDeviceType::Undefined;

		uint8 m_code = 0;

		uint8 m_playerIndex = 0;

		uint8 m_reserved = 0;
	};

	static_assert(sizeof(Input) == 4);

	namespace detail
	{
		/// The name of a mouse code: "MouseL" ... "MouseX5", "Mouse8" above.
		[[nodiscard]] String MouseInputName(uint8 code);

		/// "Gamepad-POV_Up" ... for 0x80-0x83, else "Gamepad-Button" and the code in decimal.
		[[nodiscard]] String GamepadInputName(uint8 code);

		/// "XInput-" and the button's name; "XInput-Unknown" for codes without one.
		[[nodiscard]] String XInputInputName(uint8 code);
	}
}
