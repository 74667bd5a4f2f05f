/*
 * Carries out the viewport, target, constant-buffer and texture commands common to the 2D and 3D
 * executors. Each function resolves what a command names, such as a texture ID or a buffer
 * interface, to a Direct3D object, then hands it to the bind cache or the back buffer. Names that
 * do not resolve fall back or are skipped, so a bad command does not stop the frame.
 */
#include "engine/render/d3d11/D3D11CommandBindings.hpp"
#include "engine/core/log/EngineLog.hpp"
#include "engine/render/d3d11/ConstantBufferDetail_D3D11.hpp"
#include "engine/render/d3d11/D3D11BackBuffer.hpp"
#include "engine/render/d3d11/D3D11BindCache.hpp"
#include "engine/render/texture/RenderTexture.hpp"

using namespace vlk::d3d11layer;

namespace vlk::detail
{
	void SetViewport(D3D11BindCache& bindings, const Rect& rect)
	{
		bindings.setViewport(D3D11_VIEWPORT{ float(rect.x), float(rect.y), float(rect.w), float(rect.h), 0.0f, 1.0f });
	}

	void BindRenderTarget(D3D11BackBuffer& backBuffer, const CTexture_D3D11& textures, const Optional<RenderTexture>& rt)
	{
		// Null both for no render texture and for one without a target view; the check on rt
		// further down tells them apart for the log.
		ID3D11RenderTargetView* view = (rt ? textures.getRenderTargetView(rt->id()) : nullptr);
		if (view)
		{
			backBuffer.bindRenderTarget(view, textures.getDepthStencilView(rt->id()));
			return;
		}
		if (rt)
		{
			WriteEngineLog(
				LogSeverity::Fail, U"A render target the texture pool does not hold: the scene buffer is drawn to instead");
		}
		backBuffer.bindSceneBuffer();
	}

	void BindConstantBuffer(D3D11BindCache& bindings, const uint32 stage, const uint32 slot,
		IConstantBufferDetail* buffer, const Float4* data, const uint32 count)
	{
		// The cast also gives null for a null buffer, so one test covers both cases.
		auto* own = dynamic_cast<ConstantBufferDetail_D3D11*>(buffer);
		if (!own || !data || (count == 0))
		{
			return;
		}
		// The upload happens for any stage, even one that binds nothing.
		own->update(data, (std::size_t{ count } * sizeof(Float4)));
		if (stage <= 1)
		{
			bindings.setConstantBuffer((stage == 0), slot, *own->getBufferPtr());
		}
	}

	StageTexture FindStageTexture(const CTexture_D3D11& textures, const int64 id)
	{
		if (id == -1)
		{
			// Its null view makes BindStageTexture clear the slot.
			return StageTexture{};
		}
		const D3D11Texture* texture = textures.findHeld(TextureID(id));
		if (!texture)
		{
			// A released or never made ID: the null texture stands in, as for ID 0.
			WriteEngineLog(LogSeverity::Fail, U"A texture the texture pool does not hold: the null texture is bound instead");
			texture = textures.find(0);
		}
		if (!texture)
		{
			return StageTexture{};
		}
		// Having a render-target view marks the texture as a possible target, which lets the cache
		// forget this slot when the target changes.
		return StageTexture{ *texture->shaderResourceView(), id, (texture->renderTargetView() != nullptr) };
	}

	void BindStageTexture(D3D11BindCache& bindings, const CTexture_D3D11& textures, const bool vertexStage,
		const uint32 slot, const int64 id)
	{
		const StageTexture texture = FindStageTexture(textures, id);
		bindings.setShaderResource(vertexStage, slot, texture.view, texture.renderTarget);
	}
}
