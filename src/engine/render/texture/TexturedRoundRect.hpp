#pragma once
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/render/texture/Texture.hpp"

namespace vlk
{
	/// A texture (its UV rectangle) mapped onto a rounded rectangle.
	struct TexturedRoundRect
	{
		RoundRect rect;

		Texture texture;

		FloatRect uvRect;

		TexturedRoundRect(const Texture& _texture, const FloatRect& _uvRect, const RoundRect& _rect);

		TexturedRoundRect(const Texture& _texture, float l, float t, float r, float b, const RoundRect& _rect);

		RoundRect draw(const ColorF& diffuse = ColorF{ 1.0 }) const;

		/// Moved by (x, y).
		RoundRect draw(double x, double y, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RoundRect draw(const Vec2& pos, const ColorF& diffuse = ColorF{ 1.0 }) const;

		/// With (x - w/2, y - h/2) as its top-left corner.
		RoundRect drawAt(double x, double y, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RoundRect drawAt(const Vec2& pos, const ColorF& diffuse = ColorF{ 1.0 }) const;
	};
}
