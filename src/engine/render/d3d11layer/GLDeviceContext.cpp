#include "engine/render/d3d11layer/GLDeviceContext.hpp"

namespace vlk::d3d11layer
{
	HRESULT GLDeviceContext::QueryInterface(REFIID riid, void** object)
	{
		if (!object)
		{
			return E_INVALIDARG;
		}
		*object = nullptr;
		if (&riid != &IID_IUnknown && &riid != &IID_ID3D11DeviceContext)
		{
			return E_NOINTERFACE;
		}
		*object = static_cast<ID3D11DeviceContext*>(this);
		AddRef();
		return S_OK;
	}
}
