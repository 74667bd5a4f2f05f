#pragma once
#include <cmath>
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk::Math
{
	/// The upper bound is tested first: with min > max every v above max gives max and every other v gives min.
	template <class Type>
	[[nodiscard]] constexpr Type Clamp(const Type& v, const Type& min, const Type& max) noexcept
	{
		if (max < v)
		{
			return max;
		}

		if (v < min)
		{
			return min;
		}

		return v;
	}

	[[nodiscard]] constexpr double Lerp(const double a, const double b, const double t) noexcept
	{
		return (((b - a) * t) + a);
	}

	[[nodiscard]] constexpr Vec2 Lerp(const Vec2 a, const Vec2 b, const double t) noexcept
	{
		return a.lerp(b, t);
	}

	/// -v when v < 0, else v, so -0.0 stays -0.0.
	template <class Type>
	[[nodiscard]] constexpr Type Abs(const Type v) noexcept
	{
		return ((v < Type(0)) ? -v : v);
	}

	[[nodiscard]] inline double Floor(const double v) noexcept
	{
		return std::floor(v);
	}

	[[nodiscard]] inline double Cos(const double v) noexcept
	{
		return std::cos(v);
	}

	[[nodiscard]] inline double Sin(const double v) noexcept
	{
		return std::sin(v);
	}

	[[nodiscard]] constexpr double ToRadians(const double deg) noexcept
	{
		return (deg * 0.017453292519943295);
	}
}
