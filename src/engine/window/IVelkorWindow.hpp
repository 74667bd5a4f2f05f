#pragma once
#include <cstddef>
#include "engine/core/IVelkorComponent.hpp"
#include "engine/window/WindowState.hpp"

namespace vlk
{
	/// Window component (engine slot 39): the operations the engine core calls.
	class IVelkorWindow : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = 39;

		/// Creates the window (on the main thread once the process entry runs two threads).
		virtual void init() = 0;

		/// Applies a pending full-screen toggle; once per frame.
		virtual void update() = 0;

		[[nodiscard]] virtual const WindowState& getState() const = 0;

		/// Shows and activates the window; called by the first System::Update.
		virtual void show() = 0;
	};
}
