// velkor: internal
#pragma once
#include "engine/core/engine/IVelkorScene.hpp"

namespace vlk
{
	// Lends out its frame counter and clock by mutable reference, so a caller's change acts on the
	// live state that the next update continues from.
	class CScene : public IVelkorScene
	{
	public:
		CScene() noexcept;

		void update() override;

		[[nodiscard]] detail::FrameCounter& getFrameCounter() override;

		[[nodiscard]] detail::SceneClock& getClock() override;

		/// Replaces the clock (Time::GetNanosec by default).
		void setClockFunction(detail::NanosecClockFunction clock) noexcept;

	private:
		detail::FrameCounter m_frameCounter;

		detail::SceneClock m_clock;

		// Not null: the constructor sets it and setClockFunction replaces null with the default,
		// so update calls it unchecked.
		detail::NanosecClockFunction m_clockFunction;
	};
}
