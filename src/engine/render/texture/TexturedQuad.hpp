#pragma once
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/render/texture/Texture.hpp"

namespace vlk
{
	/// A texture (its UV rectangle) mapped onto a quadrilateral; `center` is the point that `drawAt` places.
	struct TexturedQuad
	{
		Quad quad;

		Texture texture;

		FloatRect uvRect;

		Float2 center;

		TexturedQuad(const Texture& _texture, const FloatRect& _uvRect, const Quad& _quad, const Float2& _center);

		TexturedQuad(
			const Texture& _texture, float l, float t, float r, float b, const Quad& _quad, const Float2& _center);

		/// Draws the quad as it is; returns it.
		Quad draw(const ColorF& diffuse = ColorF{ 1.0 }) const;

		/// Every corner moved by (x, y).
		Quad draw(double x, double y, const ColorF& diffuse = ColorF{ 1.0 }) const;

		Quad draw(const Vec2& pos, const ColorF& diffuse = ColorF{ 1.0 }) const;

		/// Every corner moved so that the centre lands on (x, y).
		Quad drawAt(double x, double y, const ColorF& diffuse = ColorF{ 1.0 }) const;

		Quad drawAt(const Vec2& pos, const ColorF& diffuse = ColorF{ 1.0 }) const;
	};
}
