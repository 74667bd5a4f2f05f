// velkor: internal
#pragma once
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/d3d11/CTexture_D3D11.hpp"
#include "engine/render/d3d11/D3D11SamplerState.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

// What the 2D and the 3D executors do alike for their viewport, render-target, constant-buffer, sampler and texture
// commands.
namespace vlk
{
	class D3D11BackBuffer;
	class IConstantBufferDetail;
	class RenderTexture;
	struct Float4;
}

namespace vlk::detail
{
	/// Where a recorder's sampler and texture commands lie among its command types: vertex-stage samplers from
	/// `vsSampler0`, pixel-stage ones from `psSampler0` up to `samplersEnd`, vertex-stage textures from `vsTexture0`,
	/// pixel-stage ones from `psTexture0` up to `texturesEnd`.
	struct D3D11SlotCommandTypes
	{
		uint32 vsSampler0 = 0;

		uint32 psSampler0 = 0;

		uint32 samplersEnd = 0;

		uint32 vsTexture0 = 0;

		uint32 psTexture0 = 0;

		uint32 texturesEnd = 0;
	};

	/// One viewport of the rectangle, depth 0 to 1.
	void SetViewport(d3d11layer::ID3D11DeviceContext& context, const Rect& rect);

	/// The render texture's views, or the scene buffer for none and for a texture the pool does not hold (with one
	/// fail line).
	void BindRenderTarget(
		D3D11BackBuffer& backBuffer, const CTexture_D3D11& textures, const Optional<RenderTexture>& rt);

	/// Uploads `count` vectors into a user constant buffer (never past its own size) and binds it to the stage's
	/// slot (0 vertex, 1 pixel, any other stage nowhere); a count of 0 or a buffer of another back end does nothing.
	void BindConstantBuffer(d3d11layer::ID3D11DeviceContext& context, uint32 stage, uint32 slot,
		IConstantBufferDetail* buffer, const Float4* data, uint32 count);

	/// Binds the shader-resource view of a texture ID to its stage's slot; -1 binds a null view, and an ID the pool
	/// does not hold the null texture's (with one fail line).
	void BindStageTexture(d3d11layer::ID3D11DeviceContext& context, const CTexture_D3D11& textures, bool vertexStage,
		uint32 slot, int64 id);

	/// Executes a sampler or texture command of either recorder; false for a type outside those slots. One unsigned
	/// compare per range: a type below a range's start wraps past its end.
	template <class Commands>
	bool ExecuteSlotCommand(const Commands& commands, const uint32 type, const uint32 index,
		const D3D11SlotCommandTypes& types, d3d11layer::ID3D11DeviceContext& context, D3D11SamplerState& samplers,
		const CTexture_D3D11& textures)
	{
		if (const uint32 sampler = (type - types.vsSampler0); sampler < (types.samplersEnd - types.vsSampler0))
		{
			const uint32 vertexCount = (types.psSampler0 - types.vsSampler0);
			if (sampler < vertexCount)
			{
				samplers.setVS(sampler, commands.getVSSamplerState(sampler, index));
			}
			else
			{
				const uint32 slot = (sampler - vertexCount);
				samplers.setPS(slot, commands.getPSSamplerState(slot, index));
			}
			return true;
		}
		if (const uint32 texture = (type - types.vsTexture0); texture < (types.texturesEnd - types.vsTexture0))
		{
			const uint32 vertexCount = (types.psTexture0 - types.vsTexture0);
			const bool vertexStage = (texture < vertexCount);
			const uint32 slot = (vertexStage ? texture : (texture - vertexCount));
			BindStageTexture(context, textures, vertexStage, slot,
				(vertexStage ? commands.getVSTexture(slot, index) : commands.getPSTexture(slot, index)));
			return true;
		}
		return false;
	}
}
