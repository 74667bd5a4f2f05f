/*
 * Ends a view's life: render-target and depth views have the framebuffers cached under their
 * address dropped, at once or queued.
 */
#include "engine/render/d3d11layer/GLViews.hpp"
#include "engine/render/d3d11layer/LayerContext.hpp"

namespace vlk::d3d11layer
{
	template <class Interface>
	GLView<Interface>::~GLView()
	{
		if constexpr (!std::is_same_v<Interface, ID3D11ShaderResourceView>)
		{
			// Only the address is kept: it names the cache entries.
			LayerContext::Get().runOrQueue([view = static_cast<const void*>(this)] {
				// Otherwise a new view at the same address could match a stale entry.
				LayerContext::Get().dropFramebuffersOf(view);
			});
		}
	}

	template class GLView<ID3D11ShaderResourceView>;
	template class GLView<ID3D11RenderTargetView>;
	template class GLView<ID3D11DepthStencilView>;
}
