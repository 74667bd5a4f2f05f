/*
 * Hands a textured quadrilateral to the 2D renderer and returns the corners it was drawn with. The
 * positioned forms work on a moved copy, so the stored quad and centre stay as they were. Placing
 * by the centre is turned into an offset and goes through the moving draw.
 */
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] FloatQuad ToFloatQuad(const Quad& q) noexcept
		{
			// Corners keep their order, so each stays with its own part of the UV rectangle.
			return { Float2{ q.p0 }, Float2{ q.p1 }, Float2{ q.p2 }, Float2{ q.p3 } };
		}
	}

	TexturedQuad::TexturedQuad(
		const Texture& _texture, const FloatRect& _uvRect, const Quad& _quad, const Float2& _center)
		: quad{ _quad },
		  texture{ _texture },
		  uvRect{ _uvRect },
		  center{ _center }
	{}

	TexturedQuad::TexturedQuad(const Texture& _texture, const float l, const float t, const float r, const float b,
		const Quad& _quad, const Float2& _center)
		: TexturedQuad{ _texture, FloatRect{ l, t, r, b }, _quad, _center }
	{}

	Quad TexturedQuad::draw(const ColorF& diffuse) const
	{
		VELKOR_ENGINE(Renderer2D)->addTexturedQuad(texture, ToFloatQuad(quad), uvRect, diffuse.toFloat4());
		return quad;
	}

	Quad TexturedQuad::draw(const double x, const double y, const ColorF& diffuse) const
	{
		const Quad moved = quad.movedBy(x, y);
		VELKOR_ENGINE(Renderer2D)->addTexturedQuad(texture, ToFloatQuad(moved), uvRect, diffuse.toFloat4());
		return moved;
	}

	Quad TexturedQuad::draw(const Vec2& pos, const ColorF& diffuse) const
	{
		return draw(pos.x, pos.y, diffuse);
	}

	Quad TexturedQuad::drawAt(const double x, const double y, const ColorF& diffuse) const
	{
		// The moving draw takes an offset, so the centre is subtracted: with the centre at (10,
		// 20), a target of (100, 100) moves every corner by (90, 80).
		return draw((x - center.x), (y - center.y), diffuse);
	}

	Quad TexturedQuad::drawAt(const Vec2& pos, const ColorF& diffuse) const
	{
		return drawAt(pos.x, pos.y, diffuse);
	}
}
