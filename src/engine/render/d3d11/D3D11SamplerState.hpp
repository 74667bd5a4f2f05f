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

		/// The slots set since the last `clearChanged` (bit i: the vertex stage's slot i, bit 8 + i: the pixel
		/// stage's), so that an executor can pass over the slots nobody touched.
		[[nodiscard]] uint32 changedSlots() const noexcept { return m_changed; }

		void clearChanged() noexcept { m_changed = 0; }

		/// The slots that do not hold the last state asked for them (before their first set, or its object could
		/// not be made); bits as `changedSlots`.
		[[nodiscard]] uint32 unsettledSlots() const noexcept { return m_unsettled; }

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

		uint32 m_changed = 0xFFFF'FFFFu;

		uint32 m_unsettled = 0xFFFF'FFFFu;

		void bind(bool pixelStage, uint32 slot, const SamplerState& state);

		/// The object of `state`, made when absent; null when it cannot be made.
		[[nodiscard]] d3d11layer::ID3D11SamplerState* find(const SamplerState& state);
	};
}
