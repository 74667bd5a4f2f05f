/*
 * Holds a vertex shader with its bytecode and name; default construction counts as initialised
 * without a shader, otherwise empty or refused bytecode leaves it uninitialised.
 */
#include "engine/render/d3d11/D3D11VertexShader.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	D3D11VertexShader::D3D11VertexShader() noexcept
		: m_initialized{ true }
	{}

	D3D11VertexShader::D3D11VertexShader(ID3D11Device* device, ByteBuffer&& bytecode, String name)
		: m_bytecode{ std::move(bytecode) }
		, m_name{ std::move(name) }
	{
		m_initialized = !m_bytecode.isEmpty() &&
			SUCCEEDED(
				device->CreateVertexShader(m_bytecode.data(), m_bytecode.size(), nullptr, m_shader.GetAddressOf()));
	}
}
