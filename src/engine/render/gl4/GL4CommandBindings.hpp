// velkor: internal
#pragma once
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/SlotCommandTypes.hpp"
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
	using GL4SlotCommandTypes = SlotCommandTypes;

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

	/// Executes a sampler or texture command of either recorder; false for a type outside those slots.
	template <class Commands>
	bool ExecuteSlotCommand(const Commands& commands, const uint32 type, const uint32 index,
		const SlotCommandTypes& types, GL4SamplerState& samplers, CTexture_GL4& textures)
	{
		const std::optional<SlotCommand> command = DecodeSlotCommand(type, types);
		if (!command)
		{
			return false;
		}
		const uint32 slot = command->slot;
		if (command->texture)
		{
			BindStageTexture(textures, command->vertexStage, slot,
				(command->vertexStage ? commands.getVSTexture(slot, index) : commands.getPSTexture(slot, index)));
		}
		else if (command->vertexStage)
		{
			samplers.applyVertexStage(slot, commands.getVSSamplerState(slot, index));
		}
		else
		{
			samplers.applyPixelStage(slot, commands.getPSSamplerState(slot, index));
		}
		return true;
	}
}
