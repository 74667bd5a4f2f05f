/*
 * Reads a finished texture back to the CPU. `capture` has the context copy the texture into a
 * staging texture, maps that, and moves the rows into the image that `image` returns. The staging
 * texture and the image are kept between calls and remade when the size changes.
 */
#include "engine/render/d3d11/D3D11ScreenCapture.hpp"
#include <cstring>
#include "engine/render/d3d11/D3D11Device.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	D3D11ScreenCapture::D3D11ScreenCapture(const D3D11Device& device)
		: m_device{ device.getDevice() },
		  m_context{ device.getContext() }
	{}

	bool D3D11ScreenCapture::capture(ID3D11Texture2D* texture, const Point& size)
	{
		if (!texture || (size.x < 1) || (size.y < 1))
		{
			return false;
		}
		if (size != m_image.size())
		{
			m_staging.Reset();
			D3D11_TEXTURE2D_DESC desc;
			desc.Width = static_cast<UINT>(size.x);
			desc.Height = static_cast<UINT>(size.y);
			desc.MipLevels = 1;
			desc.ArraySize = 1;
			desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
			desc.SampleDesc = DXGI_SAMPLE_DESC{ 1, 0 };
			desc.Usage = D3D11_USAGE_STAGING;
			desc.BindFlags = 0;
			desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
			desc.MiscFlags = 0;
			if (FAILED(m_device->CreateTexture2D(&desc, nullptr, m_staging.GetAddressOf())))
			{
				return false;
			}
			// Resized only after the staging texture exists, because the image's size is what the
			// next call compares against.
			m_image.resize(size);
		}
		m_context->CopyResource(m_staging.Get(), texture);
		D3D11_MAPPED_SUBRESOURCE mapped;
		// Without the do-not-wait flag, this blocks until the device has finished the copy.
		if (FAILED(m_context->Map(m_staging.Get(), 0, D3D11_MAP_READ, 0, &mapped)))
		{
			return false;
		}
		if (!mapped.pData)
		{
			m_context->Unmap(m_staging.Get(), 0);
			return false;
		}
		// The driver may pad mapped rows: 100 pixels take 400 bytes, but with a pitch of 512 the
		// rows must be copied one by one to come out tightly packed.
		const size_t rowBytes = static_cast<size_t>(size.x) * 4;
		const auto* source = static_cast<const uint8*>(mapped.pData);
		uint8* destination = m_image.dataAsUint8();
		if (mapped.RowPitch == rowBytes)
		{
			std::memcpy(destination, source, rowBytes * static_cast<size_t>(size.y));
		}
		else
		{
			for (int32 y = 0; y < size.y; ++y)
			{
				std::memcpy(destination + (rowBytes * static_cast<size_t>(y)),
					source + (static_cast<size_t>(mapped.RowPitch) * static_cast<size_t>(y)), rowBytes);
			}
		}
		m_context->Unmap(m_staging.Get(), 0);
		// Alpha is the fourth byte of each pixel, so the walk starts at 3 and steps by 4.
		for (size_t i = 3; i < (rowBytes * static_cast<size_t>(size.y)); i += 4)
		{
			destination[i] = 255;
		}
		return true;
	}
}
