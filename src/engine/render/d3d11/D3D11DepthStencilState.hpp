// velkor: internal
#pragma once
#include <absl/container/flat_hash_map.h>
#include "engine/render/DepthStencilState.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	class D3D11Device;

	/// Depth-stencil state objects by packed value (stencil always off), at most 1,024 kept; a value equal to the
	/// one set last makes no call.
	class D3D11DepthStencilState
	{
	public:
		static constexpr size_t MaxCachedStates = 1024;

		explicit D3D11DepthStencilState(const D3D11Device& device);

		D3D11DepthStencilState(const D3D11DepthStencilState&) = delete;
		D3D11DepthStencilState& operator=(const D3D11DepthStencilState&) = delete;

		~D3D11DepthStencilState();

		/// Sets the state with stencil reference 0; a state whose object cannot be made is skipped.
		void set(const DepthStencilState& state);

		[[nodiscard]] size_t cachedCount() const noexcept { return m_states.size(); }

		[[nodiscard]] static d3d11layer::D3D11_DEPTH_STENCIL_DESC MakeDesc(const DepthStencilState& state) noexcept;

	private:
		d3d11layer::ID3D11Device* m_device = nullptr;

		d3d11layer::ID3D11DeviceContext* m_context = nullptr;

		absl::flat_hash_map<uint32, d3d11layer::ComPtr<d3d11layer::ID3D11DepthStencilState>> m_states;

		/// No valid state: its comparison is 0.
		DepthStencilState m_last = DepthStencilState::FromValue(0);
	};
}
