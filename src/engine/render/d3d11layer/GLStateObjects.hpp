// velkor: internal
#pragma once
#include "engine/core/Types.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk::d3d11layer
{
	/// An immutable state object: its description, applied by the context with set-if-changed calls.
	template <class Interface, class Desc>
	class GLStateObject final : public RefCounted<Interface>
	{
	public:
		// Copies the description, so the caller's need not outlive this object.
		explicit GLStateObject(const Desc& desc) noexcept
			: m_desc{ desc }
		{}

		HRESULT QueryInterface(REFIID riid, void** object) override
		{
			return AnswerInterface<Interface, IUnknown>(this, riid, object);
		}

		[[nodiscard]] const Desc& desc() const noexcept { return m_desc; }

	private:
		// Set by the constructor and not changed by any method, so a reference from desc() stays
		// valid and constant while the object lives.
		Desc m_desc;
	};

	using GLBlendState = GLStateObject<ID3D11BlendState, D3D11_BLEND_DESC>;
	using GLRasterizerState = GLStateObject<ID3D11RasterizerState, D3D11_RASTERIZER_DESC>;
	using GLDepthStencilState = GLStateObject<ID3D11DepthStencilState, D3D11_DEPTH_STENCIL_DESC>;

	/// A GL sampler object.
	class GLSamplerState final : public RefCounted<ID3D11SamplerState>
	{
	public:
		// Only stores the description and touches no GL; create() makes the sampler object.
		explicit GLSamplerState(const D3D11_SAMPLER_DESC& desc) noexcept
			: m_desc{ desc }
		{}

		void create();

		HRESULT QueryInterface(REFIID riid, void** object) override
		{
			return AnswerInterface<ID3D11SamplerState, IUnknown>(this, riid, object);
		}

		// 0 until create() has run; in GL, binding sampler 0 leaves a unit to the texture's own
		// parameters.
		[[nodiscard]] uint32 name() const noexcept { return m_name; }

	private:
		// Deletes the GL sampler now if this thread may take the context, otherwise queues the
		// deletion.
		~GLSamplerState() override;

		D3D11_SAMPLER_DESC m_desc;

		uint32 m_name = 0;
	};

	/// GL's blend factor, equation and comparison for Direct3D's numbers.
	[[nodiscard]] uint32 GLBlendFactor(D3D11_BLEND blend) noexcept;

	// Unlisted operations become addition.
	[[nodiscard]] uint32 GLBlendEquation(D3D11_BLEND_OP op) noexcept;

	// Unlisted functions become GL_ALWAYS, so the test passes.
	[[nodiscard]] uint32 GLComparison(D3D11_COMPARISON_FUNC function) noexcept;
}
