#pragma once
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/render/texture/Texture.hpp"

namespace vlk
{
	/// An axis-aligned part of a texture (its UV rectangle) with a drawing size. Its transformations change only
	/// the UV rectangle and the size; each draw call makes one textured-rectangle call of the 2D renderer.
	struct TextureRegion
	{
		Texture texture;

		/// Left > right mirrors, top > bottom flips; values outside 0..1 repeat or clamp by the sampler.
		FloatRect uvRect;

		/// Drawing size in pixels.
		Float2 size;

		/// The whole texture at its own size.
		explicit TextureRegion(const Texture& _texture);

		TextureRegion(const Texture& _texture, const FloatRect& _uvRect, const Vec2& _size);

		TextureRegion(const Texture& _texture, float left, float top, float right, float bottom, double w, double h);

		[[nodiscard]] RectF region(double x, double y) const;

		[[nodiscard]] RectF region(Vec2 pos = Vec2{ 0, 0 }) const;

		[[nodiscard]] RectF regionAt(double x, double y) const;

		[[nodiscard]] RectF regionAt(Vec2 pos) const;

		/// Left and right exchanged.
		[[nodiscard]] TextureRegion mirrored() const;

		[[nodiscard]] TextureRegion mirrored(bool doMirror) const;

		/// Top and bottom exchanged.
		[[nodiscard]] TextureRegion flipped() const;

		[[nodiscard]] TextureRegion flipped(bool doFlip) const;

		[[nodiscard]] TextureRegion scaled(double s) const;

		[[nodiscard]] TextureRegion scaled(double sx, double sy) const;

		[[nodiscard]] TextureRegion scaled(Vec2 s) const;

		/// Both sides become `size` (unlike Texture::resized, which keeps the aspect ratio).
		[[nodiscard]] TextureRegion resized(double size) const;

		[[nodiscard]] TextureRegion resized(double w, double h) const;

		[[nodiscard]] TextureRegion resized(Vec2 size) const;

		/// Grows by x texels left and right and y texels top and bottom (of the texture's own pixels); negative
		/// values shrink it.
		[[nodiscard]] TextureRegion stretched(double x, double y) const;

		[[nodiscard]] TextureRegion stretched(Vec2 xy) const;

		/// The largest size inside (w, h) with this region's aspect ratio; without scaleUp never larger than now.
		[[nodiscard]] TextureRegion fitted(double w, double h, bool scaleUp = true) const;

		[[nodiscard]] TextureRegion fitted(Vec2 size, bool scaleUp = true) const;

		/// Rotated about the region's centre.
		[[nodiscard]] TexturedQuad rotated(double angle) const;

		[[nodiscard]] TexturedQuad rotatedAt(double x, double y, double angle) const;

		[[nodiscard]] TexturedQuad rotatedAt(const Vec2& pos, double angle) const;

		[[nodiscard]] TexturedRoundRect rounded(double r) const;

		// Drawing; each returns the rectangle covered.

		RectF draw(const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF draw(double x, double y, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF draw(const Vec2& pos, const ColorF& diffuse = ColorF{ 1.0 }) const;

		/// Corner colours top-left, top-right, bottom-right, bottom-left.
		RectF draw(double x, double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		RectF draw(const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		RectF draw(const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		RectF drawAt(double x, double y, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawAt(const Vec2& pos, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawAt(double x, double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		RectF drawAt(const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		/// Only the part inside the clip rectangle, its UV interpolated inside this region's (so a mirrored region
		/// stays mirrored); returns that part, zero-sized at the clipped corner when nothing is drawn.
		RectF drawClipped(double x, double y, const RectF& clipRect, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawClipped(const Vec2& pos, const RectF& clipRect, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawAtClipped(double x, double y, const RectF& clipRect, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawAtClipped(const Vec2& pos, const RectF& clipRect, const ColorF& diffuse = ColorF{ 1.0 }) const;
	};

	namespace detail
	{
		/// Draws the part of a W × H picture at (x, y) with the UV rectangle uv that lies inside the clip rectangle.
		RectF DrawTextureClipped(const Texture& texture, double x, double y, double w, double h, const FloatRect& uv,
			const RectF& clipRect, const ColorF& color);
	}
}
