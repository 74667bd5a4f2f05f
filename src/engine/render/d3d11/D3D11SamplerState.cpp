/*
 * Keeps the sampler slots of the vertex and pixel stages at the values asked for, making Direct3D
 * objects on demand. The inline setters drop unchanged values and slots out of range; the rest
 * reach `bind`, which takes the object from `find` and sets it on the context. `bind` also keeps
 * two bit masks, one of the slots touched and one of the slots whose request failed.
 */
#include "engine/render/d3d11/D3D11SamplerState.hpp"
#include <cstring>
#include <limits>
#include "engine/render/d3d11/D3D11Device.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	D3D11SamplerState::D3D11SamplerState(const D3D11Device& device)
		: m_device{ device.getDevice() },
		  m_context{ device.getContext() }
	{
		// Each slot must start unequal to any real request, or its first set would be filtered out
		// before `bind`.
		m_last.fill(Unset());
	}

	D3D11SamplerState::~D3D11SamplerState() = default;

	SamplerState D3D11SamplerState::Unset() noexcept
	{
		// Byte 0 = 0, byte 1 = 0x70, LOD bias -1 and the smallest normal float as the border: the packing sets
		// the address nibbles of byte 1 only together with a real address mode.
		const float smallest = std::numeric_limits<float>::min();
		return SamplerState{ TextureAddressMode::Repeat, TextureAddressMode::Repeat, TextureAddressMode::Repeat,
			TextureFilter::Linear, TextureFilter::Linear, TextureFilter::Linear, 0, -1.0f,
			{ smallest, smallest, smallest, smallest } };
	}

	size_t D3D11SamplerState::Hash::operator()(const SamplerState& state) const noexcept
	{
		// The hash reads the raw bytes, so two states that compare equal must also have equal
		// bytes, or the map would miss the stored object.
		unsigned char bytes[sizeof(SamplerState)];
		std::memcpy(bytes, &state, sizeof(bytes));
		uint64 hash = 0xcbf29ce484222325ull;
		for (const unsigned char byte : bytes)
		{
			hash = (hash ^ byte) * 0x100000001b3ull;
		}
		return static_cast<size_t>(hash);
	}

	D3D11_SAMPLER_DESC D3D11SamplerState::MakeDesc(const SamplerState& state) noexcept
	{
		// The packing's address modes are Direct3D's less one.
		const auto address = [](const TextureAddressMode mode) {
			return static_cast<D3D11_TEXTURE_ADDRESS_MODE>(static_cast<int32>(mode) + 1);
		};
		// Indexed by min × 4 + mag × 2 + mip. Filter values 1, 1, 0 give index 6, hence 0x14:
		// linear min and mag with point mip.
		constexpr int32 Filters[8] = { 0x00, 0x01, 0x04, 0x05, 0x10, 0x11, 0x14, 0x15 };
		const uint32 index = (static_cast<uint32>(state.minFilter()) * 4) +
			(static_cast<uint32>(state.magFilter()) * 2) + static_cast<uint32>(state.mipFilter());
		D3D11_SAMPLER_DESC desc;
		desc.Filter = state.isAnisotropic() ? D3D11_FILTER_ANISOTROPIC : static_cast<D3D11_FILTER>(Filters[index]);
		desc.AddressU = address(state.addressU());
		desc.AddressV = address(state.addressV());
		desc.AddressW = address(state.addressW());
		desc.MipLODBias = state.lodBias();
		desc.MaxAnisotropy = state.maxAnisotropy();
		desc.ComparisonFunc = D3D11_COMPARISON_NEVER;
		for (size_t i = 0; i < 4; ++i)
		{
			desc.BorderColor[i] = state.borderColor()[i];
		}
		desc.MinLOD = -D3D11_FLOAT32_MAX;
		desc.MaxLOD = D3D11_FLOAT32_MAX;
		return desc;
	}

	ID3D11SamplerState* D3D11SamplerState::find(const SamplerState& state)
	{
		auto found = m_states.find(state);
		if (found == m_states.end())
		{
			const D3D11_SAMPLER_DESC desc = MakeDesc(state);
			ComPtr<ID3D11SamplerState> made;
			if (FAILED(m_device->CreateSamplerState(&desc, made.GetAddressOf())))
			{
				return nullptr;
			}
			if (m_states.size() >= MaxCachedStates)
			{
				m_states.clear();
			}
			found = m_states.emplace(state, std::move(made)).first;
		}
		return found->second.Get();
	}

	void D3D11SamplerState::bind(const bool pixelStage, const uint32 slot, const SamplerState& state)
	{
		// Pixel-stage slot 3 is bit 8 + 3 = 11. The bit is marked as changed before the lookup, so
		// a failed request is reported too.
		const uint32 bit = (uint32{ 1 } << ((pixelStage ? SlotCount : 0) + slot));
		m_changed |= bit;
		ID3D11SamplerState* object = find(state);
		if (!object)
		{
			// `m_last` is left alone, so asking for the same state again comes back here and
			// retries.
			m_unsettled |= bit;
			return;
		}
		if (pixelStage)
		{
			m_context->PSSetSamplers(slot, 1, &object);
		}
		else
		{
			m_context->VSSetSamplers(slot, 1, &object);
		}
		m_last[(pixelStage ? SlotCount : 0) + slot] = state;
		m_unsettled &= ~bit;
	}
}
