// velkor: internal
#pragma once
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/SlotCommandTypes.hpp"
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
	using D3D11SlotCommandTypes = SlotCommandTypes;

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

	/// Executes a sampler or texture command of either recorder; false for a type outside those slots.
	template <class Commands>
	bool ExecuteSlotCommand(const Commands& commands, const uint32 type, const uint32 index,
		const SlotCommandTypes& types, d3d11layer::ID3D11DeviceContext& context, D3D11SamplerState& samplers, const CTexture_D3D11& textures)
	{
		const std::optional<SlotCommand> command = DecodeSlotCommand(type, types);
		if (!command)
		{
			return false;
		}
		const uint32 slot = command->slot;
		if (command->texture)
		{
			BindStageTexture(context, textures, command->vertexStage, slot,
				(command->vertexStage ? commands.getVSTexture(slot, index) : commands.getPSTexture(slot, index)));
		}
		else if (command->vertexStage)
		{
			samplers.setVS(slot, commands.getVSSamplerState(slot, index));
		}
		else
		{
			samplers.setPS(slot, commands.getPSSamplerState(slot, index));
		}
		return true;
	}
}
