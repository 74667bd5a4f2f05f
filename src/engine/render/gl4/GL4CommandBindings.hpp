// velkor: internal
#pragma once
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/gl4/CTexture_GL4.hpp"
#include "engine/render/gl4/GL4SamplerState.hpp"
#include "engine/render/gl4/GL4TextureUnits.hpp"

// What the 2D and the 3D executors do alike for their scissor, viewport, render-target, constant-buffer, sampler and
// texture commands.
namespace vlk
{
	class GL4BackBuffer;
	class IConstantBufferDetail;
	class RenderTexture;
	struct Float4;
}

namespace vlk::detail
{
	/// Where a recorder's sampler and texture commands lie among its command types: vertex-stage samplers from
	/// `vsSampler0`, pixel-stage ones from `psSampler0` up to `samplersEnd`, vertex-stage textures from `vsTexture0`,
	/// pixel-stage ones from `psTexture0` up to `texturesEnd`.
	struct GL4SlotCommandTypes
	{
		uint32 vsSampler0 = 0;

		uint32 psSampler0 = 0;

		uint32 samplersEnd = 0;

		uint32 vsTexture0 = 0;

		uint32 psTexture0 = 0;

		uint32 texturesEnd = 0;
	};

	/// Sets the scissor rectangle.
	void ApplyScissor(const Rect& rect);

	/// Sets the viewport, the whole scene for none, and returns it.
	Rect ApplyViewport(const Optional<Rect>& viewport, const Point& sceneSize);

	/// Binds the scene for none, else the render texture's framebuffer, with the sRGB encoding its format asks for.
	void BindRenderTarget(GL4BackBuffer& backBuffer, const CTexture_GL4& textures, const Optional<RenderTexture>& rt);

	/// Binds a user constant buffer to its binding point (the pixel stage's from 12) and uploads `count` vectors;
	/// nothing without a buffer or data.
	void BindConstantBuffer(
		bool pixelStage, uint32 slot, IConstantBufferDetail* buffer, const Float4* data, uint32 count);

	/// Binds the texture of an ID (-1 for none) to its stage's unit (the vertex stage's from 8), unless it is bound
	/// there already; a dynamic one is remembered for the fence after the flush.
	inline void BindStageTexture(CTexture_GL4& textures, const bool vertexStage, const uint32 slot, const int64 id)
	{
		TextureUnits().bind(((vertexStage ? 8 : 0) + slot), ((id == -1) ? 0 : textures.bindForDraw(uint64(id))));
	}

	/// Executes a sampler or texture command of either recorder; false for a type outside those slots. One unsigned
	/// compare per range: a type below a range's start wraps past its end.
	template <class Commands>
	bool ExecuteSlotCommand(const Commands& commands, const uint32 type, const uint32 index,
		const GL4SlotCommandTypes& types, GL4SamplerState& samplers, CTexture_GL4& textures)
	{
		if (const uint32 sampler = (type - types.vsSampler0); sampler < (types.samplersEnd - types.vsSampler0))
		{
			const uint32 vertexCount = (types.psSampler0 - types.vsSampler0);
			if (sampler < vertexCount)
			{
				samplers.applyVertexStage(sampler, commands.getVSSamplerState(sampler, index));
			}
			else
			{
				const uint32 slot = (sampler - vertexCount);
				samplers.applyPixelStage(slot, commands.getPSSamplerState(slot, index));
			}
			return true;
		}
		if (const uint32 texture = (type - types.vsTexture0); texture < (types.texturesEnd - types.vsTexture0))
		{
			const uint32 vertexCount = (types.psTexture0 - types.vsTexture0);
			const bool vertexStage = (texture < vertexCount);
			const uint32 slot = (vertexStage ? texture : (texture - vertexCount));
			BindStageTexture(textures, vertexStage, slot,
				(vertexStage ? commands.getVSTexture(slot, index) : commands.getPSTexture(slot, index)));
			return true;
		}
		return false;
	}
}
