// velkor: internal
#pragma once
#include "engine/render/d3d11layer/DXGI.hpp"

namespace vlk::d3d11layer
{
	class ID3D11DeviceContext : public IUnknown
	{
	public:
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_ID3D11DeviceContext; }

	protected:
		~ID3D11DeviceContext() = default;
	};

	class ID3D11Device : public IUnknown
	{
	public:
		[[nodiscard]] static const IID& InterfaceID() noexcept { return IID_ID3D11Device; }

		virtual HRESULT CheckFeatureSupport(D3D11_FEATURE feature, void* data, UINT dataSize) = 0;

		/// 1 quality level for a sample count of 1 or 4 of a colour or depth format, else 0.
		virtual HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT format, UINT sampleCount, UINT* levels) = 0;

	protected:
		~ID3D11Device() = default;
	};

	/// Every adapter and driver type gives the one GL device. The level is the first listed one not above 11_0
	/// (E_INVALIDARG when there is none); a null `device` only answers the level.
	HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT flags,
		const D3D_FEATURE_LEVEL* featureLevels, UINT featureLevelCount, UINT sdkVersion, ID3D11Device** device,
		D3D_FEATURE_LEVEL* featureLevel, ID3D11DeviceContext** context);
}
