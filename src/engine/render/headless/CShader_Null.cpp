/*
 * Satisfies the shader interface without a compiler: sources, paths and bindings are ignored, and
 * queries return members of the component. Call init before handing out engine shaders, because it
 * replaces the handles the members were built with.
 */
#include "engine/render/headless/CShader_Null.hpp"

namespace vlk
{
	void CShader_Null::init()
	{
		// Assigned in place, so references already taken from getEngineVS refer to the new handle.
		m_nullVS = VertexShader{};
		m_nullPS = PixelShader{};
	}

	VertexShaderID CShader_Null::createVSFromFile(StringView, StringView, const Array<ConstantBufferBinding>&)
	{
		return 0;
	}

	VertexShaderID CShader_Null::createVSFromSource(StringView, StringView, const Array<ConstantBufferBinding>&)
	{
		return 0;
	}

	PixelShaderID CShader_Null::createPSFromFile(StringView, StringView, const Array<ConstantBufferBinding>&)
	{
		return 0;
	}

	PixelShaderID CShader_Null::createPSFromSource(StringView, StringView, const Array<ConstantBufferBinding>&)
	{
		return 0;
	}

	void CShader_Null::releaseVS(VertexShaderID)
	{}

	void CShader_Null::releasePS(PixelShaderID)
	{}

	void CShader_Null::setVS(VertexShaderID)
	{}

	void CShader_Null::setPS(PixelShaderID)
	{}

	const ByteBuffer& CShader_Null::getBytecodeVS(VertexShaderID) const
	{
		// One buffer serves both stages and any ID; the reference is valid as long as the
		// component lives.
		return m_emptyBytecode;
	}

	const ByteBuffer& CShader_Null::getBytecodePS(PixelShaderID) const
	{
		return m_emptyBytecode;
	}

	void CShader_Null::setConstantBufferVS(uint32, const ConstantBufferBase&)
	{}

	void CShader_Null::setConstantBufferPS(uint32, const ConstantBufferBase&)
	{}

	const VertexShader& CShader_Null::getEngineVS(uint32) const
	{
		// The index is not range-checked: 0 and 1000 give the same handle.
		return m_nullVS;
	}

	const PixelShader& CShader_Null::getEnginePS(uint32) const
	{
		return m_nullPS;
	}

	void CShader_Null::setQuadWarpCB(const void*, const void*)
	{}
}
