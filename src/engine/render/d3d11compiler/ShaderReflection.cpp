/*
 * Answers reflection queries about a compiled shader from its container instead of running the
 * compiler again. D3DReflect checks its arguments, parses the bytes into a ShaderContainer and
 * moves that into a new reference-counted reflection object. The object's queries then fill the
 * caller's descriptors from the stored container, which they don't change, so they can be made in
 * any order. Bad arguments come back as error codes.
 */
#include "engine/render/d3d11compiler/D3DCompiler.hpp"
#include <algorithm>
#include <bit>
#include <optional>
#include "engine/render/d3d11layer/ShaderContainer.hpp"

namespace vlk::d3d11compiler
{
	namespace
	{
		// Types other than Int and Uint are reported as float.
		[[nodiscard]] D3D_REGISTER_COMPONENT_TYPE ComponentTypeOf(const d3d11layer::InputType type) noexcept
		{
			switch (type)
			{
			case d3d11layer::InputType::Int:
				return D3D_REGISTER_COMPONENT_SINT32;
			case d3d11layer::InputType::Uint:
				return D3D_REGISTER_COMPONENT_UINT32;
			default:
				return D3D_REGISTER_COMPONENT_FLOAT32;
			}
		}

		class ShaderReflection final : public d3d11layer::RefCounted<ID3D11ShaderReflection>
		{
		public:
			explicit ShaderReflection(d3d11layer::ShaderContainer container)
				: m_container{ std::move(container) }
			{}

			HRESULT GetDesc(D3D11_SHADER_DESC* desc) override
			{
				if (!desc)
				{
					return d3d11layer::E_INVALIDARG;
				}
				*desc = D3D11_SHADER_DESC{};
				// D3D11_SHVER_VERTEX_SHADER or D3D11_SHVER_PIXEL_SHADER in the high half, 4.0 below.
				desc->Version = ((m_container.stage == d3d11layer::ShaderContainer::Stage::Vertex ? 1u : 0u) << 16) | 0x40u;
				desc->Creator = "Velkor HLSL compiler (glslang, SPIRV-Cross)";
				desc->ConstantBuffers = static_cast<UINT>(m_container.constantBuffers.size());
				// As Direct3D counts them: each buffer, texture and sampler once, however many pairs it is in.
				std::uint32_t textures = 0;
				std::uint32_t samplers = 0;
				// A resource pairs a texture slot with a sampler, so a slot can recur. One bit per
				// slot removes the repeats: pairs (0,0) and (0,1) give one texture and two
				// samplers, which with one constant buffer makes BoundResources 4.
				for (const d3d11layer::ShaderResource& pair : m_container.resources)
				{
					textures |= (1u << pair.slot);
					// A texture read without a sampler adds no bit; NoSampler must not be used as
					// a shift count.
					samplers |= (pair.sampler == d3d11layer::NoSampler ? 0u : (1u << pair.sampler));
				}
				desc->BoundResources = static_cast<UINT>(
					m_container.constantBuffers.size() + std::popcount(textures) + std::popcount(samplers));
				desc->InputParameters = static_cast<UINT>(m_container.inputs.size());
				return d3d11layer::S_OK;
			}

			HRESULT GetInputParameterDesc(const UINT index, D3D11_SIGNATURE_PARAMETER_DESC* desc) override
			{
				if (!desc || index >= m_container.inputs.size())
				{
					return d3d11layer::E_INVALIDARG;
				}
				const d3d11layer::ShaderInput& input = m_container.inputs[index];
				*desc = D3D11_SIGNATURE_PARAMETER_DESC{};
				// Points into m_container, so the name is valid only while this reflection object
				// lives.
				desc->SemanticName = input.semantic.c_str();
				desc->SemanticIndex = input.semanticIndex;
				desc->Register = input.location;
				desc->ComponentType = ComponentTypeOf(input.type);
				// This location marks a system value; any semantic other than SV_INSTANCEID is
				// reported as the vertex ID.
				if (input.location == d3d11layer::SystemValueLocation)
				{
					desc->SystemValueType = (input.semantic == "SV_INSTANCEID" ? D3D_NAME_INSTANCE_ID : D3D_NAME_VERTEX_ID);
				}
				// One low bit per component: 3 gives 0b0111, and 4 or more gives 0b1111.
				desc->Mask = static_cast<std::uint8_t>((1u << std::min<std::uint32_t>(input.components, 4)) - 1);
				desc->ReadWriteMask = desc->Mask;
				return d3d11layer::S_OK;
			}

			HRESULT QueryInterface(d3d11layer::REFIID riid, void** object) override
			{
				return d3d11layer::AnswerInterface<ID3D11ShaderReflection, d3d11layer::IUnknown>(this, riid, object);
			}

		private:
			d3d11layer::ShaderContainer m_container;
		};
	}

	HRESULT D3DReflect(const void* sourceData, const SIZE_T sourceSize, d3d11layer::REFIID interfaceId, void** reflector)
	{
		if (!reflector)
		{
			return d3d11layer::E_INVALIDARG;
		}
		*reflector = nullptr;
		// Compares addresses, not contents, so the caller has to pass the
		// IID_ID3D11ShaderReflection object itself.
		if (&interfaceId != &IID_ID3D11ShaderReflection)
		{
			return d3d11layer::E_NOINTERFACE;
		}
		// Null data becomes an empty optional, sharing the E_INVALIDARG path with bytes that don't
		// parse.
		std::optional<d3d11layer::ShaderContainer> container =
			(sourceData ? d3d11layer::ReadShaderContainer(sourceData, sourceSize) : std::nullopt);
		if (!container)
		{
			return d3d11layer::E_INVALIDARG;
		}
		*reflector = static_cast<ID3D11ShaderReflection*>(new ShaderReflection{ std::move(*container) });
		return d3d11layer::S_OK;
	}
}
