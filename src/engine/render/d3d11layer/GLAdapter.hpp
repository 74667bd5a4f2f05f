// velkor: internal
#pragma once
#include "engine/render/d3d11layer/DXGI.hpp"
#include "engine/render/d3d11layer/LayerDiagnostics.hpp"

namespace vlk::d3d11layer
{
	/// The vendor id of the one GL adapter: not one of the vendors the back end tells apart.
	inline constexpr UINT GLAdapterVendorId = 0x10005;

	/// An adapter: the one GL adapter, or a row of a simulated adapter table.
	class GLAdapter final : public RefCounted<IDXGIAdapter2>
	{
	public:
		/// The one GL adapter: a software adapter, so that device choice takes its WARP road.
		GLAdapter();

		explicit GLAdapter(const AdapterProfile& row);

		HRESULT QueryInterface(REFIID riid, void** object) override;

		HRESULT GetDesc(DXGI_ADAPTER_DESC* desc) override;

		HRESULT GetDesc2(DXGI_ADAPTER_DESC2* desc) override;

		/// Whether devices may be made on it.
		[[nodiscard]] bool canCreateDevice() const noexcept { return !m_row.failingProbe; }

		/// The level a device on this adapter reports whatever was asked; 0 for the GL device's answer.
		[[nodiscard]] D3D_FEATURE_LEVEL answeredLevel() const noexcept { return m_row.answeredLevel; }

	private:
		AdapterProfile m_row;
	};
}
