/*
 * Turns packed rasterizer values into Direct3D 11 state objects and binds them on the device
 * context. `set` looks a value up in the cache and, when it is absent, has `MakeDesc` unpack it
 * and the device make an object. The remembered last value and last scissor rectangle filter out
 * repeats, which holds as long as these states are not set on the context by another route.
 */
#include "engine/render/d3d11/D3D11RasterizerState.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	D3D11RasterizerState::D3D11RasterizerState(const D3D11Device& device)
		: m_device{ device.getDevice() },
		  m_context{ device.getContext() }
	{}

	D3D11RasterizerState::~D3D11RasterizerState() = default;

	D3D11_RASTERIZER_DESC D3D11RasterizerState::MakeDesc(const RasterizerState& state) noexcept
	{
		// Byte 0 holds four 2-bit fields, from the low end: fill, cull, scissor, antialiased
		// lines. The value 95 (binary 01 01 11 11) gives fill 3, cull 3, scissor on, and
		// antialiased lines instead of multisampling.
		const uint8 byte0 = state.byte0();
		D3D11_RASTERIZER_DESC desc;
		desc.FillMode = static_cast<D3D11_FILL_MODE>(byte0 & 3u);
		desc.CullMode = static_cast<D3D11_CULL_MODE>((byte0 >> 2) & 3u);
		desc.FrontCounterClockwise = FALSE;
		desc.DepthBias = state.depthBias();
		desc.DepthBiasClamp = 0.0f;
		desc.SlopeScaledDepthBias = 0.0f;
		desc.DepthClipEnable = TRUE;
		desc.ScissorEnable = (((byte0 >> 4) & 3u) != 0) ? TRUE : FALSE;
		desc.MultisampleEnable = (byte0 < 64) ? TRUE : FALSE;
		desc.AntialiasedLineEnable = (byte0 >= 64) ? TRUE : FALSE;
		return desc;
	}

	void D3D11RasterizerState::set(const RasterizerState& state)
	{
		if (state == m_last)
		{
			return;
		}
		auto found = m_states.find(state.asValue());
		if (found == m_states.end())
		{
			const D3D11_RASTERIZER_DESC desc = MakeDesc(state);
			ComPtr<ID3D11RasterizerState> made;
			if (FAILED(m_device->CreateRasterizerState(&desc, made.GetAddressOf())))
			{
				// `m_last` stays as it was, so the next call with this value tries again.
				return;
			}
			if (m_states.size() >= MaxCachedStates)
			{
				// Objects still bound keep working: the context holds its own reference.
				m_states.clear();
			}
			found = m_states.emplace(state.asValue(), std::move(made)).first;
		}
		m_context->RSSetState(found->second.Get());
		m_last = state;
	}

	void D3D11RasterizerState::setScissorRect(const Rect& rect)
	{
		if (m_lastScissor && (*m_lastScissor == rect))
		{
			return;
		}
		m_lastScissor = rect;
		const D3D11_RECT scissor{ rect.x, rect.y, (rect.x + rect.w), (rect.y + rect.h) };
		m_context->RSSetScissorRects(1, &scissor);
	}
}
