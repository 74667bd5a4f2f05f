/*
 * Implements downsampling and Gaussian blur as textured 2D draws into a render texture. Each
 * filter validates its arguments, returns early on a back end that draws no pixels, and then sets
 * target, states and pixel shader through scoped objects before drawing the source region at the
 * origin. The two-pass blur reuses the single-pass check and draw, with `internal` carrying the
 * result between them.
 */
#include "engine/render/shader/ShaderFilters.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/render/shader/EngineShaderSet.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/BackendTraits.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/shader/IVelkorShader.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/2d/ScopedCustomShader2D.hpp"
#include "engine/render/2d/ScopedRenderStates2D.hpp"
#include "engine/render/2d/ScopedRenderTarget2D.hpp"
#include "engine/render/texture/TextureRegion.hpp"

namespace vlk::Shader
{
	namespace
	{
		/// The headless back end draws nothing, so the filters stop there once their arguments are checked.
		[[nodiscard]] bool HeadlessRenderer()
		{
			// Availability is tested first so that the renderer component is not asked for without
			// an engine; in that case the answer is false.
			return (detail::EngineAvailable() &&
				!detail::FindBackendTraits(ToRendererKind(VELKOR_ENGINE(Renderer)->rendererKind())).drawsPixels);
		}

		[[nodiscard]] const PixelShader& EnginePixelShader(const EnginePS shader)
		{
			return VELKOR_ENGINE(Shader)->getEnginePS(static_cast<uint32>(shader));
		}

		// Sizes other than 5 and 9 are not rejected: 7, for example, selects the 13-tap shader.
		[[nodiscard]] EnginePS BlurShader(const int32 filterSize) noexcept
		{
			switch (filterSize)
			{
			case 5:
				return EnginePS::GaussianBlur_5;
			case 9:
				return EnginePS::GaussianBlur_9;
			default:
				return EnginePS::GaussianBlur_13;
			}
		}

		void CheckGaussianBlur(const TextureRegion& from, const RenderTexture& to)
		{
			if (from.texture.isEmpty())
			{
				throw Error{ U"Shader::GaussianBlur(): from.texture is empty" };
			}
			if (to.isEmpty())
			{
				throw Error{ U"Shader::GaussianBlur(): to is empty" };
			}
			const Point toSize = to.size();
			// The pass draws the region unscaled, so a different size would leave part of the
			// target uncovered or cut the image off. The comparison is exact: a region 255.5 wide
			// does not fit a target 256 wide.
			if ((from.size.x != static_cast<float>(toSize.x)) || (from.size.y != static_cast<float>(toSize.y)))
			{
				throw Error{ U"Shader::GaussianBlur(): from.size != to.size()" };
			}
			// A texture cannot be read as the source while it is the render target.
			if (from.texture.id() == to.id())
			{
				throw Error{ U"Shader::GaussianBlur(): from.texture == to" };
			}
		}

		/// One pass, the checks already made.
		void DrawGaussianBlur(
			const TextureRegion& from, const RenderTexture& to, const Vec2& direction, const int32 filterSize)
		{
			// These three objects must stay alive until the draw below has been made; they end in
			// reverse order when the function returns.
			const ScopedRenderTarget2D target{ to };
			const ScopedRenderStates2D states{ BlendState::NoBlend, SamplerState::ClampLinear,
				RasterizerState::SolidCullNone };
			const ScopedCustomShader2D shader{ EnginePixelShader(BlurShader(filterSize)) };

			// One source texel along each axis, within the region's UV range.
			const float du = ((from.uvRect.right - from.uvRect.left) / from.size.x);
			// With v running from 0.25 to 0.75 over a region 128 high, dv is 0.5 / 128 =
			// 0.00390625, one texel of a texture 256 high.
			const float dv = ((from.uvRect.bottom - from.uvRect.top) / from.size.y);
			// Must come before the draw that uses it. The first two values are the texel step, the
			// last two the blur direction narrowed to float.
			Graphics2D::Internal::SetInternalPSConstants(
				Float4{ du, dv, static_cast<float>(direction.x), static_cast<float>(direction.y) });

			from.draw(0.0, 0.0);
		}
	}

	void DownSample(const TextureRegion& from, const RenderTexture& to)
	{
		if (from.texture.isEmpty())
		{
			throw Error{ U"Shader::DownSample(): from.texture is empty" };
		}
		if (to.isEmpty())
		{
			throw Error{ U"Shader::DownSample(): to is empty" };
		}
		if (from.texture.id() == to.id())
		{
			throw Error{ U"Shader::DownSample(): from.texture == to" };
		}
		if (HeadlessRenderer())
		{
			return;
		}

		const ScopedRenderTarget2D target{ to };
		const ScopedRenderStates2D states{ BlendState::NoBlend, SamplerState::ClampLinear,
			RasterizerState::SolidCullNone };
		const ScopedCustomShader2D shader{ EnginePixelShader(EnginePS::Copy) };
		const Point size = to.size();
		// Stretches the region to the target on each axis separately, so the aspect ratio may
		// change: 1920x1080 into 480x480 fills the whole square. This is why no size check is
		// needed above.
		from.resized(size.x, size.y).draw(0.0, 0.0);
	}

	void GaussianBlur(const TextureRegion& from, const RenderTexture& to, const Vec2& direction, const int32 filterSize)
	{
		CheckGaussianBlur(from, to);
		if (HeadlessRenderer())
		{
			return;
		}
		DrawGaussianBlur(from, to, direction, filterSize);
	}

	// A Gaussian kernel splits into a horizontal and a vertical pass, so 13 taps take 26 samples
	// per pixel instead of 169. `from` and `to` are not compared with each other: they may share a
	// texture, since the first pass has finished with `from` before the second writes `to`.
	void GaussianBlur(
		const TextureRegion& from, const RenderTexture& internal, const RenderTexture& to, const int32 filterSize)
	{
		// Both passes are checked before the first one records anything.
		const TextureRegion whole{ internal };
		// In an error from this call, "to" means `internal`; in one from the next call, "from"
		// does. Together they force one size on all three.
		CheckGaussianBlur(from, internal);
		CheckGaussianBlur(whole, to);
		if (HeadlessRenderer())
		{
			return;
		}

		DrawGaussianBlur(from, internal, Vec2{ 1.0, 0.0 }, filterSize);
		DrawGaussianBlur(whole, to, Vec2{ 0.0, 1.0 }, filterSize);
	}
}
