// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// The two channel gains of a run of frames, stepped once per frame unless `steady`.
	struct MixRunGains
	{
		double left = 0.0;
		double right = 0.0;
		double dLeft = 0.0;
		double dRight = 0.0;
		bool steady = false;
	};

	/// True when the processor and the system run AVX2 code.
	[[nodiscard]] bool HasMixAVX2() noexcept;

	/// The mixer's interior loop eight frames at a time: from `position` (32.32 source frames, indices counted from
	/// `base`) at a constant step, each frame's two neighbouring source frames interpolated and added at the gains,
	/// with the operations of one frame at a time in the same order, so the output is bit for bit the same. Stops
	/// before the last `frames % 8` frames and before any eight whose loads would pass `readable` frames from `base`;
	/// returns the frames it mixed, with `position` and `gains` advanced past them. Only when `HasMixAVX2()`.
	std::size_t MixInteriorAVX2(const float* sourceLeft, const float* sourceRight, uint64 base, std::size_t readable,
		uint64& position, uint64 step, std::size_t frames, MixRunGains& gains, float* left, float* right) noexcept;
}
