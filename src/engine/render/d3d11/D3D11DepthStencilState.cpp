/*
 * Makes depth-stencil state objects from packed values and sets them on the context, skipping a
 * value equal to the last one set. New objects go into a map that is emptied when full.
 */
#include "engine/render/d3d11/D3D11DepthStencilState.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	D3D11DepthStencilState::D3D11DepthStencilState(const D3D11Device& device)
		: m_device{ device.getDevice() },
		  m_context{ device.getContext() }
	{}

	D3D11DepthStencilState::~D3D11DepthStencilState() = default;

	D3D11_DEPTH_STENCIL_DESC D3D11DepthStencilState::MakeDesc(const DepthStencilState& state) noexcept
	{
		D3D11_DEPTH_STENCIL_DESC desc;
		desc.DepthEnable = static_cast<BOOL>(state.depthEnable());
		// Relies on Direct3D's numbering: 0 masks depth writes off, 1 lets them all through.
		desc.DepthWriteMask = static_cast<D3D11_DEPTH_WRITE_MASK>(state.depthWriteEnable());
		desc.DepthFunc = static_cast<D3D11_COMPARISON_FUNC>(state.depthFunc());
		desc.StencilEnable = FALSE;
		desc.StencilReadMask = 0xFF;
		desc.StencilWriteMask = 0xFF;
		const D3D11_DEPTH_STENCILOP_DESC keep{ D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP,
			D3D11_COMPARISON_ALWAYS };
		desc.FrontFace = keep;
		desc.BackFace = keep;
		return desc;
	}

	void D3D11DepthStencilState::set(const DepthStencilState& state)
	{
		if (state == m_last)
		{
			return;
		}
		auto found = m_states.find(state.asValue());
		if (found == m_states.end())
		{
			const D3D11_DEPTH_STENCIL_DESC desc = MakeDesc(state);
			ComPtr<ID3D11DepthStencilState> made;
			if (FAILED(m_device->CreateDepthStencilState(&desc, made.GetAddressOf())))
			{
				// Nothing is recorded, so the same value is tried again next time.
				return;
			}
			if (m_states.size() >= MaxCachedStates)
			{
				// Drops everything at once: the 1,025th distinct value leaves one entry. The
				// object still bound survives, since the context holds its own reference.
				m_states.clear();
			}
			found = m_states.emplace(state.asValue(), std::move(made)).first;
		}
		m_context->OMSetDepthStencilState(found->second.Get(), 0);
		m_last = state;
	}
}
