// Programs and input layouts: a shader container becomes a separable GL program whose blocks and samplers are bound at
// the layer's numbering, and an input layout is checked here against the vertex shader's input signature.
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
					static_cast<int32>(resource.unit + (vertex ? VertexTextureUnitBase : 0)));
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

	namespace
	{
		[[nodiscard]] uint32 AttributeType(const InputType type) noexcept
		{
			switch (type)
			{
			case InputType::Int:
				return GL_INT;
			case InputType::Uint:
				return GL_UNSIGNED_INT;
			default:
				return GL_FLOAT;
			}
		}
	}

	// Two passes, in Direct3D's order. First every element is checked and given its offset, whether the shader reads
	// it or not: an appended element lies after the previous element of its slot. Then the check runs from the shader's
	// side: each input it reads must find the element of its semantic, which becomes an attribute at the input's
	// location; a system value the pipeline makes needs none.
	HRESULT MatchInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, const UINT count, const ShaderContainer& shader,
		std::vector<GLInputElement>& matched)
	{
		matched.clear();
		if ((count != 0 && !elements) || count > MaxInputElements || shader.stage != ShaderContainer::Stage::Vertex)
		{
			return E_INVALIDARG;
		}
		// Semantics compare without regard to case, as on Direct3D.
		const auto same = [](const char* name, const std::uint32_t index, const D3D11_INPUT_ELEMENT_DESC& element) {
			return element.SemanticIndex == index && strcasecmp(name, element.SemanticName) == 0;
		};
		// Every element is checked and takes its place in its slot, whether the shader reads it or not.
		uint32 offsets[MaxInputElements] = {};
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
			for (UINT j = 0; j < i; ++j)
			{
				if (same(elements[j].SemanticName, elements[j].SemanticIndex, element))
				{
					return E_INVALIDARG;
				}
			}
			// D3D11_APPEND_ALIGNED_ELEMENT: right after the slot's previous element.
			offsets[i] = (element.AlignedByteOffset == 0xFFFF'FFFFu ? appendOffsets[element.InputSlot]
																	: element.AlignedByteOffset);
			appendOffsets[element.InputSlot] = offsets[i] + components * 4;
		}
		for (const ShaderInput& input : shader.inputs)
		{
			if (input.location == SystemValueLocation)
			{
				continue;
			}
			const D3D11_INPUT_ELEMENT_DESC* found = nullptr;
			for (UINT i = 0; i < count && !found; ++i)
			{
				found = same(input.semantic.c_str(), input.semanticIndex, elements[i]) ? &elements[i] : nullptr;
			}
			if (!found || input.location >= MaxInputLocations)
			{
				matched.clear();
				return E_INVALIDARG;
			}
			matched.push_back(GLInputElement{ found->InputSlot, offsets[found - elements],
				VertexFormatComponents(found->Format), input.location, AttributeType(input.type) });
		}
		return S_OK;
	}
}
