#pragma once
#include <cmath>
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	/// 2D affine transform in the row-vector convention:
	/// (x, y) maps to (x * _11 + y * _21 + _31, x * _12 + y * _22 + _32).
	struct Mat3x2
	{
		float _11 = 0.0f;
		float _12 = 0.0f;
		float _21 = 0.0f;
		float _22 = 0.0f;
		float _31 = 0.0f;
		float _32 = 0.0f;

		constexpr Mat3x2() noexcept = default;

		constexpr Mat3x2(const float m11, const float m12, const float m21, const float m22, const float m31,
			const float m32) noexcept
			: _11{ m11 },
			  _12{ m12 },
			  _21{ m21 },
			  _22{ m22 },
			  _31{ m31 },
			  _32{ m32 }
		{}

		[[nodiscard]] friend constexpr bool operator==(const Mat3x2&, const Mat3x2&) noexcept = default;

		[[nodiscard]] static constexpr Mat3x2 Identity() noexcept { return { 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f }; }

		[[nodiscard]] static constexpr Mat3x2 Translate(const Float2 v) noexcept
		{
			return { 1.0f, 0.0f, 0.0f, 1.0f, v.x, v.y };
		}

		[[nodiscard]] static constexpr Mat3x2 Translate(const float x, const float y) noexcept
		{
			return Translate(Float2{ x, y });
		}

		/// Uniform scale that keeps the centre fixed; computed in float.
		[[nodiscard]] static constexpr Mat3x2 Scale(const double s, const Float2 center = Float2{ 0.0f, 0.0f }) noexcept
		{
			const float fs = static_cast<float>(s);
			return { fs, 0.0f, 0.0f, fs, ((1.0f - fs) * center.x), ((1.0f - fs) * center.y) };
		}

		/// Rotation about the centre (a positive angle turns clockwise on screen), in single precision.
		[[nodiscard]] static Mat3x2 Rotate(const double angle, const Float2 center = Float2{ 0.0f, 0.0f }) noexcept
		{
			const float a = static_cast<float>(angle);
			const float s = std::sin(a);
			const float c = std::cos(a);
			return { c, s, -s, c, (center.x - (c * center.x) + (s * center.y)),
				(center.y - (s * center.x) - (c * center.y)) };
		}

		/// A copy with the translation moved by v.
		[[nodiscard]] constexpr Mat3x2 translated(const Float2 v) const noexcept
		{
			return { _11, _12, _21, _22, (_31 + v.x), (_32 + v.y) };
		}

		/// This transform followed by a rotation about the centre, in float arithmetic.
		[[nodiscard]] Mat3x2 rotated(const double angle, const Float2 center = Float2{ 0.0f, 0.0f }) const noexcept
		{
			const float a = static_cast<float>(angle);
			const float s = std::sin(a);
			const float c = std::cos(a);
			return { ((_11 * c) - (_12 * s)), ((_11 * s) + (_12 * c)), ((_21 * c) - (_22 * s)), ((_21 * s) + (_22 * c)),
				(center.x - (c * center.x) + (s * center.y) + (c * _31) - (s * _32)),
				(center.y - (s * center.x) - (c * center.y) + (s * _31) + (c * _32)) };
		}

		/// This transform followed by the other one (row vectors: p * (a * b) = (p * a) * b).
		[[nodiscard]] constexpr Mat3x2 operator*(const Mat3x2& b) const noexcept
		{
			return { ((_11 * b._11) + (_12 * b._21)), ((_11 * b._12) + (_12 * b._22)), ((_21 * b._11) + (_22 * b._21)),
				((_21 * b._12) + (_22 * b._22)), ((_31 * b._11) + (_32 * b._21) + b._31),
				((_31 * b._12) + (_32 * b._22) + b._32) };
		}

		[[nodiscard]] constexpr Float2 transformPoint(const Float2 p) const noexcept
		{
			return { ((p.x * _11) + (p.y * _21) + _31), ((p.x * _12) + (p.y * _22) + _32) };
		}

		[[nodiscard]] constexpr Vec2 transformPoint(const Vec2 p) const noexcept
		{
			return { ((p.x * _11) + (p.y * _21) + _31), ((p.x * _12) + (p.y * _22) + _32) };
		}
	};
}
