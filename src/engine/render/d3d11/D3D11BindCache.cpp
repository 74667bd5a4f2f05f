// The calls behind the bind cache: each setter compares with what it recorded and calls the context only on a change.
// A slot whose content is unknown (after `forget`, or a render texture's view after a change of target) holds an
// address that no object has, because null is a real value here: nothing bound.
#include "engine/render/d3d11/D3D11BindCache.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	namespace
	{
		/// What a forgotten slot holds: no object has this address.
		const char UnknownTag = 0;

		const void* const Unknown = &UnknownTag;
	}

	void D3D11BindCache::forget() noexcept
	{
		for (Slot& slot : m_views)
		{
			slot = Slot{ Unknown, false };
		}
		m_viewsInUse = 0xFFFFu;
		m_constantBuffers.fill(Unknown);
		m_vertexShader = Unknown;
		m_pixelShader = Unknown;
		m_inputLayout = Unknown;
		m_vertexBuffer = Unknown;
		m_indexBuffer = Unknown;
		m_topology = -1;
		m_viewportKnown = false;
		m_renderTarget = Unknown;
		m_depthTarget = Unknown;
	}

	void D3D11BindCache::bindShaderResource(
		const bool vertexStage, const uint32 slot, ID3D11ShaderResourceView* view, const bool renderTarget)
	{
		if (!m_context)
		{
			return;
		}
		if (vertexStage)
		{
			m_context->VSSetShaderResources(slot, 1, &view);
		}
		else
		{
			m_context->PSSetShaderResources(slot, 1, &view);
		}
		if (slot < SlotCount)
		{
			const uint32 i = ((vertexStage ? 0 : SlotCount) + slot);
			m_views[i] = Slot{ view, (renderTarget && view) };
			m_viewsInUse = (view ? (m_viewsInUse | (1u << i)) : (m_viewsInUse & ~(1u << i)));
		}
	}

	void D3D11BindCache::unbindShaderResources(const bool vertexStage, const uint32 count)
	{
		// Slots past the remembered ones are never bound: the layer serves eight.
		Slot* const first = &m_views[vertexStage ? 0 : SlotCount];
		const uint32 known = ((count < SlotCount) ? count : SlotCount);
		bool bound = false;
		for (uint32 i = 0; i < known; ++i)
		{
			bound = (bound || (first[i].object != nullptr));
		}
		if (!bound || !m_context)
		{
			return;
		}
		static ID3D11ShaderResourceView* const None[16] = {};
		const UINT calls = ((count < 16) ? count : 16);
		if (vertexStage)
		{
			m_context->VSSetShaderResources(0, calls, None);
		}
		else
		{
			m_context->PSSetShaderResources(0, calls, None);
		}
		for (uint32 i = 0; i < known; ++i)
		{
			first[i] = Slot{};
		}
		m_viewsInUse &= ~(((1u << known) - 1) << (vertexStage ? 0 : SlotCount));
	}

	void D3D11BindCache::setConstantBuffer(const bool vertexStage, const uint32 slot, ID3D11Buffer* buffer)
	{
		const void** cached = ((slot < SlotCount) ? &m_constantBuffers[(vertexStage ? 0 : SlotCount) + slot] : nullptr);
		if ((cached && (*cached == buffer)) || !m_context)
		{
			return;
		}
		if (vertexStage)
		{
			m_context->VSSetConstantBuffers(slot, 1, &buffer);
		}
		else
		{
			m_context->PSSetConstantBuffers(slot, 1, &buffer);
		}
		if (cached)
		{
			*cached = buffer;
		}
	}

	void D3D11BindCache::setVertexShader(ID3D11VertexShader* shader)
	{
		if ((m_vertexShader != shader) && m_context)
		{
			m_context->VSSetShader(shader, nullptr, 0);
			m_vertexShader = shader;
		}
	}

	void D3D11BindCache::setPixelShader(ID3D11PixelShader* shader)
	{
		if ((m_pixelShader != shader) && m_context)
		{
			m_context->PSSetShader(shader, nullptr, 0);
			m_pixelShader = shader;
		}
	}

	void D3D11BindCache::setInputLayout(ID3D11InputLayout* layout)
	{
		if ((m_inputLayout != layout) && m_context)
		{
			m_context->IASetInputLayout(layout);
			m_inputLayout = layout;
		}
	}

	void D3D11BindCache::setVertexBuffer(ID3D11Buffer* buffer, const uint32 stride)
	{
		if (((m_vertexBuffer != buffer) || (m_vertexStride != stride)) && m_context)
		{
			const UINT strides[] = { stride };
			const UINT offsets[] = { 0 };
			m_context->IASetVertexBuffers(0, 1, &buffer, strides, offsets);
			m_vertexBuffer = buffer;
			m_vertexStride = stride;
		}
	}

	void D3D11BindCache::unbindVertexInput()
	{
		if (!m_context)
		{
			return;
		}
		// Always made: a draw without buffers says so to the layer whatever was bound.
		m_context->IASetInputLayout(nullptr);
		m_context->IASetVertexBuffers(0, 0, nullptr, nullptr, nullptr);
		m_inputLayout = nullptr;
		m_vertexBuffer = nullptr;
	}

	void D3D11BindCache::setIndexBuffer(ID3D11Buffer* buffer, const DXGI_FORMAT format)
	{
		if (((m_indexBuffer != buffer) || (m_indexFormat != format)) && m_context)
		{
			m_context->IASetIndexBuffer(buffer, format, 0);
			m_indexBuffer = buffer;
			m_indexFormat = format;
		}
	}

	void D3D11BindCache::setTopology(const D3D11_PRIMITIVE_TOPOLOGY topology)
	{
		if ((m_topology != int32(topology)) && m_context)
		{
			m_context->IASetPrimitiveTopology(topology);
			m_topology = int32(topology);
		}
	}

	void D3D11BindCache::setViewport(const D3D11_VIEWPORT& viewport)
	{
		const bool same = (m_viewportKnown && (m_viewport.TopLeftX == viewport.TopLeftX) &&
			(m_viewport.TopLeftY == viewport.TopLeftY) && (m_viewport.Width == viewport.Width) &&
			(m_viewport.Height == viewport.Height) && (m_viewport.MinDepth == viewport.MinDepth) &&
			(m_viewport.MaxDepth == viewport.MaxDepth));
		if (!same && m_context)
		{
			m_context->RSSetViewports(1, &viewport);
			m_viewport = viewport;
			m_viewportKnown = true;
		}
	}

	void D3D11BindCache::setRenderTarget(ID3D11RenderTargetView* view, ID3D11DepthStencilView* depth)
	{
		if (((m_renderTarget == view) && (m_depthTarget == depth)) || !m_context)
		{
			return;
		}
		if (view || depth)
		{
			ID3D11RenderTargetView* views[] = { view };
			m_context->OMSetRenderTargets(1, views, depth);
		}
		else
		{
			m_context->OMSetRenderTargets(0, nullptr, nullptr);
		}
		m_renderTarget = view;
		m_depthTarget = depth;
		// A texture that becomes a target leaves the input slots: which ones held it is not known here.
		for (Slot& slot : m_views)
		{
			if (slot.renderTarget)
			{
				// Still counted in use: an unknown slot is bound again.
				slot = Slot{ Unknown, false };
			}
		}
	}
}
