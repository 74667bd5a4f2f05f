// velkor: internal
#pragma once
#include <absl/container/flat_hash_map.h>
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/RasterizerState.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	class D3D11Device;

	/// Rasterizer state objects by packed value, at most 1,024 kept (depth biases are free numbers); a value equal
	/// to the one set last makes no call.
	class D3D11RasterizerState
	{
	public:
		static constexpr size_t MaxCachedStates = 1024;

		explicit D3D11RasterizerState(const D3D11Device& device);

		D3D11RasterizerState(const D3D11RasterizerState&) = delete;
		D3D11RasterizerState& operator=(const D3D11RasterizerState&) = delete;

		~D3D11RasterizerState();

		/// A state whose object cannot be made is skipped.
		void set(const RasterizerState& state);

		/// One scissor rectangle; the one set last makes no call.
		void setScissorRect(const Rect& rect);

		[[nodiscard]] size_t cachedCount() const noexcept { return m_states.size(); }

		[[nodiscard]] static d3d11layer::D3D11_RASTERIZER_DESC MakeDesc(const RasterizerState& state) noexcept;

	private:
		d3d11layer::ID3D11Device* m_device = nullptr;

		d3d11layer::ID3D11DeviceContext* m_context = nullptr;

		absl::flat_hash_map<uint64, d3d11layer::ComPtr<d3d11layer::ID3D11RasterizerState>> m_states;

		/// No valid state: its fill mode is 0.
		RasterizerState m_last = RasterizerState::FromBits(12);

		/// None before the first set.
		Optional<Rect> m_lastScissor;
	};
}
