// The texture region's transformations and draws, and the clipped draw it shares with Texture. A transformation is
// arithmetic on the UV rectangle and the size, and a draw is one call of the 2D renderer, so a game can make regions
// freely each frame; the region holds its texture alive while it exists.
#include "engine/render/texture/TextureRegion.hpp"
#include <algorithm>
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] Float2 ToFloat2(const double x, const double y) noexcept
		{
			return { static_cast<float>(x), static_cast<float>(y) };
		}

		[[nodiscard]] FloatRect ToFloatRect(
			const double left, const double top, const double right, const double bottom) noexcept
		{
			return { static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
				static_cast<float>(bottom) };
		}
	}

	// The whole texture, one pixel per texel. The size is copied into the region, so scaling or
	// resizing changes that copy and not the texture.
	TextureRegion::TextureRegion(const Texture& _texture)
		: texture{ _texture },
		  uvRect{ 0.0f, 0.0f, 1.0f, 1.0f }
	{
		const Point s = texture.size();
		size = ToFloat2(s.x, s.y);
	}

	// Nothing is checked or clamped: the UV edges may lie outside 0 to 1 or be reversed, which
	// stretched and mirrored rely on, and the size need not match the UV area.
	TextureRegion::TextureRegion(const Texture& _texture, const FloatRect& _uvRect, const Vec2& _size)
		: texture{ _texture },
		  uvRect{ _uvRect },
		  size{ ToFloat2(_size.x, _size.y) }
	{}

	TextureRegion::TextureRegion(const Texture& _texture, const float left, const float top, const float right,
		const float bottom, const double w, const double h)
		: TextureRegion{ _texture, FloatRect{ left, top, right, bottom }, Vec2{ w, h } }
	{}

	RectF TextureRegion::region(const double x, const double y) const
	{
		return { x, y, size.x, size.y };
	}

	RectF TextureRegion::region(const Vec2 pos) const
	{
		return region(pos.x, pos.y);
	}

	RectF TextureRegion::regionAt(const double x, const double y) const
	{
		// Half the size is taken off the position: a 100 by 50 region centred on (200, 100) starts
		// at (150, 75).
		return { (x - size.x * 0.5), (y - size.y * 0.5), size.x, size.y };
	}

	RectF TextureRegion::regionAt(const Vec2 pos) const
	{
		return regionAt(pos.x, pos.y);
	}

	TextureRegion TextureRegion::mirrored() const
	{
		TextureRegion result{ *this };
		// Exchanging the two edges reverses the direction in which U runs: 0.25 to 0.5 becomes 0.5
		// to 0.25. The size is untouched, and a second call restores the region.
		std::swap(result.uvRect.left, result.uvRect.right);
		return result;
	}

	TextureRegion TextureRegion::mirrored(const bool doMirror) const
	{
		return (doMirror ? mirrored() : *this);
	}

	TextureRegion TextureRegion::flipped() const
	{
		TextureRegion result{ *this };
		std::swap(result.uvRect.top, result.uvRect.bottom);
		return result;
	}

	TextureRegion TextureRegion::flipped(const bool doFlip) const
	{
		return (doFlip ? flipped() : *this);
	}

	TextureRegion TextureRegion::scaled(const double s) const
	{
		return scaled(s, s);
	}

	TextureRegion TextureRegion::scaled(const double sx, const double sy) const
	{
		// Only the drawing size changes; the UV rectangle is passed on, so the same texels cover
		// the new area. Factors multiply the current size, so scaled(2) called twice makes each
		// side four times as long.
		return { texture, uvRect, Vec2{ (size.x * sx), (size.y * sy) } };
	}

	TextureRegion TextureRegion::scaled(const Vec2 s) const
	{
		return scaled(s.x, s.y);
	}

	TextureRegion TextureRegion::resized(const double _size) const
	{
		// Both sides get the same length, so a 200 by 100 region resized to 50 becomes 50 by 50
		// and its aspect ratio is not kept.
		return resized(_size, _size);
	}

	TextureRegion TextureRegion::resized(const double w, const double h) const
	{
		return { texture, uvRect, Vec2{ w, h } };
	}

	TextureRegion TextureRegion::resized(const Vec2 _size) const
	{
		return resized(_size.x, _size.y);
	}

	TextureRegion TextureRegion::stretched(const double x, const double y) const
	{
		// Texels of the texture itself, so the border grows by whole source pixels whatever the drawing size.
		const Point t = texture.size();
		// Divided by the texture's size, not the region's: on a texture 100 texels wide, x = 2
		// gives du = 0.02, and a UV range of 0 to 1 becomes -0.02 to 1.02.
		const double du = (x / t.x), dv = (y / t.y);
		const FloatRect uv =
			ToFloatRect((uvRect.left - du), (uvRect.top - dv), (uvRect.right + du), (uvRect.bottom + dv));
		return { texture, uv, Vec2{ (size.x + 2 * x), (size.y + 2 * y) } };
	}

	TextureRegion TextureRegion::stretched(const Vec2 xy) const
	{
		return stretched(xy.x, xy.y);
	}

	TextureRegion TextureRegion::fitted(double w, double h, const bool scaleUp) const
	{
		const double W = size.x, H = size.y;
		if (!scaleUp)
		{
			// Capping the box first at the region's current size keeps the scale chosen below from
			// passing 1.
			w = std::min(w, W);
			h = std::min(h, H);
		}
		// The smaller of the two scales fits both sides. For a 200 by 100 region in a 100 by 100
		// box, h / H is 1 and w / W is 0.5, so the box's width is used and the height becomes 50.
		const Vec2 fitted = ((h / H) > (w / W)) ? Vec2{ w, (w / W * H) } : Vec2{ (h / H * W), h };
		return { texture, uvRect, fitted };
	}

	TextureRegion TextureRegion::fitted(const Vec2 _size, const bool scaleUp) const
	{
		return fitted(_size.x, _size.y, scaleUp);
	}

	TexturedQuad TextureRegion::rotated(const double angle) const
	{
		return { texture, uvRect, RectF{ 0.0, 0.0, size.x, size.y }.rotated(angle),
			Float2{ (size.x * 0.5f), (size.y * 0.5f) } };
	}

	TexturedQuad TextureRegion::rotatedAt(const double x, const double y, const double angle) const
	{
		// The pivot (x, y) is measured from the region's top-left corner, since the rectangle
		// starts at (0, 0); the same point is passed on with the quad.
		return { texture, uvRect, RectF{ 0.0, 0.0, size.x, size.y }.rotatedAt(x, y, angle), ToFloat2(x, y) };
	}

	TexturedQuad TextureRegion::rotatedAt(const Vec2& pos, const double angle) const
	{
		return rotatedAt(pos.x, pos.y, angle);
	}

	TexturedRoundRect TextureRegion::rounded(const double r) const
	{
		// The radius is passed on as given, in the units of the drawing size: scaling the region
		// first does not scale r.
		return { texture, uvRect, RoundRect{ 0.0, 0.0, size.x, size.y, r } };
	}

	RectF TextureRegion::draw(const ColorF& diffuse) const
	{
		return draw(0.0, 0.0, diffuse);
	}

	RectF TextureRegion::draw(const double x, const double y, const ColorF& diffuse) const
	{
		// The edges are summed in double and only then narrowed to float, while the rectangle
		// returned keeps the position in double.
		VELKOR_ENGINE(Renderer2D)
			->addTexturedRect(texture, ToFloatRect(x, y, (x + size.x), (y + size.y)), uvRect, diffuse.toFloat4());
		return { x, y, size.x, size.y };
	}

	RectF TextureRegion::draw(const Vec2& pos, const ColorF& diffuse) const
	{
		return draw(pos.x, pos.y, diffuse);
	}

	RectF TextureRegion::draw(
		const double x, const double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		// The colours belong to the corners of the drawn rectangle, clockwise from the top left,
		// so mirroring the region, which only exchanges UV edges, does not move them.
		VELKOR_ENGINE(Renderer2D)
			->addTexturedRect(texture, ToFloatRect(x, y, (x + size.x), (y + size.y)), uvRect,
				{ c0.toFloat4(), c1.toFloat4(), c2.toFloat4(), c3.toFloat4() });
		return { x, y, size.x, size.y };
	}

	RectF TextureRegion::draw(
		const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		return draw(pos.x, pos.y, c0, c1, c2, c3);
	}

	RectF TextureRegion::draw(const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		return draw(0.0, 0.0, c0, c1, c2, c3);
	}

	RectF TextureRegion::drawAt(const double x, const double y, const ColorF& diffuse) const
	{
		// The half sizes are taken in float.
		const float hw = (size.x * 0.5f), hh = (size.y * 0.5f);
		VELKOR_ENGINE(Renderer2D)
			->addTexturedRect(texture, ToFloatRect((x - hw), (y - hh), (x + hw), (y + hh)), uvRect, diffuse.toFloat4());
		return { (x - hw), (y - hh), size.x, size.y };
	}

	RectF TextureRegion::drawAt(const Vec2& pos, const ColorF& diffuse) const
	{
		return drawAt(pos.x, pos.y, diffuse);
	}

	RectF TextureRegion::drawAt(
		const double x, const double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		const float hw = (size.x * 0.5f), hh = (size.y * 0.5f);
		VELKOR_ENGINE(Renderer2D)
			->addTexturedRect(texture, ToFloatRect((x - hw), (y - hh), (x + hw), (y + hh)), uvRect,
				{ c0.toFloat4(), c1.toFloat4(), c2.toFloat4(), c3.toFloat4() });
		return { (x - hw), (y - hh), size.x, size.y };
	}

	RectF TextureRegion::drawAt(
		const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		return drawAt(pos.x, pos.y, c0, c1, c2, c3);
	}

	RectF TextureRegion::drawClipped(const double x, const double y, const RectF& clipRect, const ColorF& diffuse) const
	{
		return detail::DrawTextureClipped(texture, x, y, size.x, size.y, uvRect, clipRect, diffuse);
	}

	RectF TextureRegion::drawClipped(const Vec2& pos, const RectF& clipRect, const ColorF& diffuse) const
	{
		return drawClipped(pos.x, pos.y, clipRect, diffuse);
	}

	RectF TextureRegion::drawAtClipped(
		const double x, const double y, const RectF& clipRect, const ColorF& diffuse) const
	{
		// Turns the centre into the top-left corner that drawClipped takes; the clip rectangle is
		// not shifted.
		return drawClipped((x - size.x * 0.5), (y - size.y * 0.5), clipRect, diffuse);
	}

	RectF TextureRegion::drawAtClipped(const Vec2& pos, const RectF& clipRect, const ColorF& diffuse) const
	{
		return drawAtClipped(pos.x, pos.y, clipRect, diffuse);
	}

	namespace detail
	{
		// Clipped on the CPU rather than with the scissor: the drawn rectangle is cut to the clip rectangle and its
		// UV rectangle in the same proportions, so that the part shown keeps its texels in place, and no state change
		// ends the batch of draws around it.
		RectF DrawTextureClipped(const Texture& texture, const double x, const double y, const double w, const double h,
			const FloatRect& uv, const RectF& clipRect, const ColorF& color)
		{
			const double left = std::max(clipRect.x, x);
			const double top = std::max(clipRect.y, y);
			const double clipRight = (clipRect.x + clipRect.w);
			const double clipBottom = (clipRect.y + clipRect.h);
			const double right = std::min(clipRight, (x + w));
			const double bottom = std::min(clipBottom, (y + h));

			// Edges that only touch count as no overlap, so a clip rectangle of zero width or
			// height draws nothing.
			if ((clipRight <= left) || (right <= clipRect.x) || (clipBottom <= top) || (bottom <= clipRect.y))
			{
				// The corner is still the clamped one; the zero size tells the caller that the
				// renderer was not called.
				return { left, top, 0.0, 0.0 };
			}

			// Interpolated inside the UV rectangle, so a mirrored or flipped one stays so inside the clip.
			const float uSpan = (uv.right - uv.left), vSpan = (uv.bottom - uv.top);
			// Each edge moves by the share of the drawn side cut off there. With x = 100, w = 200
			// and a clip from 150 to 250, a quarter goes on each side: U 0 to 1 becomes 0.25 to
			// 0.75, and a mirrored 1 to 0 becomes 0.75 to 0.25.
			const FloatRect clippedUV{ (static_cast<float>((left - x) / w) * uSpan + uv.left),
				(static_cast<float>((top - y) / h) * vSpan + uv.top),
				(uv.right - static_cast<float>((x + w - right) / w) * uSpan),
				(uv.bottom - static_cast<float>((y + h - bottom) / h) * vSpan) };
			VELKOR_ENGINE(Renderer2D)
				->addTexturedRect(texture, ToFloatRect(left, top, right, bottom), clippedUV, color.toFloat4());
			return { left, top, (right - left), (bottom - top) };
		}
	}
}
