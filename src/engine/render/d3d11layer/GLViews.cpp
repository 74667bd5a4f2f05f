#include "engine/render/d3d11layer/GLViews.hpp"
#include "engine/render/d3d11layer/LayerContext.hpp"

namespace vlk::d3d11layer
{
	template <class Interface>
	GLView<Interface>::~GLView()
	{
		if constexpr (!std::is_same_v<Interface, ID3D11ShaderResourceView>)
		{
			ContextScope scope{ U"ID3D11View::Release()" };
			if (scope.ok())
			{
				LayerContext::Get().dropFramebuffersOf(this);
			}
		}
	}

	template class GLView<ID3D11ShaderResourceView>;
	template class GLView<ID3D11RenderTargetView>;
	template class GLView<ID3D11DepthStencilView>;
}
