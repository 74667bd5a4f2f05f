/*
 * Hands a textured circle to the 2D renderer and returns the circle it covers. The stored circle
 * is never changed, so one object can be drawn at many places in turn.
 */
#include "engine/render/texture/TexturedCircle.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk
{
	TexturedCircle::TexturedCircle(const Texture& _texture, const FloatRect& _uvRect, const Circle& _circle)
		: circle{ _circle },
		  texture{ _texture },
		  uvRect{ _uvRect }
	{}

	TexturedCircle::TexturedCircle(
		const Texture& _texture, const float l, const float t, const float r, const float b, const Circle& _circle)
		: TexturedCircle{ _texture, FloatRect{ l, t, r, b }, _circle }
	{}

	Circle TexturedCircle::draw(const ColorF& diffuse) const
	{
		VELKOR_ENGINE(Renderer2D)->addTexturedCircle(texture, circle, uvRect, diffuse.toFloat4());
		return circle;
	}

	Circle TexturedCircle::draw(const double x, const double y, const ColorF& diffuse) const
	{
		// Only the radius is taken over: a circle stored at (50, 50) with radius 10 and drawn at
		// (3, 4) is centred at (3, 4), not (53, 54).
		const Circle placed{ x, y, circle.r };
		VELKOR_ENGINE(Renderer2D)->addTexturedCircle(texture, placed, uvRect, diffuse.toFloat4());
		return placed;
	}

	Circle TexturedCircle::draw(const Vec2& pos, const ColorF& diffuse) const
	{
		return draw(pos.x, pos.y, diffuse);
	}
}
