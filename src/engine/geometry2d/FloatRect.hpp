#pragma once
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	/// A rectangle by its edges in single precision: the rectangle and texture-rectangle type of the 2D renderer.
	struct FloatRect
	{
		float left = 0.0f;
		float top = 0.0f;
		float right = 0.0f;
		float bottom = 0.0f;

		constexpr FloatRect() noexcept = default;

		constexpr FloatRect(const float _left, const float _top, const float _right, const float _bottom) noexcept
			: left{ _left },
			  top{ _top },
			  right{ _right },
			  bottom{ _bottom }
		{}

		[[nodiscard]] friend constexpr bool operator==(const FloatRect&, const FloatRect&) noexcept = default;
	};

	/// Four single-precision corners in the order of a `Quad`, going round it.
	struct FloatQuad
	{
		Float2 p0;
		Float2 p1;
		Float2 p2;
		Float2 p3;

		constexpr FloatQuad() noexcept = default;

		constexpr FloatQuad(const Float2 _p0, const Float2 _p1, const Float2 _p2, const Float2 _p3) noexcept
			: p0{ _p0 },
			  p1{ _p1 },
			  p2{ _p2 },
			  p3{ _p3 }
		{}

		[[nodiscard]] friend constexpr bool operator==(const FloatQuad&, const FloatQuad&) noexcept = default;
	};
}
