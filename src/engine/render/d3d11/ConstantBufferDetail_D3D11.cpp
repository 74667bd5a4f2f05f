/*
 * Keeps one GPU constant buffer filled from CPU data. `update` and `getBufferPtr` both call
 * `create` when no buffer exists, so a failed creation is tried again on the next call.
 */
#include "engine/render/d3d11/ConstantBufferDetail_D3D11.hpp"
#include <algorithm>
#include <cstring>
#include "engine/core/component/EngineComponents.hpp"
#include "engine/render/d3d11/CRenderer_D3D11.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	ConstantBufferDetail_D3D11::~ConstantBufferDetail_D3D11() = default;

	bool ConstantBufferDetail_D3D11::create()
	{
		auto* renderer = dynamic_cast<CRenderer_D3D11*>(detail::EngineComponent<IVelkorRenderer>());
		ID3D11Device* device = (renderer ? renderer->getDevice() : nullptr);
		if (!device)
		{
			return false;
		}
		m_context = renderer->getContext();
		m_buffer.Reset();
		D3D11_BUFFER_DESC desc;
		// Direct3D 11 requires a multiple of 16 here; with any other `m_size` creation fails.
		desc.ByteWidth = m_size;
		desc.Usage = D3D11_USAGE_DYNAMIC;
		desc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
		desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
		desc.MiscFlags = 0;
		desc.StructureByteStride = 0;
		return SUCCEEDED(device->CreateBuffer(&desc, nullptr, m_buffer.GetAddressOf()));
	}

	bool ConstantBufferDetail_D3D11::update(const void* data, const std::size_t size)
	{
		if (!m_buffer && !create())
		{
			return false;
		}
		D3D11_MAPPED_SUBRESOURCE mapped;
		if (FAILED(m_context->Map(m_buffer.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped)))
		{
			return false;
		}
		// Discard hands back memory with undefined contents, so a `size` below `m_size` leaves the
		// remaining bytes undefined.
		std::memcpy(mapped.pData, data, std::min<std::size_t>(size, m_size));
		m_context->Unmap(m_buffer.Get(), 0);
		return true;
	}

	ID3D11Buffer* const* ConstantBufferDetail_D3D11::getBufferPtr()
	{
		if (!m_buffer)
		{
			(void)create();
		}
		// After a failed creation this is the address of a null pointer, which binds no buffer.
		return m_buffer.GetAddressOf();
	}
}
