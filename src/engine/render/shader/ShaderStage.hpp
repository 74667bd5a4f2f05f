#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// The stage of a sampler, texture or constant-buffer slot. Any nonzero byte is treated as Pixel.
	/// Each stage has 8 sampler slots and 8 texture slots.
	enum class ShaderStage : uint8
	{
		Vertex = 0,
		Pixel = 1,
	};

	inline constexpr uint32 SamplerSlotCount = 8;

	inline constexpr uint32 TextureSlotCount = 8;
}
