#pragma once
#include <array>
#include <cstddef>
#include <stdexcept>
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::detail
{
	/// The point of a shape at an index, or std::out_of_range with the shape's text past the last one.
	template <size_t N>
	[[nodiscard]] const Vec2& IndexedPoint(const std::array<const Vec2*, N>& points, const size_t index, const char* error)
	{
		if (index >= N)
		{
			throw std::out_of_range{ error };
		}

		return *points[index];
	}
}
