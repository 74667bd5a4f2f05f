// velkor: internal
#pragma once
#include <array>
#include <absl/container/flat_hash_map.h>
#include "engine/render/SamplerState.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	class D3D11Device;

	/// Sampler state objects by packed value, at most 1,024 kept (LOD biases and border colours are free numbers);
	/// each stage's slots 0-7 remember the value set last, and setting it again makes no call.
	class D3D11SamplerState
	{
	public:
		static constexpr size_t MaxCachedStates = 1024;

		static constexpr uint32 SlotCount = 8;

		explicit D3D11SamplerState(const D3D11Device& device);

		D3D11SamplerState(const D3D11SamplerState&) = delete;
		D3D11SamplerState& operator=(const D3D11SamplerState&) = delete;

		~D3D11SamplerState();

		/// Slots 0-7; a state whose object cannot be made is skipped. The executors set every slot in every flush:
		/// the unchanged case stays inline.
		void setVS(const uint32 slot, const SamplerState& state)
		{
			if ((slot < SlotCount) && !(state == m_last[slot]))
			{
				bind(false, slot, state);
			}
		}

		void setPS(const uint32 slot, const SamplerState& state)
		{
			if ((slot < SlotCount) && !(state == m_last[SlotCount + slot]))
			{
				bind(true, slot, state);
			}
		}

		[[nodiscard]] size_t cachedCount() const noexcept { return m_states.size(); }

		[[nodiscard]] static d3d11layer::D3D11_SAMPLER_DESC MakeDesc(const SamplerState& state) noexcept;

		/// What every slot holds before its first set: no packing makes it.
		[[nodiscard]] static SamplerState Unset() noexcept;

		/// 64-bit FNV-1a over the 24 bytes.
		struct Hash
		{
			[[nodiscard]] size_t operator()(const SamplerState& state) const noexcept;
		};

	private:
		d3d11layer::ID3D11Device* m_device = nullptr;

		d3d11layer::ID3D11DeviceContext* m_context = nullptr;

		absl::flat_hash_map<SamplerState, d3d11layer::ComPtr<d3d11layer::ID3D11SamplerState>, Hash> m_states;

		/// Vertex-stage slots 0-7, then pixel-stage slots 0-7.
		std::array<SamplerState, SlotCount * 2> m_last;

		void bind(bool pixelStage, uint32 slot, const SamplerState& state);

		/// The object of `state`, made when absent; null when it cannot be made.
		[[nodiscard]] d3d11layer::ID3D11SamplerState* find(const SamplerState& state);
	};
}
