/*
 * Hands a textured rounded rectangle to the 2D renderer and returns the one it covers. The
 * positioned forms build a temporary with the new place and draw that, so a single method makes
 * the renderer call and the stored rectangle stays unchanged.
 */
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk
{
	TexturedRoundRect::TexturedRoundRect(const Texture& _texture, const FloatRect& _uvRect, const RoundRect& _rect)
		: rect{ _rect },
		  texture{ _texture },
		  uvRect{ _uvRect }
	{}

	TexturedRoundRect::TexturedRoundRect(
		const Texture& _texture, const float l, const float t, const float r, const float b, const RoundRect& _rect)
		: TexturedRoundRect{ _texture, FloatRect{ l, t, r, b }, _rect }
	{}

	RoundRect TexturedRoundRect::draw(const ColorF& diffuse) const
	{
		// The renderer takes edges here, not a size: x 10 and w 30 give left 10 and right 40. The
		// sum is made before narrowing to float.
		const FloatRect area{ static_cast<float>(rect.x), static_cast<float>(rect.y),
			static_cast<float>(rect.x + rect.w), static_cast<float>(rect.y + rect.h) };
		VELKOR_ENGINE(Renderer2D)
			->addTexturedRoundRect(texture, area, static_cast<float>(rect.w), static_cast<float>(rect.h),
				static_cast<float>(rect.r), uvRect, diffuse.toFloat4());
		return rect;
	}

	RoundRect TexturedRoundRect::draw(const double x, const double y, const ColorF& diffuse) const
	{
		return TexturedRoundRect{ texture, uvRect, rect.movedBy(x, y) }.draw(diffuse);
	}

	RoundRect TexturedRoundRect::draw(const Vec2& pos, const ColorF& diffuse) const
	{
		return draw(pos.x, pos.y, diffuse);
	}

	RoundRect TexturedRoundRect::drawAt(const double x, const double y, const ColorF& diffuse) const
	{
		// Half the size is taken off to centre it: w 40 at x 100 starts at 80. Size and radius are
		// kept.
		const RoundRect placed{ (x - rect.w * 0.5), (y - rect.h * 0.5), rect.w, rect.h, rect.r };
		return TexturedRoundRect{ texture, uvRect, placed }.draw(diffuse);
	}

	RoundRect TexturedRoundRect::drawAt(const Vec2& pos, const ColorF& diffuse) const
	{
		return drawAt(pos.x, pos.y, diffuse);
	}
}
