// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"
#include "engine/core/engine/SceneClock.hpp"

namespace vlk
{
	/// Scene timing component (engine slot 36).
	class IVelkorScene : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Scene;

		/// Counts the frame and steps the clock; once per frame.
		virtual void update() = 0;

		[[nodiscard]] virtual detail::FrameCounter& getFrameCounter() = 0;

		[[nodiscard]] virtual detail::SceneClock& getClock() = 0;
	};
}
