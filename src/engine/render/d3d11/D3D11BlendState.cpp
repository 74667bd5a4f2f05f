/*
 * Turns packed blend values into Direct3D 11 state objects and sets them on the device's context.
 * A value passes three stages: the compare with the last one set, the map of objects already made,
 * and on a miss a description and a new object. The device and context are held as plain pointers.
 */
#include "engine/render/d3d11/D3D11BlendState.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	D3D11BlendState::D3D11BlendState(const D3D11Device& device)
		: m_device{ device.getDevice() },
		  m_context{ device.getContext() }
	{}

	D3D11BlendState::~D3D11BlendState() = default;

	D3D11_BLEND_DESC D3D11BlendState::MakeDesc(const BlendState& state) noexcept
	{
		// Starts uninitialised, so every field, including those of the seven unused targets, has
		// to be written below.
		D3D11_BLEND_DESC desc;
		desc.AlphaToCoverageEnable = (state.alphaToCoverage() ? TRUE : FALSE);
		desc.IndependentBlendEnable = FALSE;
		D3D11_RENDER_TARGET_BLEND_DESC& target = desc.RenderTarget[0];
		target.BlendEnable = (state.enable() ? TRUE : FALSE);
		// The casts translate nothing: the packed fields must already hold Direct3D's own enum
		// numbers.
		target.SrcBlend = static_cast<D3D11_BLEND>(state.src());
		target.DestBlend = static_cast<D3D11_BLEND>(state.dst());
		target.BlendOp = static_cast<D3D11_BLEND_OP>(state.op());
		target.SrcBlendAlpha = static_cast<D3D11_BLEND>(state.srcAlpha());
		target.DestBlendAlpha = static_cast<D3D11_BLEND>(state.dstAlpha());
		target.BlendOpAlpha = static_cast<D3D11_BLEND_OP>(state.opAlpha());
		// One bit per channel: writing red and alpha alone gives 1 | 8 = 9.
		target.RenderTargetWriteMask = static_cast<std::uint8_t>(
			(state.writeR() ? 1 : 0) | (state.writeG() ? 2 : 0) | (state.writeB() ? 4 : 0) | (state.writeA() ? 8 : 0));
		// Targets 1 to 7 are all zero.
		for (size_t i = 1; i < std::size(desc.RenderTarget); ++i)
		{
			desc.RenderTarget[i] = D3D11_RENDER_TARGET_BLEND_DESC{ FALSE, static_cast<D3D11_BLEND>(0),
				static_cast<D3D11_BLEND>(0), static_cast<D3D11_BLEND_OP>(0), static_cast<D3D11_BLEND>(0),
				static_cast<D3D11_BLEND>(0), static_cast<D3D11_BLEND_OP>(0), 0 };
		}
		return desc;
	}

	void D3D11BlendState::set(const BlendState& state)
	{
		// Compares with the remembered value, not with the context, so a blend state set elsewhere
		// would go unnoticed.
		if (state == m_last)
		{
			return;
		}
		auto found = m_states.find(state.asValue());
		if (found == m_states.end())
		{
			const D3D11_BLEND_DESC desc = MakeDesc(state);
			ComPtr<ID3D11BlendState> made;
			if (FAILED(m_device->CreateBlendState(&desc, made.GetAddressOf())))
			{
				// The map and m_last stay as they were, so the earlier state remains bound and the
				// next call with this value tries again.
				return;
			}
			found = m_states.emplace(state.asValue(), std::move(made)).first;
		}
		const FLOAT factor[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
		m_context->OMSetBlendState(found->second.Get(), factor, 0xFFFFFFFFu);
		m_last = state;
	}
}
