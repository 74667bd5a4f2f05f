// velkor: internal
#pragma once
// Where a recorder's sampler and texture commands lie among its command types, and which stage and slot a command
// of those types names: the same for every back end's executors.
#include <optional>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// Vertex-stage samplers from `vsSampler0`, pixel-stage ones from `psSampler0` up to `samplersEnd`, vertex-stage
	/// textures from `vsTexture0`, pixel-stage ones from `psTexture0` up to `texturesEnd`.
	struct SlotCommandTypes
	{
		uint32 vsSampler0 = 0;

		uint32 psSampler0 = 0;

		uint32 samplersEnd = 0;

		uint32 vsTexture0 = 0;

		uint32 psTexture0 = 0;

		uint32 texturesEnd = 0;
	};

	/// A sampler or texture command: its stage and slot.
	struct SlotCommand
	{
		bool texture = false;

		bool vertexStage = false;

		uint32 slot = 0;
	};

	/// The sampler or texture command of a type; none for a type outside those slots. One unsigned compare per
	/// range: a type below a range's start wraps past its end.
	[[nodiscard]] constexpr std::optional<SlotCommand> DecodeSlotCommand(
		const uint32 type, const SlotCommandTypes& types) noexcept
	{
		if (const uint32 sampler = (type - types.vsSampler0); sampler < (types.samplersEnd - types.vsSampler0))
		{
			const uint32 vertexCount = (types.psSampler0 - types.vsSampler0);
			const bool vertexStage = (sampler < vertexCount);
			return SlotCommand{ false, vertexStage, (vertexStage ? sampler : (sampler - vertexCount)) };
		}
		if (const uint32 texture = (type - types.vsTexture0); texture < (types.texturesEnd - types.vsTexture0))
		{
			const uint32 vertexCount = (types.psTexture0 - types.vsTexture0);
			const bool vertexStage = (texture < vertexCount);
			return SlotCommand{ true, vertexStage, (vertexStage ? texture : (texture - vertexCount)) };
		}
		return std::nullopt;
	}
}
