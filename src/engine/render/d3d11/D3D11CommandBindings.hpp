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
	class D3D11BindCache;
	class IConstantBufferDetail;
	class RenderTexture;
	struct Float4;
}

namespace vlk::detail
{
	using D3D11SlotCommandTypes = SlotCommandTypes;

	/// One viewport of the rectangle, depth 0 to 1.
	void SetViewport(D3D11BindCache& bindings, const Rect& rect);

	/// The render texture's views, or the scene buffer for none and for a texture the pool does not hold (with one
	/// fail line).
	void BindRenderTarget(
		D3D11BackBuffer& backBuffer, const CTexture_D3D11& textures, const Optional<RenderTexture>& rt);

	/// Uploads `count` vectors into a user constant buffer (never past its own size) and binds it to the stage's
	/// slot (0 vertex, 1 pixel, any other stage nowhere); a count of 0 or a buffer of another back end does nothing.
	void BindConstantBuffer(D3D11BindCache& bindings, uint32 stage, uint32 slot, IConstantBufferDetail* buffer,
		const Float4* data, uint32 count);

	/// The shader-resource view a texture command names.
	struct StageTexture
	{
		d3d11layer::ID3D11ShaderResourceView* view = nullptr;

		/// The ID the view belongs to; -1 for none.
		int64 id = -1;

		/// A render texture's view, which a change of target unbinds.
		bool renderTarget = false;
	};

	/// The view of a texture ID: -1 names none, and an ID the pool does not hold the null texture's (with one fail
	/// line).
	[[nodiscard]] StageTexture FindStageTexture(const CTexture_D3D11& textures, int64 id);

	/// Binds the shader-resource view of a texture ID to its stage's slot (as `FindStageTexture` finds it).
	void BindStageTexture(
		D3D11BindCache& bindings, const CTexture_D3D11& textures, bool vertexStage, uint32 slot, int64 id);

	/// Executes a sampler or texture command of either recorder, handing a texture to `bindTexture(vertexStage,
	/// slot, id)`; false for a type outside those slots. Most of a flush's commands are these: each range is one
	/// unsigned compare (a type below its start wraps past its end), with no decoded record in between.
	template <class Commands, class BindTexture>
	bool ExecuteSlotCommand(const Commands& commands, const uint32 type, const uint32 index,
		const SlotCommandTypes& types, D3D11SamplerState& samplers, BindTexture&& bindTexture)
	{
		if (const uint32 sampler = (type - types.vsSampler0); sampler < (types.samplersEnd - types.vsSampler0))
		{
			if (const uint32 vertexCount = (types.psSampler0 - types.vsSampler0); sampler < vertexCount)
			{
				samplers.setVS(sampler, commands.getVSSamplerState(sampler, index));
			}
			else
			{
				samplers.setPS((sampler - vertexCount), commands.getPSSamplerState((sampler - vertexCount), index));
			}
			return true;
		}
		if (const uint32 texture = (type - types.vsTexture0); texture < (types.texturesEnd - types.vsTexture0))
		{
			if (const uint32 vertexCount = (types.psTexture0 - types.vsTexture0); texture < vertexCount)
			{
				bindTexture(true, texture, commands.getVSTexture(texture, index));
			}
			else
			{
				bindTexture(false, (texture - vertexCount), commands.getPSTexture((texture - vertexCount), index));
			}
			return true;
		}
		return false;
	}
}
