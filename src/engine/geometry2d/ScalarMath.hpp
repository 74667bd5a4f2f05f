#pragma once
#include <cmath>
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	struct Vec3;
	struct Vec4;
	struct Color;
	struct ColorF;
	struct HSV;
	struct Line;
	struct RectF;
	struct Circle;
	struct Ellipse;
	struct Triangle;
	struct Quad;
}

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

	// Each of these interpolates the numbers the value is made of, a + (b - a) * t, with t unclamped.
	[[nodiscard]] Vec3 Lerp(const Vec3& a, const Vec3& b, double t) noexcept;
	[[nodiscard]] Vec4 Lerp(const Vec4& a, const Vec4& b, double t) noexcept;
	/// Each channel truncated toward zero, so halfway between 0 and 255 is 127; t outside [0, 1] saturates to 0-255.
	[[nodiscard]] Color Lerp(const Color& a, const Color& b, double t) noexcept;
	[[nodiscard]] ColorF Lerp(const ColorF& a, const ColorF& b, double t) noexcept;
	/// The hue as a plain number, without wrapping round the circle.
	[[nodiscard]] HSV Lerp(const HSV& a, const HSV& b, double t) noexcept;
	[[nodiscard]] Line Lerp(const Line& a, const Line& b, double t) noexcept;
	[[nodiscard]] RectF Lerp(const RectF& a, const RectF& b, double t) noexcept;
	[[nodiscard]] Circle Lerp(const Circle& a, const Circle& b, double t) noexcept;
	[[nodiscard]] Ellipse Lerp(const Ellipse& a, const Ellipse& b, double t) noexcept;
	[[nodiscard]] Triangle Lerp(const Triangle& a, const Triangle& b, double t) noexcept;
	[[nodiscard]] Quad Lerp(const Quad& a, const Quad& b, double t) noexcept;

	/// The t at which Lerp(a, b, t) gives v; equal ends divide by zero.
	[[nodiscard]] constexpr double InvLerp(const double a, const double b, const double v) noexcept
	{
		return ((v - a) / (b - a));
	}

	/// Maps value from the range a..b linearly onto the range s..e.
	[[nodiscard]] constexpr double Remap(
		const double value, const double a, const double b, const double s, const double e) noexcept
	{
		return (s + ((e - s) * (value - a) / (b - a)));
	}

	[[nodiscard]] Vec2 Remap(double value, double a, double b, const Vec2& s, const Vec2& e) noexcept;
	[[nodiscard]] Vec3 Remap(double value, double a, double b, const Vec3& s, const Vec3& e) noexcept;
	[[nodiscard]] Vec4 Remap(double value, double a, double b, const Vec4& s, const Vec4& e) noexcept;

	/// Turns from `from` toward `to` the short way round; the result is not normalised.
	[[nodiscard]] inline double LerpAngle(const double from, const double to, const double t) noexcept
	{
		constexpr double twoPi = 6.283185307179586;
		const double d = std::fmod(to - from, twoPi);
		const double shortest = std::fmod(2.0 * d, twoPi) - d;
		return (from + shortest * t);
	}

	/// Exponential interpolation, a * (b / a)^t: equal steps of t multiply by equal ratios.
	[[nodiscard]] inline double Eerp(const double a, const double b, const double t) noexcept
	{
		return (a * std::pow(b / a, t));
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
