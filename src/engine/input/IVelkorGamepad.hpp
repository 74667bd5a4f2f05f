// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/GamepadInfo.hpp"

namespace vlk
{
	/// Gamepad component (engine slot 30): up to 16 joysticks, opened on the first query. Codes below a slot's
	/// button count address its buttons, 0x80-0x83 its POV directions up, right, down, left. A player index of 16 or
	/// more, or any other code, reads as not connected, released and zero.
	class IVelkorGamepad : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Gamepad;

		/// Nothing: the devices open on the first query.
		virtual void init() = 0;

		virtual void update() = 0;

		/// The connected slots' information, in slot order.
		[[nodiscard]] virtual Array<GamepadInfo> enumerate() = 0;

		[[nodiscard]] virtual bool isConnected(std::size_t playerIndex) = 0;

		[[nodiscard]] virtual const GamepadInfo& getInfo(std::size_t playerIndex) = 0;

		[[nodiscard]] virtual bool down(std::size_t playerIndex, uint8 code) = 0;

		[[nodiscard]] virtual bool pressed(std::size_t playerIndex, uint8 code) = 0;

		[[nodiscard]] virtual bool up(std::size_t playerIndex, uint8 code) = 0;

		virtual void clearInput(std::size_t playerIndex, uint8 code) = 0;

		[[nodiscard]] virtual bool cleared(std::size_t playerIndex, uint8 code) = 0;

		[[nodiscard]] virtual Duration pressedDuration(std::size_t playerIndex, uint8 code) = 0;

		/// Degrees clockwise from up (0, 45, ... 315); empty when the POV is centred or missing.
		[[nodiscard]] virtual Optional<int32> getPOV(std::size_t playerIndex) = 0;

		[[nodiscard]] virtual const Gamepad_impl& getImpl(std::size_t playerIndex) = 0;

		// Main thread (the event translator and the per-pass step).

		/// A joystick arrived: opens new devices into free slots, once the component is in use.
		virtual void onDeviceArrival() = 0;

		/// A joystick left: releases the devices that are gone.
		virtual void onDeviceRemoval() = 0;

		/// After each event pass: reads every open device.
		virtual void publishMainThreadState() = 0;
	};
}
