#include "engine/input/Gamepad.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/input/IVelkorGamepad.hpp"

namespace vlk
{
	Gamepad_impl::Gamepad_impl(const std::size_t index)
		: playerIndex{ index },
		  povUp{ InputDeviceType::Gamepad, 0x80, static_cast<uint8>(index) },
		  povDown{ InputDeviceType::Gamepad, 0x82, static_cast<uint8>(index) },
		  povLeft{ InputDeviceType::Gamepad, 0x83, static_cast<uint8>(index) },
		  povRight{ InputDeviceType::Gamepad, 0x81, static_cast<uint8>(index) }
	{}

	bool Gamepad_impl::isConnected() const
	{
		const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
		return engine && engine->get<IVelkorGamepad>()->isConnected(playerIndex);
	}

	namespace Gamepad
	{
		const Gamepad_impl& GetState(const std::size_t playerIndex)
		{
			static const Gamepad_impl NoEngine{ 16 };
			const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire);
			return engine ? engine->get<IVelkorGamepad>()->getImpl(playerIndex) : NoEngine;
		}
	}
}
