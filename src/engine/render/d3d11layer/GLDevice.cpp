#include "engine/render/d3d11layer/GLDevice.hpp"
#include <string>
#include "engine/render/d3d11layer/FormatMap.hpp"
#include "engine/render/d3d11layer/GLAdapter.hpp"
#include "engine/render/d3d11layer/GLDeviceContext.hpp"
#include "engine/render/d3d11layer/TestHooks.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		// Direct3D's list when the caller gives none.
		constexpr D3D_FEATURE_LEVEL DefaultLevels[] = {
			D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0,
			D3D_FEATURE_LEVEL_9_3, D3D_FEATURE_LEVEL_9_2, D3D_FEATURE_LEVEL_9_1,
		};

		/// GL 4.1 offers what 11_0 needs and no more.
		constexpr D3D_FEATURE_LEVEL HighestLevel = D3D_FEATURE_LEVEL_11_0;

		[[nodiscard]] bool DriverTypeFits(const IDXGIAdapter* adapter, const D3D_DRIVER_TYPE type) noexcept
		{
			if (adapter)
			{
				return (type == D3D_DRIVER_TYPE_UNKNOWN);
			}
			return (type == D3D_DRIVER_TYPE_HARDWARE || type == D3D_DRIVER_TYPE_WARP
				|| type == D3D_DRIVER_TYPE_REFERENCE);
		}
	}

	UINT GLDevice::Release()
	{
		const UINT count = --m_count;
		if (count == 0)
		{
			delete this;
		}
		return count;
	}

	HRESULT GLDevice::QueryInterface(REFIID riid, void** object)
	{
		if (!object)
		{
			return E_INVALIDARG;
		}
		*object = nullptr;
		if (&riid == &IID_IUnknown || &riid == &IID_ID3D11Device)
		{
			*object = static_cast<ID3D11Device*>(this);
		}
		else if (&riid == &IID_IDXGIDevice2)
		{
			*object = static_cast<IDXGIDevice2*>(this);
		}
		else
		{
			return E_NOINTERFACE;
		}
		AddRef();
		return S_OK;
	}

	HRESULT GLDevice::CheckFeatureSupport(const D3D11_FEATURE feature, void* data, const UINT dataSize)
	{
		if (feature != D3D11_FEATURE_D3D10_X_HARDWARE_OPTIONS || !data
			|| dataSize != sizeof(D3D11_FEATURE_DATA_D3D10_X_HARDWARE_OPTIONS))
		{
			return E_INVALIDARG;
		}
		// The layer has no compute stage.
		static_cast<D3D11_FEATURE_DATA_D3D10_X_HARDWARE_OPTIONS*>(data)
			->ComputeShaders_Plus_RawAndStructuredBuffers_Via_Shader_4_x = FALSE;
		return S_OK;
	}

	HRESULT GLDevice::CheckMultisampleQualityLevels(const DXGI_FORMAT format, const UINT sampleCount, UINT* levels)
	{
		TraceCall("CheckMultisampleQualityLevels " + std::to_string(format) + " " + std::to_string(sampleCount));
		if (!levels)
		{
			return E_INVALIDARG;
		}
		*levels = 0;
		if (!FindTextureFormat(format) || format == Hooks().refusedMultisampleFormat)
		{
			return S_OK;
		}
		if (sampleCount == 1 || sampleCount == 4)
		{
			*levels = 1;
		}
		return S_OK;
	}

	HRESULT GLDevice::SetMaximumFrameLatency(const UINT maxLatency)
	{
		TraceCall("SetMaximumFrameLatency " + std::to_string(maxLatency));
		// DXGI takes 1 to 16; 0 puts back the default.
		if (maxLatency > 16)
		{
			return E_INVALIDARG;
		}
		m_maximumFrameLatency = (maxLatency == 0 ? 3 : maxLatency);
		return S_OK;
	}

	HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, const D3D_DRIVER_TYPE driverType, const HMODULE software,
		const UINT flags, const D3D_FEATURE_LEVEL* featureLevels, const UINT featureLevelCount,
		const UINT sdkVersion, ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel,
		ID3D11DeviceContext** context)
	{
		TraceCall("D3D11CreateDevice " + std::to_string(adapter != nullptr) + " " + std::to_string(driverType) + " "
			+ std::to_string(flags) + " " + std::to_string(featureLevelCount));
		if (device)
		{
			*device = nullptr;
		}
		if (context)
		{
			*context = nullptr;
		}
		if (software || sdkVersion != D3D11_SDK_VERSION || !DriverTypeFits(adapter, driverType)
			|| (featureLevelCount != 0 && !featureLevels))
		{
			return E_INVALIDARG;
		}
		const D3D_FEATURE_LEVEL* levels = (featureLevelCount == 0 ? DefaultLevels : featureLevels);
		const UINT levelCount = (featureLevelCount == 0 ? UINT{ std::size(DefaultLevels) } : featureLevelCount);
		const TestHooks& hooks = Hooks();
		if (hooks.rejectLevels12)
		{
			for (UINT i = 0; i < levelCount; ++i)
			{
				if (levels[i] >= D3D_FEATURE_LEVEL_12_0)
				{
					return E_INVALIDARG;
				}
			}
		}
		if (adapter && !static_cast<const GLAdapter*>(adapter)->canCreateDevice())
		{
			return DXGI_ERROR_UNSUPPORTED;
		}
		const D3D_FEATURE_LEVEL* found = nullptr;
		for (UINT i = 0; i < levelCount; ++i)
		{
			if (levels[i] <= HighestLevel)
			{
				found = &levels[i];
				break;
			}
		}
		if (!found)
		{
			return E_INVALIDARG;
		}
		if (featureLevel)
		{
			*featureLevel = *found;
		}
		if (device)
		{
			GLDevice* created = new GLDevice{ *found };
			*device = created;
			if (context)
			{
				*context = new GLDeviceContext{ created };
			}
		}
		return S_OK;
	}
}
