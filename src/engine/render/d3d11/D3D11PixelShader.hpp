// velkor: internal
#pragma once
#include "engine/fs/ByteBuffer.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	/// One pooled pixel shader and the bytes it was made from.
	class D3D11PixelShader
	{
	public:
		/// The null shader: no bytes, no object, initialised.
		D3D11PixelShader() noexcept;

		/// Takes the bytes over; initialised when the device accepts them.
		D3D11PixelShader(d3d11layer::ID3D11Device* device, ByteBuffer&& bytecode);

		D3D11PixelShader(const D3D11PixelShader&) = delete;
		D3D11PixelShader& operator=(const D3D11PixelShader&) = delete;

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		[[nodiscard]] const ByteBuffer& bytecode() const noexcept { return m_bytecode; }

		/// Null for the null shader.
		[[nodiscard]] d3d11layer::ID3D11PixelShader* shader() const noexcept { return m_shader.Get(); }

	private:
		ByteBuffer m_bytecode;

		d3d11layer::ComPtr<d3d11layer::ID3D11PixelShader> m_shader;

		bool m_initialized = false;
	};
}
