// velkor: internal
#pragma once
#include "engine/render/d3d11layer/Unknown.hpp"

namespace vlk::d3d11layer
{
	class IDXGIAdapter : public IUnknown
	{
	public:
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_IDXGIAdapter; }

		virtual HRESULT GetDesc(DXGI_ADAPTER_DESC* desc) = 0;

	protected:
		~IDXGIAdapter() = default;
	};

	class IDXGIAdapter2 : public IDXGIAdapter
	{
	public:
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_IDXGIAdapter2; }

		virtual HRESULT GetDesc2(DXGI_ADAPTER_DESC2* desc) = 0;

	protected:
		~IDXGIAdapter2() = default;
	};

	class ID3D11Texture2D;

	inline constexpr IID IID_IDXGIOutput{ "IDXGIOutput" };
	inline constexpr IID IID_IDXGISwapChain1{ "IDXGISwapChain1" };

	class IDXGIOutput : public IUnknown
	{
	public:
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_IDXGIOutput; }

		/// `DeviceName` is the display's name.
		virtual HRESULT GetDesc(DXGI_OUTPUT_DESC* desc) = 0;

	protected:
		~IDXGIOutput() = default;
	};

	class IDXGISwapChain1 : public IUnknown
	{
	public:
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_IDXGISwapChain1; }

		virtual HRESULT GetDesc1(DXGI_SWAP_CHAIN_DESC1* desc) = 0;

		/// Buffer 0 as IID_ID3D11Texture2D.
		virtual HRESULT GetBuffer(UINT index, REFIID riid, void** surface) = 0;

		/// E_INVALIDARG while the caller still holds the buffer. 0 for a size or format keeps the current one.
		virtual HRESULT ResizeBuffers(UINT count, UINT width, UINT height, DXGI_FORMAT format, UINT flags) = 0;

		/// DXGI_STATUS_OCCLUDED (nothing drawn) while the window is hidden or minimised.
		virtual HRESULT Present(UINT syncInterval, UINT flags) = 0;

		virtual HRESULT GetContainingOutput(IDXGIOutput** output) = 0;

	protected:
		~IDXGISwapChain1() = default;
	};

	class IDXGIFactory2 : public IUnknown
	{
	public:
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_IDXGIFactory2; }

		/// The adapter of `index`, or DXGI_ERROR_NOT_FOUND past the end.
		virtual HRESULT EnumAdapters(UINT index, IDXGIAdapter** adapter) = 0;

		/// A swap chain on the SDL window `window`, which must have been made for OpenGL. The GL context is made
		/// on it here.
		virtual HRESULT CreateSwapChainForHwnd(IUnknown* device, HWND window, const DXGI_SWAP_CHAIN_DESC1* desc,
			const void* fullscreenDesc, IDXGIOutput* restrictToOutput, IDXGISwapChain1** swapChain) = 0;

		/// Accepted without effect: the window component owns Alt+Enter.
		virtual HRESULT MakeWindowAssociation(HWND window, UINT flags) = 0;

	protected:
		~IDXGIFactory2() = default;
	};

	class IDXGIFactory5 : public IDXGIFactory2
	{
	public:
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_IDXGIFactory5; }

		virtual HRESULT CheckFeatureSupport(DXGI_FEATURE feature, void* data, UINT dataSize) = 0;

	protected:
		~IDXGIFactory5() = default;
	};

	class IDXGIDevice2 : public IUnknown
	{
	public:
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_IDXGIDevice2; }

		virtual HRESULT SetMaximumFrameLatency(UINT maxLatency) = 0;

	protected:
		~IDXGIDevice2() = default;
	};

	/// Makes the factory; the calling thread becomes the layer's home thread.
	HRESULT CreateDXGIFactory1(REFIID riid, void** factory);
}
