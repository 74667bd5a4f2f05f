#include "engine/render/d3d11layer/GLShaders.hpp"
#include <GL/glew.h>
#include <strings.h>
#include <cstring>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/render/d3d11layer/FormatMap.hpp"
#include "engine/render/d3d11layer/LayerContext.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::d3d11layer
{
	template <class Interface>
	bool GLShader<Interface>::create()
	{
		auto& gl = detail::GL();
		const bool vertex = (m_container.stage == ShaderContainer::Stage::Vertex);
		const char* source = m_container.glsl.c_str();
		m_program = gl.CreateShaderProgramv(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, 1, &source);
		int32 linked = GL_FALSE;
		if (m_program)
		{
			gl.GetProgramiv(m_program, GL_LINK_STATUS, &linked);
		}
		if (linked != GL_TRUE)
		{
			char log[1024] = {};
			if (m_program)
			{
				gl.GetProgramInfoLog(m_program, sizeof(log), nullptr, log);
				gl.DeleteProgram(m_program);
				m_program = 0;
			}
			WriteEngineLog(LogSeverity::Fail, U"❌ Create{}Shader(): `{}` did not link: {}", vertex ? U"Vertex" : U"Pixel",
				TextCodec::DecodeUTF8(m_container.name), TextCodec::DecodeUTF8(log));
			return false;
		}
		for (const ShaderConstantBuffer& buffer : m_container.constantBuffers)
		{
			const uint32 index = gl.GetUniformBlockIndex(m_program, buffer.blockName.c_str());
			if (index != GL_INVALID_INDEX)
			{
				gl.UniformBlockBinding(m_program, index, buffer.slot + (vertex ? 0 : PixelBlockBindingBase));
			}
		}
		for (const ShaderResource& resource : m_container.resources)
		{
			const int32 location = gl.GetUniformLocation(m_program, resource.samplerName.c_str());
			if (location >= 0)
			{
				gl.ProgramUniform1i(m_program, location,
					static_cast<int32>(resource.slot + (vertex ? VertexTextureUnitBase : 0)));
			}
		}
		return true;
	}

	template <class Interface>
	GLShader<Interface>::~GLShader()
	{
		LayerContext::Get().runOrQueue([program = m_program] {
			if (program)
			{
				detail::GL().DeleteProgram(program);
				LayerContext::Get().bumpBindingEpoch();
			}
		});
	}

	template class GLShader<ID3D11VertexShader>;
	template class GLShader<ID3D11PixelShader>;

	HRESULT MatchInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, const UINT count, const ShaderContainer& shader,
		std::vector<GLInputElement>& matched)
	{
		matched.clear();
		if ((count != 0 && !elements) || shader.stage != ShaderContainer::Stage::Vertex)
		{
			return E_INVALIDARG;
		}
		uint32 appendOffsets[16] = {};
		for (UINT i = 0; i < count; ++i)
		{
			const D3D11_INPUT_ELEMENT_DESC& element = elements[i];
			const uint32 components = VertexFormatComponents(element.Format);
			if (!element.SemanticName || components == 0 || element.InputSlotClass != D3D11_INPUT_PER_VERTEX_DATA
				|| element.InputSlot >= 16)
			{
				return E_INVALIDARG;
			}
			const ShaderInput* input = nullptr;
			for (const ShaderInput& candidate : shader.inputs)
			{
				// Semantics compare without regard to case, as on Direct3D.
				if (candidate.semanticIndex == element.SemanticIndex
					&& candidate.semantic.size() == std::strlen(element.SemanticName)
					&& strncasecmp(candidate.semantic.c_str(), element.SemanticName, candidate.semantic.size()) == 0)
				{
					input = &candidate;
				}
			}
			if (!input || input->location == SystemValueLocation)
			{
				return E_INVALIDARG;
			}
			const bool fits = (components == input->components) || (components == 3 && input->components == 4);
			if (!fits)
			{
				return E_INVALIDARG;
			}
			// D3D11_APPEND_ALIGNED_ELEMENT: right after the slot's previous element.
			const uint32 offset = (element.AlignedByteOffset == 0xFFFF'FFFFu ? appendOffsets[element.InputSlot]
																			 : element.AlignedByteOffset);
			appendOffsets[element.InputSlot] = offset + components * 4;
			matched.push_back(GLInputElement{ element.InputSlot, offset, components, input->location });
		}
		return S_OK;
	}
}
