/*
 * Builds a gamepad slot's view with its POV inputs and answers connection and state queries
 * through the engine's gamepad component, or as not connected without an engine.
 */
#include "engine/input/Gamepad.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/input/IVelkorGamepad.hpp"

namespace vlk
{
	// The POV codes run clockwise from up, so right is 0x81 and down 0x82, unlike the member
	// order.
	Gamepad_impl::Gamepad_impl(const std::size_t index)
		: playerIndex{ index },
		  povUp{ InputDeviceType::Gamepad, 0x80, static_cast<uint8>(index) },
		  povDown{ InputDeviceType::Gamepad, 0x82, static_cast<uint8>(index) },
		  povLeft{ InputDeviceType::Gamepad, 0x83, static_cast<uint8>(index) },
		  povRight{ InputDeviceType::Gamepad, 0x81, static_cast<uint8>(index) }
	{}

	bool Gamepad_impl::isConnected() const
	{
		const bool hasEngine = detail::EngineAvailable();
		return hasEngine && detail::EngineComponent<IVelkorGamepad>()->isConnected(playerIndex);
	}

	namespace Gamepad
	{
		const Gamepad_impl& GetState(const std::size_t playerIndex)
		{
			// Index 16 is one past the last slot.
			static const Gamepad_impl NoEngine{ 16 };
			const bool hasEngine = detail::EngineAvailable();
			return hasEngine ? detail::EngineComponent<IVelkorGamepad>()->getImpl(playerIndex) : NoEngine;
		}
	}
}
