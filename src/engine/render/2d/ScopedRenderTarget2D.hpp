#pragma once
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/texture/RenderTexture.hpp"

namespace vlk
{
	/// Draws into a render texture (none = the scene) for its lifetime, with a viewport of the whole target;
	/// restores the previous target, then the previous viewport.
	class ScopedRenderTarget2D
	{
	public:
		explicit ScopedRenderTarget2D(const Optional<RenderTexture>& rt);

		ScopedRenderTarget2D(const ScopedRenderTarget2D&) = delete;
		ScopedRenderTarget2D& operator=(const ScopedRenderTarget2D&) = delete;

		~ScopedRenderTarget2D();

	private:
		Optional<RenderTexture> m_oldRenderTarget;

		bool m_oldRenderTargetSaved = false;

		Optional<Rect> m_oldViewport;

		bool m_oldViewportSaved = false;
	};
}
