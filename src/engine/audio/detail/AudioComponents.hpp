#pragma once
#include "engine/core/component/EngineComponents.hpp"

namespace vlk::detail
{
	/// The running engine's component, or null before start-up and after teardown (decoding then gives the empty
	/// result instead of a crash).
	template <class Interface>
	[[nodiscard]] Interface* AudioComponent() noexcept
	{
		return detail::EngineComponent<Interface>();
	}
}
