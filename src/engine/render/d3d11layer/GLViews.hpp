// velkor: internal
#pragma once
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/GLResources.hpp"

namespace vlk::d3d11layer
{
	/// A view: the texture it shows. A render-target or depth view also drops the framebuffer objects made for it.
	template <class Interface>
	class GLView final : public RefCounted<Interface>
	{
	public:
		explicit GLView(GLTexture2D* texture)
			: m_texture{ texture }
		{}

		HRESULT QueryInterface(REFIID riid, void** object) override
		{
			return AnswerInterface<Interface, ID3D11View, IUnknown>(this, riid, object);
		}

		[[nodiscard]] GLTexture2D* texture() const noexcept { return m_texture.Get(); }

	private:
		~GLView() override;

		ComPtr<GLTexture2D> m_texture;
	};

	using GLShaderResourceView = GLView<ID3D11ShaderResourceView>;
	using GLRenderTargetView = GLView<ID3D11RenderTargetView>;
	using GLDepthStencilView = GLView<ID3D11DepthStencilView>;

	extern template class GLView<ID3D11ShaderResourceView>;
	extern template class GLView<ID3D11RenderTargetView>;
	extern template class GLView<ID3D11DepthStencilView>;
}
