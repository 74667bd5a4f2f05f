#pragma once
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/render/texture/Texture.hpp"

namespace vlk
{
	/// A texture (its UV rectangle) mapped onto a circle.
	struct TexturedCircle
	{
		Circle circle;

		Texture texture;

		FloatRect uvRect;

		TexturedCircle(const Texture& _texture, const FloatRect& _uvRect, const Circle& _circle);

		TexturedCircle(const Texture& _texture, float l, float t, float r, float b, const Circle& _circle);

		Circle draw(const ColorF& diffuse = ColorF{ 1.0 }) const;

		/// The stored radius centred at (x, y): the position replaces the centre.
		Circle draw(double x, double y, const ColorF& diffuse = ColorF{ 1.0 }) const;

		Circle draw(const Vec2& pos, const ColorF& diffuse = ColorF{ 1.0 }) const;
	};
}
