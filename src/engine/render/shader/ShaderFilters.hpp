#pragma once
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	class RenderTexture;
	struct TextureRegion;

	/// Image filters that run on the device as ordinary 2D draws. Each switches the render target, the render
	/// states and the pixel shader for the call only; misuse throws Error before anything is recorded. On the
	/// headless back end they check their arguments in the same way and then draw nothing.
	namespace Shader
	{
		/// Copies the region into the whole of `to`, scaled with linear filtering.
		void DownSample(const TextureRegion& from, const RenderTexture& to);

		/// One blur pass along `direction` (in texels of the region) into `to`, which must have the region's size.
		/// The kernel has 5 taps for filterSize 5, 9 for 9 and 13 for any other value.
		void GaussianBlur(
			const TextureRegion& from, const RenderTexture& to, const Vec2& direction, int32 filterSize = 13);

		/// A horizontal pass into `internal`, then a vertical one from all of `internal` into `to`; all three have one
		/// size, and `internal` differs from both others.
		void GaussianBlur(
			const TextureRegion& from, const RenderTexture& internal, const RenderTexture& to, int32 filterSize = 13);
	}
}
