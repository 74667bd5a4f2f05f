// The shapes' call operators that map a texture onto them; they live with the textured shapes they return.
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/render/texture/TexturedCircle.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/render/texture/TextureRegion.hpp"

namespace vlk
{
	namespace
	{
		// The full extent of a texture in normalised coordinates. The overloads that take a
		// Texture pass it, while those that take a TextureRegion pass the region's own uvRect.
		constexpr FloatRect WholeUV{ 0.0f, 0.0f, 1.0f, 1.0f };

		/// The corners' mean, summed in corner order in double, then rounded to float.
		[[nodiscard]] Float2 CornerMean(const Quad& q) noexcept
		{
			// This is the mean of the four corners, not the centre of area, and the two can differ
			// for an irregular quad. Corners with x of 0, 10, 12 and 2 sum to 24, and 24 * 0.25
			// gives 6.
			return { static_cast<float>((q.p0.x + q.p1.x + q.p2.x + q.p3.x) * 0.25),
				static_cast<float>((q.p0.y + q.p1.y + q.p2.y + q.p3.y) * 0.25) };
		}
	}

	TexturedQuad Rect::operator()(const Texture& texture) const
	{
		// The rectangle becomes a Quad so that it can share TexturedQuad, but the centre comes
		// from the rectangle itself instead of being averaged from the converted corners.
		return { texture, WholeUV, Quad{ *this }, Float2{ center() } };
	}

	TexturedQuad Rect::operator()(const TextureRegion& textureRegion) const
	{
		return { textureRegion.texture, textureRegion.uvRect, Quad{ *this }, Float2{ center() } };
	}

	TexturedQuad RectF::operator()(const Texture& texture) const
	{
		return { texture, WholeUV, Quad{ *this }, Float2{ center() } };
	}

	TexturedQuad RectF::operator()(const TextureRegion& textureRegion) const
	{
		return { textureRegion.texture, textureRegion.uvRect, Quad{ *this }, Float2{ center() } };
	}

	TexturedCircle Circle::operator()(const Texture& texture) const
	{
		return { texture, WholeUV, *this };
	}

	TexturedCircle Circle::operator()(const TextureRegion& textureRegion) const
	{
		return { textureRegion.texture, textureRegion.uvRect, *this };
	}

	TexturedQuad Quad::operator()(const Texture& texture) const
	{
		// A free quad gets its centre from the corner mean, since its corners need not form a
		// rectangle.
		return { texture, WholeUV, *this, CornerMean(*this) };
	}

	TexturedQuad Quad::operator()(const TextureRegion& textureRegion) const
	{
		return { textureRegion.texture, textureRegion.uvRect, *this, CornerMean(*this) };
	}

	TexturedRoundRect RoundRect::operator()(const Texture& texture) const
	{
		// The shape is handed over whole, not as a Quad, which keeps its corner radius.
		return { texture, WholeUV, *this };
	}

	TexturedRoundRect RoundRect::operator()(const TextureRegion& textureRegion) const
	{
		return { textureRegion.texture, textureRegion.uvRect, *this };
	}
}
