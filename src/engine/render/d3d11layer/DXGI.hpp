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

	class IDXGIFactory2 : public IUnknown
	{
	public:
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_IDXGIFactory2; }

		/// The adapter of `index`, or DXGI_ERROR_NOT_FOUND past the end.
		virtual HRESULT EnumAdapters(UINT index, IDXGIAdapter** adapter) = 0;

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
