// velkor: internal
#pragma once
#include "engine/fs/ByteBuffer.hpp"
#include "engine/text/String.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	/// One pooled vertex shader and the bytes it was made from (kept for input layouts).
	class D3D11VertexShader
	{
	public:
		/// The null shader: no bytes, no object, initialised.
		D3D11VertexShader() noexcept;

		/// Takes the bytes over; initialised when the device accepts them. `name` is what messages call it.
		D3D11VertexShader(d3d11layer::ID3D11Device* device, ByteBuffer&& bytecode, String name = {});

		D3D11VertexShader(const D3D11VertexShader&) = delete;
		D3D11VertexShader& operator=(const D3D11VertexShader&) = delete;

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		[[nodiscard]] const ByteBuffer& bytecode() const noexcept { return m_bytecode; }

		/// The file it came from, or the entry point of a source; empty for the null shader and bare bytecode.
		[[nodiscard]] const String& name() const noexcept { return m_name; }

		/// Null for the null shader.
		[[nodiscard]] d3d11layer::ID3D11VertexShader* shader() const noexcept { return m_shader.Get(); }

	private:
		ByteBuffer m_bytecode;

		String m_name;

		d3d11layer::ComPtr<d3d11layer::ID3D11VertexShader> m_shader;

		bool m_initialized = false;
	};
}
