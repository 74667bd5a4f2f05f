// velkor: internal
#pragma once
#include <vector>
#include "engine/core/Types.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"
#include "engine/render/d3d11layer/ShaderContainer.hpp"

namespace vlk::d3d11layer
{
	/// A separable GL program made from a shader container, its blocks bound at the back end's numbering.
	template <class Interface>
	class GLShader final : public RefCounted<Interface>
	{
	public:
		explicit GLShader(ShaderContainer container)
			: m_container{ std::move(container) }
		{}

		/// Compiles and links the program; false (with one fail line) when the driver refuses it.
		[[nodiscard]] bool create();

		HRESULT QueryInterface(REFIID riid, void** object) override
		{
			return AnswerInterface<Interface, IUnknown>(this, riid, object);
		}

		[[nodiscard]] uint32 program() const noexcept { return m_program; }

		[[nodiscard]] const ShaderContainer& container() const noexcept { return m_container; }

	private:
		~GLShader() override;

		ShaderContainer m_container;

		uint32 m_program = 0;
	};

	using GLVertexShader = GLShader<ID3D11VertexShader>;
	using GLPixelShader = GLShader<ID3D11PixelShader>;

	extern template class GLShader<ID3D11VertexShader>;
	extern template class GLShader<ID3D11PixelShader>;

	/// One element of an input layout that the vertex shader reads, with the attribute location it reads it at.
	struct GLInputElement
	{
		uint32 slot = 0;

		uint32 offset = 0;

		uint32 components = 0;

		uint32 location = 0;

		/// What the attribute is to the shader: GL_FLOAT, or GL_INT or GL_UNSIGNED_INT for an integer input, which
		/// gets the data's bits.
		uint32 type = 0;
	};

	class GLInputLayout final : public RefCounted<ID3D11InputLayout>
	{
	public:
		explicit GLInputLayout(std::vector<GLInputElement> elements)
			: m_elements{ std::move(elements) }
		{}

		HRESULT QueryInterface(REFIID riid, void** object) override
		{
			return AnswerInterface<ID3D11InputLayout, IUnknown>(this, riid, object);
		}

		[[nodiscard]] const std::vector<GLInputElement>& elements() const noexcept { return m_elements; }

	private:
		std::vector<GLInputElement> m_elements;
	};

	/// The container's input signature checked against the layout, as Direct3D checks it: E_INVALIDARG when the
	/// shader reads a semantic (name and index) that no element gives, or when an element is malformed: no
	/// semantic, a format other than two, three or four floats, a slot past 15, per-instance data, or a semantic
	/// given twice. Elements the shader does not read are fine and left unbound. Any float count feeds any input
	/// (missing components read as 0, w as 1), and an integer input reads the floats' bits. `matched` gets one
	/// element per input read.
	[[nodiscard]] HRESULT MatchInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT count,
		const ShaderContainer& shader, std::vector<GLInputElement>& matched);

	/// Elements one input layout may hold (D3D11_IA_VERTEX_INPUT_STRUCTURE_ELEMENT_COUNT) and the attribute
	/// locations the layer feeds.
	inline constexpr uint32 MaxInputElements = 32;

	inline constexpr uint32 MaxInputLocations = 16;

	/// Texture and sampler slots per stage.
	inline constexpr uint32 SlotsPerStage = 8;

	/// GL numbering: each stage has `UnitsPerStage` texture units, one per texture and sampler pair of its shader,
	/// the pixel stage's from 0 and the vertex stage's from 16; pixel-stage constant buffers from binding 12.
	inline constexpr uint32 VertexTextureUnitBase = UnitsPerStage;

	inline constexpr uint32 PixelBlockBindingBase = 12;
}
