#pragma once
#include <cmath>
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	/// 2D affine transform in the row-vector convention:
	/// (x, y) maps to (x * _11 + y * _21 + _31, x * _12 + y * _22 + _32). A * B applies A first. Computed in float;
	/// double arguments are rounded to float first.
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

		[[nodiscard]] static constexpr Mat3x2 Translate(const double x, const double y) noexcept
		{
			return Translate(Float2{ static_cast<float>(x), static_cast<float>(y) });
		}

		/// Uniform scale that keeps the centre fixed.
		[[nodiscard]] static constexpr Mat3x2 Scale(const double s, const Float2 center = Float2{ 0.0f, 0.0f }) noexcept
		{
			return Scale(s, s, center);
		}

		[[nodiscard]] static constexpr Mat3x2 Scale(
			const double sx, const double sy, const Float2 center = Float2{ 0.0f, 0.0f }) noexcept
		{
			const float fx = static_cast<float>(sx);
			const float fy = static_cast<float>(sy);
			return { fx, 0.0f, 0.0f, fy, ((1.0f - fx) * center.x), ((1.0f - fy) * center.y) };
		}

		/// The translation is formed as c - s c rather than (1 - s) c.
		[[nodiscard]] static constexpr Mat3x2 Scale(const Float2 s, const Float2 center = Float2{ 0.0f, 0.0f }) noexcept
		{
			return { s.x, 0.0f, 0.0f, s.y, (center.x - (s.x * center.x)), (center.y - (s.y * center.y)) };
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

		/// x moves by -k y.
		[[nodiscard]] static constexpr Mat3x2 ShearX(const double k) noexcept
		{
			return { 1.0f, 0.0f, -static_cast<float>(k), 1.0f, 0.0f, 0.0f };
		}

		/// y moves by +k x.
		[[nodiscard]] static constexpr Mat3x2 ShearY(const double k) noexcept
		{
			return { 1.0f, static_cast<float>(k), 0.0f, 1.0f, 0.0f, 0.0f };
		}

		/// Pixels (0, 0)-(w, h) with y down onto (-1, 1)-(1, -1) with y up; a zero size gives infinities.
		[[nodiscard]] static constexpr Mat3x2 Screen(const double width, const double height) noexcept
		{
			return Screen(Float2{ static_cast<float>(width), static_cast<float>(height) });
		}

		[[nodiscard]] static constexpr Mat3x2 Screen(const Float2 size) noexcept
		{
			return { (2.0f / size.x), 0.0f, 0.0f, (-2.0f / size.y), -1.0f, 1.0f };
		}

		/// A copy with the translation moved by v.
		[[nodiscard]] constexpr Mat3x2 translated(const Float2 v) const noexcept
		{
			return { _11, _12, _21, _22, (_31 + v.x), (_32 + v.y) };
		}

		[[nodiscard]] constexpr Mat3x2 translated(const double x, const double y) const noexcept
		{
			return translated(Float2{ static_cast<float>(x), static_cast<float>(y) });
		}

		/// This transform followed by a scale about the centre.
		[[nodiscard]] constexpr Mat3x2 scaled(const double s, const Float2 center = Float2{ 0.0f, 0.0f }) const noexcept
		{
			const float f = static_cast<float>(s);
			return scaled(Float2{ f, f }, center);
		}

		[[nodiscard]] constexpr Mat3x2 scaled(
			const double sx, const double sy, const Float2 center = Float2{ 0.0f, 0.0f }) const noexcept
		{
			return scaled(Float2{ static_cast<float>(sx), static_cast<float>(sy) }, center);
		}

		[[nodiscard]] constexpr Mat3x2 scaled(const Float2 s, const Float2 center = Float2{ 0.0f, 0.0f }) const noexcept
		{
			return { (_11 * s.x), (_12 * s.y), (_21 * s.x), (_22 * s.y), (((1.0f - s.x) * center.x) + (s.x * _31)),
				(((1.0f - s.y) * center.y) + (s.y * _32)) };
		}

		/// This transform followed by Rotate(angle, center).
		[[nodiscard]] Mat3x2 rotated(const double angle, const Float2 center = Float2{ 0.0f, 0.0f }) const noexcept
		{
			return (*this * Rotate(angle, center));
		}

		/// This transform followed by ShearX(k).
		[[nodiscard]] constexpr Mat3x2 shearedX(const double k) const noexcept
		{
			const float f = static_cast<float>(k);
			return { (_11 - (f * _12)), _12, (_21 - (f * _22)), _22, (_31 - (f * _32)), _32 };
		}

		/// This transform followed by ShearY(k).
		[[nodiscard]] constexpr Mat3x2 shearedY(const double k) const noexcept
		{
			const float f = static_cast<float>(k);
			return { _11, (_12 + (f * _11)), _21, (_22 + (f * _21)), _31, (_32 + (f * _31)) };
		}

		[[nodiscard]] constexpr float determinant() const noexcept { return ((_11 * _22) - (_12 * _21)); }

		/// A singular matrix is not detected: it gives infinities or NaNs.
		[[nodiscard]] constexpr Mat3x2 inverse() const noexcept
		{
			const float i = (1.0f / determinant());
			return { (_22 * i), -(_12 * i), -(_21 * i), (_11 * i), (((_32 * _21) - (_31 * _22)) * i),
				(((_31 * _12) - (_32 * _11)) * i) };
		}

		/// Stores a * b; either may be this matrix itself.
		constexpr void setProduct(const Mat3x2& a, const Mat3x2& b) noexcept { *this = (a * b); }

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

		/// The coordinates rounded to float first.
		[[nodiscard]] constexpr Float2 transformPoint(const Point p) const noexcept
		{
			return transformPoint(Float2{ p });
		}

		/// In double: only the matrix is single precision.
		[[nodiscard]] constexpr Vec2 transformPoint(const Vec2 p) const noexcept
		{
			return { ((p.x * _11) + (p.y * _21) + _31), ((p.x * _12) + (p.y * _22) + _32) };
		}

		/// 64-bit FNV-1a over the bytes of the six floats.
		[[nodiscard]] uint64 hash() const noexcept;
	};
}
