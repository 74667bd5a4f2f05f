#pragma once
#include "engine/core/Duration.hpp"
#include "engine/core/Stopwatch.hpp"

namespace vlk
{
	class IClockSource;

	/// The per-frame state of one button, kept by its device component and updated once per frame.
	struct InputState
	{
		/// How long the button has been held, as of the last update.
		Duration pressedDuration{ 0.0 };

		/// Runs while the button is held.
		Stopwatch stopwatch;

		/// Released in this frame.
		bool up = false;

		/// Held in this frame.
		bool pressed = false;

		/// Went down in this frame.
		bool down = false;

		/// Cleared by the application for the rest of the frame.
		bool cleared = false;

		InputState() = default;

		/// A state whose stopwatch reads the given clock instead of the engine's.
		explicit InputState(IClockSource* clock)
			: stopwatch{ false, clock }
		{}

		/// Takes this frame's pressed value.
		void update(bool now);

		/// Hides down and pressed until the next update.
		void clear() noexcept { cleared = true; }

		/// Back to a fresh state (released, duration 0), keeping the clock.
		void reset() noexcept;

		[[nodiscard]] bool queryDown() const noexcept { return down && !cleared; }

		[[nodiscard]] bool queryPressed() const noexcept { return pressed && !cleared; }

		[[nodiscard]] bool queryUp() const noexcept { return up; }
	};
}
