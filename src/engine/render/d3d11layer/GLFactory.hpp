// velkor: internal
#pragma once
#include "engine/render/d3d11layer/DXGI.hpp"

namespace vlk::d3d11layer
{
	/// The DXGI factory: lists the one GL adapter (or a simulated adapter table).
	class GLFactory final : public RefCounted<IDXGIFactory5>
	{
	public:
		HRESULT QueryInterface(REFIID riid, void** object) override;

		HRESULT EnumAdapters(UINT index, IDXGIAdapter** adapter) override;

		HRESULT CreateSwapChainForHwnd(IUnknown* device, HWND window, const DXGI_SWAP_CHAIN_DESC1* desc,
			const void* fullscreenDesc, IDXGIOutput* restrictToOutput, IDXGISwapChain1** swapChain) override;

		HRESULT MakeWindowAssociation(HWND window, UINT flags) override;

		/// Tearing is allowed: a swap interval of 0 is always available, and the answer needs no context.
		HRESULT CheckFeatureSupport(DXGI_FEATURE feature, void* data, UINT dataSize) override;
	};
}
