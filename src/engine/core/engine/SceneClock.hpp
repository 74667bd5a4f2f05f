// velkor: internal
#pragma once
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// Nanosecond clock read by the scene clock and the profiler; tests replace it to step time.
	using NanosecClockFunction = uint64 (*)();

	/// Frames counted since the start.
	struct FrameCounter
	{
		uint64 totalFrames = 0;

		int32 frameCount = 0;

		void update() noexcept
		{
			++totalFrames;
			++frameCount;
		}
	};

	/// The frame clock behind Scene::DeltaTime and Scene::Time.
	struct SceneClock
	{
		/// Sum of the capped deltas, in seconds.
		double time = 0.0;

		/// The last frame's capped delta, in seconds.
		double deltaTime = 0.0;

		double maxDeltaTime = 0.1;

		/// Clock reading at the last update; 0 means none yet.
		uint64 lastTimestamp = 0;

		/// Steps the clock to `now` (nanoseconds): the first step gives 0, later ones the elapsed time capped at
		/// the maximum.
		void update(uint64 now) noexcept;
	};
}
