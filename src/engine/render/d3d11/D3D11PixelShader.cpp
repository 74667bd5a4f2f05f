/*
 * Owns a pixel shader and the bytecode it was made from.
 */
#include "engine/render/d3d11/D3D11PixelShader.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	// Counts as initialized without any shader being created.
	D3D11PixelShader::D3D11PixelShader() noexcept
		: m_initialized{ true }
	{}

	D3D11PixelShader::D3D11PixelShader(ID3D11Device* device, ByteBuffer&& bytecode)
		: m_bytecode{ std::move(bytecode) }
	{
		// Empty bytecode fails here before the device is asked.
		m_initialized = !m_bytecode.isEmpty() &&
			SUCCEEDED(
				device->CreatePixelShader(m_bytecode.data(), m_bytecode.size(), nullptr, m_shader.GetAddressOf()));
	}
}
