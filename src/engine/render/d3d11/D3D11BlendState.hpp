// velkor: internal
#pragma once
#include <absl/container/flat_hash_map.h>
#include "engine/render/BlendState.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	class D3D11Device;

	/// Blend state objects by packed value, made on first use; a value equal to the one set last makes no call.
	class D3D11BlendState
	{
	public:
		explicit D3D11BlendState(const D3D11Device& device);

		D3D11BlendState(const D3D11BlendState&) = delete;
		D3D11BlendState& operator=(const D3D11BlendState&) = delete;

		~D3D11BlendState();

		/// Sets the state with blend factor 0 and every sample; a state whose object cannot be made is skipped.
		void set(const BlendState& state);

		[[nodiscard]] size_t cachedCount() const noexcept { return m_states.size(); }

		/// The description a packed value stands for.
		[[nodiscard]] static d3d11layer::D3D11_BLEND_DESC MakeDesc(const BlendState& state) noexcept;

	private:
		d3d11layer::ID3D11Device* m_device = nullptr;

		d3d11layer::ID3D11DeviceContext* m_context = nullptr;

		absl::flat_hash_map<uint32, d3d11layer::ComPtr<d3d11layer::ID3D11BlendState>> m_states;

		/// No valid state: its source factor is 0.
		BlendState m_last = BlendState::FromValue(0x220E2606u);
	};
}
