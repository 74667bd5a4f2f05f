/*
 * Answers adapter queries from one stored profile row, either the fixed GL row or one given to the
 * constructor. Both description calls go through the same copy, and the row also decides whether
 * the newer adapter interface is admitted to.
 */
#include "engine/render/d3d11layer/GLAdapter.hpp"
#include <algorithm>

namespace vlk::d3d11layer
{
	namespace
	{
		[[nodiscard]] AdapterProfile GLAdapterRow()
		{
			AdapterProfile row;
			row.description = u"OpenGL 4.1 device";
			row.vendorId = GLAdapterVendorId;
			// Non-zero, so that a zeroed cache record never matches it.
			row.luid = LUID{ 0x564C4B01u, 0 };
			row.software = true;
			return row;
		}

		// A template because the two description structs share these field names but not a type.
		template <class Desc>
		void FillDesc(const AdapterProfile& row, Desc& desc)
		{
			desc = Desc{};
			// Keeps the last element as the terminating zero.
			const size_t length = std::min<size_t>(row.description.size(), std::size(desc.Description) - 1);
			std::copy_n(row.description.data(), length, desc.Description);
			desc.VendorId = row.vendorId;
			desc.DeviceId = row.deviceId;
			desc.SubSysId = row.subSysId;
			desc.Revision = row.revision;
			desc.DedicatedVideoMemory = row.dedicatedVideoMemory;
			desc.DedicatedSystemMemory = row.dedicatedSystemMemory;
			desc.SharedSystemMemory = row.sharedSystemMemory;
			desc.AdapterLuid = row.luid;
		}
	}

	GLAdapter::GLAdapter()
		: m_row{ GLAdapterRow() }
	{}

	GLAdapter::GLAdapter(const AdapterProfile& row)
		: m_row{ row }
	{}

	HRESULT GLAdapter::QueryInterface(REFIID riid, void** object)
	{
		if (!object)
		{
			return E_INVALIDARG;
		}
		*object = nullptr;
		// Ids are compared by address, not by content, so a caller must pass the layer's own IID
		// object; a copy of it gets E_NOINTERFACE.
		if (&riid == &IID_IUnknown || &riid == &IID_IDXGIAdapter)
		{
			*object = static_cast<IDXGIAdapter*>(this);
		}
		else if (&riid == &IID_IDXGIAdapter2 && m_row.answersAdapter2)
		{
			*object = static_cast<IDXGIAdapter2*>(this);
		}
		else
		{
			return E_NOINTERFACE;
		}
		AddRef();
		return S_OK;
	}

	HRESULT GLAdapter::GetDesc(DXGI_ADAPTER_DESC* desc)
	{
		if (!desc)
		{
			return E_INVALIDARG;
		}
		FillDesc(m_row, *desc);
		return S_OK;
	}

	HRESULT GLAdapter::GetDesc2(DXGI_ADAPTER_DESC2* desc)
	{
		if (!desc)
		{
			return E_INVALIDARG;
		}
		FillDesc(m_row, *desc);
		// Must follow FillDesc, which resets the whole struct and would wipe flags set earlier.
		desc->Flags = (m_row.software ? DXGI_ADAPTER_FLAG_SOFTWARE : DXGI_ADAPTER_FLAG_NONE);
		return S_OK;
	}
}
