#pragma once
#include "engine/core/engine/VelkorEngine.hpp"

namespace vlk::detail
{
	/// The running engine's component, or null before start-up and after teardown (decoding then gives the empty
	/// result instead of a crash).
	template <class Interface>
	[[nodiscard]] Interface* AudioComponent() noexcept
	{
		VelkorEngine* engine = g_engine.load(std::memory_order_acquire);
		return (engine ? engine->get<Interface>() : nullptr);
	}
}
