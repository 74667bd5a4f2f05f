#pragma once
#include <cstddef>
#include "engine/core/component/IVelkorComponent.hpp"

// Slot access for the areas below the engine object; VelkorEngine.cpp defines these, so that a change to the
// engine object rebuilds only the roof.
namespace vlk::detail
{
	/// True while the engine object exists: from the moment its last slot is filled until its last slot is deleted.
	[[nodiscard]] bool EngineAvailable() noexcept;

	/// The component in a slot of the running engine; null without an engine and for a slot already deleted.
	[[nodiscard]] IVelkorComponent* EngineComponent(std::size_t slot) noexcept;

	/// The running engine's component of an interface; null as above.
	template <class Interface>
	[[nodiscard]] Interface* EngineComponent() noexcept
	{
		return static_cast<Interface*>(EngineComponent(Interface::EngineSlot));
	}
}

/// The component of interface IVelkor<X> of the running engine, e.g. VELKOR_ENGINE(Renderer).
/// Include the interface's header where the macro is used.
#define VELKOR_ENGINE(X) (::vlk::detail::EngineComponent<::vlk::IVelkor##X>())
