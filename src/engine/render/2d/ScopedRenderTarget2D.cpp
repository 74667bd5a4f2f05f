/*
 * Redirects 2D drawing to another target with a viewport to match, then restores both.
 */
#include "engine/render/2d/ScopedRenderTarget2D.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/IVelkorRenderer.hpp"

namespace vlk
{
	ScopedRenderTarget2D::ScopedRenderTarget2D(const Optional<RenderTexture>& rt)
		: m_oldRenderTarget{ Graphics2D::Internal::GetRenderTarget() },
		  m_oldRenderTargetSaved{ true },
		  m_oldViewport{ Graphics2D::Internal::GetViewport() },
		  m_oldViewportSaved{ true }
	{
		Graphics2D::Internal::SetRenderTarget(rt);
		// A 256 x 128 texture gives Rect{ 0, 0, 256, 128 }; without a texture the size comes from
		// the scene buffer.
		const Point size = (rt ? rt->size() : VELKOR_ENGINE(Renderer)->sceneBufferSize());
		Graphics2D::Internal::SetViewport(Rect{ 0, 0, size.x, size.y });
	}

	ScopedRenderTarget2D::~ScopedRenderTarget2D()
	{
		if (m_oldRenderTargetSaved)
		{
			Graphics2D::Internal::SetRenderTarget(m_oldRenderTarget);
		}
		if (m_oldViewportSaved)
		{
			// A viewport that was empty when saved is set back as empty, not as a fixed rectangle.
			Graphics2D::Internal::SetViewport(m_oldViewport);
		}
		m_oldRenderTarget.reset();
	}
}
