#pragma once
// Vec4 and Float4, the 4D vectors in double and float. Float4 is the colour of the renderers' vertices and constants
// (ColorF::toFloat4(), Vertex2D), so its four packed floats are a GPU layout, and the script host binds both by
// offset. Vec2 and Vec3 are only declared here (Vector3D.hpp includes this header), so the members that take or
// return them are in Vector4D.cpp.
#include <cmath>
#include "engine/core/Types.hpp"
#include "engine/geometry2d/detail/VectorMath.hpp"

namespace vlk
{
	struct Vec2;
	struct Float2;
	struct Vec3;
	struct Float3;

	/// Double-precision 4D vector.
	struct Vec4
	{
		double x = 0.0;
		double y = 0.0;
		double z = 0.0;
		double w = 0.0;

		constexpr Vec4() noexcept = default;

		constexpr Vec4(const double _x, const double _y, const double _z, const double _w) noexcept
			: x{ _x },
			  y{ _y },
			  z{ _z },
			  w{ _w }
		{}

		// Assembled from pieces in argument order: a Vec2 gives two consecutive components, a Vec3 three.
		Vec4(double _x, double _y, const Vec2& zw) noexcept;
		Vec4(double _x, const Vec2& yz, double _w) noexcept;
		Vec4(const Vec2& xy, double _z, double _w) noexcept;
		Vec4(const Vec2& xy, const Vec2& zw) noexcept;
		Vec4(const Vec3& xyz, double _w) noexcept;
		Vec4(double _x, const Vec3& yzw) noexcept;

		[[nodiscard]] friend constexpr bool operator==(const Vec4&, const Vec4&) noexcept = default;

		/// x, y, z, w for 0 to 3; 0 for any other index.
		[[nodiscard]] constexpr double elem(const size_t index) const noexcept
		{
			return ((index == 0) ? x : ((index == 1) ? y : ((index == 2) ? z : ((index == 3) ? w : 0.0))));
		}

		[[nodiscard]] constexpr Vec4 operator+() const noexcept { return *this; }

		/// Flips every sign, so 0 becomes -0.
		[[nodiscard]] constexpr Vec4 operator-() const noexcept { return { -x, -y, -z, -w }; }

		[[nodiscard]] constexpr Vec4 operator+(const Vec4 v) const noexcept
		{
			return { (x + v.x), (y + v.y), (z + v.z), (w + v.w) };
		}

		[[nodiscard]] constexpr Vec4 operator-(const Vec4 v) const noexcept
		{
			return { (x - v.x), (y - v.y), (z - v.z), (w - v.w) };
		}

		[[nodiscard]] constexpr Vec4 operator*(const Vec4 v) const noexcept
		{
			return { (x * v.x), (y * v.y), (z * v.z), (w * v.w) };
		}

		[[nodiscard]] constexpr Vec4 operator*(const double s) const noexcept
		{
			return { (x * s), (y * s), (z * s), (w * s) };
		}

		/// Multiplies by the reciprocal, so a divisor of 0 gives infinities or NaN and never traps.
		[[nodiscard]] constexpr Vec4 operator/(const double s) const noexcept { return (*this * (1.0 / s)); }

		/// True division of each component.
		[[nodiscard]] constexpr Vec4 operator/(const Vec4 v) const noexcept
		{
			return { (x / v.x), (y / v.y), (z / v.z), (w / v.w) };
		}

		constexpr Vec4& operator+=(const Vec4 v) noexcept { return (*this = (*this + v)); }

		constexpr Vec4& operator-=(const Vec4 v) noexcept { return (*this = (*this - v)); }

		constexpr Vec4& operator*=(const Vec4 v) noexcept { return (*this = (*this * v)); }

		constexpr Vec4& operator*=(const double s) noexcept { return (*this = (*this * s)); }

		constexpr Vec4& operator/=(const double s) noexcept { return (*this = (*this / s)); }

		constexpr Vec4& operator/=(const Vec4 v) noexcept { return (*this = (*this / v)); }

		/// |difference| <= epsilon for x, y, z and w; a NaN difference fails.
		[[nodiscard]] constexpr bool epsilonEquals(const Vec4 other, const double epsilon) const noexcept
		{
			return ((detail::VectorAbs(x - other.x) <= epsilon) && (detail::VectorAbs(y - other.y) <= epsilon) &&
				(detail::VectorAbs(z - other.z) <= epsilon) && (detail::VectorAbs(w - other.w) <= epsilon));
		}

		[[nodiscard]] constexpr bool hasSameDirection(const Vec4 other) const noexcept { return (dot(other) > 0.0); }

		[[nodiscard]] constexpr bool hasOppositeDirection(const Vec4 other) const noexcept
		{
			return (dot(other) < 0.0);
		}

		/// -0 counts as zero, NaN does not.
		[[nodiscard]] constexpr bool isZero() const noexcept
		{
			return ((x == 0.0) && (y == 0.0) && (z == 0.0) && (w == 0.0));
		}

		[[nodiscard]] constexpr bool hasNaN() const noexcept { return ((x != x) || (y != y) || (z != z) || (w != w)); }

		/// min(min(w, z), min(y, x)) with min(a, b) = (a < b) ? a : b.
		[[nodiscard]] constexpr double minComponent() const noexcept
		{
			const double a = ((w < z) ? w : z);
			const double b = ((y < x) ? y : x);
			return ((a < b) ? a : b);
		}

		/// max(max(w, z), max(y, x)) with max(a, b) = (a > b) ? a : b.
		[[nodiscard]] constexpr double maxComponent() const noexcept
		{
			const double a = ((w > z) ? w : z);
			const double b = ((y > x) ? y : x);
			return ((a > b) ? a : b);
		}

		constexpr void clear() noexcept { x = y = z = w = 0.0; }

		[[nodiscard]] constexpr Vec4 withX(const double _x) const noexcept { return { _x, y, z, w }; }

		[[nodiscard]] constexpr Vec4 withY(const double _y) const noexcept { return { x, _y, z, w }; }

		[[nodiscard]] constexpr Vec4 withZ(const double _z) const noexcept { return { x, y, _z, w }; }

		[[nodiscard]] constexpr Vec4 withW(const double _w) const noexcept { return { x, y, z, _w }; }

		// set() assigns by the rule of the constructor with the same arguments.
		Vec4& set(const Vec2& xy, const Vec2& zw) noexcept;
		Vec4& set(const Vec2& xy, double _z, double _w) noexcept;
		Vec4& set(double _x, const Vec2& yz, double _w) noexcept;
		Vec4& set(double _x, double _y, const Vec2& zw) noexcept;
		Vec4& set(const Vec3& xyz, double _w) noexcept;
		Vec4& set(double _x, const Vec3& yzw) noexcept;

		constexpr Vec4& set(const double _x, const double _y, const double _z, const double _w) noexcept
		{
			x = _x;
			y = _y;
			z = _z;
			w = _w;
			return *this;
		}

		constexpr Vec4& set(const Vec4 v) noexcept { return (*this = v); }

		[[nodiscard]] constexpr Vec4 movedBy(const double dx, const double dy, const double dz, const double dw) const noexcept
		{
			return { (x + dx), (y + dy), (z + dz), (w + dw) };
		}

		[[nodiscard]] constexpr Vec4 movedBy(const Vec4 v) const noexcept { return (*this + v); }

		constexpr Vec4& moveBy(const double dx, const double dy, const double dz, const double dw) noexcept
		{
			return (*this = movedBy(dx, dy, dz, dw));
		}

		constexpr Vec4& moveBy(const Vec4 v) noexcept { return (*this += v); }

		[[nodiscard]] constexpr double dot(const Vec4 v) const noexcept
		{
			return ((x * v.x) + (y * v.y) + (z * v.z) + (w * v.w));
		}

		[[nodiscard]] double length() const noexcept { return std::sqrt(lengthSq()); }

		[[nodiscard]] constexpr double lengthSq() const noexcept { return ((x * x) + (y * y) + (z * z) + (w * w)); }

		/// +inf for the zero vector.
		[[nodiscard]] double invLength() const noexcept { return (1.0 / length()); }

		[[nodiscard]] constexpr double manhattanLength() const noexcept
		{
			return (detail::VectorAbs(x) + detail::VectorAbs(y) + detail::VectorAbs(z) + detail::VectorAbs(w));
		}

		/// Each term is the larger value minus the smaller.
		[[nodiscard]] constexpr double manhattanDistanceFrom(
			const double _x, const double _y, const double _z, const double _w) const noexcept
		{
			return (detail::VectorSpan(x, _x) + detail::VectorSpan(y, _y) + detail::VectorSpan(z, _z) +
				detail::VectorSpan(w, _w));
		}

		[[nodiscard]] constexpr double manhattanDistanceFrom(const Vec4 v) const noexcept
		{
			return manhattanDistanceFrom(v.x, v.y, v.z, v.w);
		}

		[[nodiscard]] double distanceFrom(const double _x, const double _y, const double _z, const double _w) const noexcept
		{
			return std::sqrt(distanceFromSq(_x, _y, _z, _w));
		}

		[[nodiscard]] double distanceFrom(const Vec4 v) const noexcept { return distanceFrom(v.x, v.y, v.z, v.w); }

		[[nodiscard]] constexpr double distanceFromSq(const double _x, const double _y, const double _z, const double _w) const noexcept
		{
			return Vec4{ (x - _x), (y - _y), (z - _z), (w - _w) }.lengthSq();
		}

		[[nodiscard]] constexpr double distanceFromSq(const Vec4 v) const noexcept
		{
			return distanceFromSq(v.x, v.y, v.z, v.w);
		}

		/// Scaled to the length; the zero vector is returned unchanged (a NaN length scales).
		[[nodiscard]] Vec4 withLength(const double newLength) const noexcept
		{
			const double len = length();

			if (len != 0.0)
			{
				return (*this * (newLength / len));
			}

			return *this;
		}

		Vec4& setLength(const double newLength) noexcept { return (*this = withLength(newLength)); }

		/// A copy shortened to maxLength when it is longer, else unchanged.
		[[nodiscard]] Vec4 limitLength(const double maxLength) const noexcept
		{
			const double len = length();

			if (len > maxLength)
			{
				return (*this * (maxLength / len));
			}

			return *this;
		}

		Vec4& limitLengthSelf(const double maxLength) noexcept { return (*this = limitLength(maxLength)); }

		/// Times 1 / length; a vector whose squared length is exactly 0 is returned unchanged.
		[[nodiscard]] Vec4 normalized() const noexcept
		{
			if (lengthSq() != 0.0)
			{
				return (*this * (1.0 / length()));
			}

			return *this;
		}

		/// As normalized(), but a vector whose squared length is 0 becomes all zeros.
		Vec4& normalize() noexcept
		{
			if (lengthSq() == 0.0)
			{
				return set(0.0, 0.0, 0.0, 0.0);
			}

			return (*this = normalized());
		}

		[[nodiscard]] constexpr Vec4 getMidpoint(const Vec4 v) const noexcept
		{
			return { ((v.x * 0.5) + (x * 0.5)), ((v.y * 0.5) + (y * 0.5)), ((v.z * 0.5) + (z * 0.5)),
				((v.w * 0.5) + (w * 0.5)) };
		}

		/// t is not clamped.
		[[nodiscard]] constexpr Vec4 lerp(const Vec4 v, const double t) const noexcept
		{
			return { (x + ((v.x - x) * t)), (y + ((v.y - y) * t)), (z + ((v.z - z) * t)), (w + ((v.w - w) * t)) };
		}

		/// 64-bit FNV-1a over the bytes of x, y, z, w.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] Vec2 xx() const noexcept;
		[[nodiscard]] Vec2 xy() const noexcept;
		[[nodiscard]] Vec2 xz() const noexcept;
		[[nodiscard]] Vec2 xw() const noexcept;
		[[nodiscard]] Vec2 yx() const noexcept;
		[[nodiscard]] Vec2 yy() const noexcept;
		[[nodiscard]] Vec2 yz() const noexcept;
		[[nodiscard]] Vec2 yw() const noexcept;
		[[nodiscard]] Vec2 zx() const noexcept;
		[[nodiscard]] Vec2 zy() const noexcept;
		[[nodiscard]] Vec2 zz() const noexcept;
		[[nodiscard]] Vec2 zw() const noexcept;
		[[nodiscard]] Vec2 wx() const noexcept;
		[[nodiscard]] Vec2 wy() const noexcept;
		[[nodiscard]] Vec2 wz() const noexcept;
		[[nodiscard]] Vec2 ww() const noexcept;
		[[nodiscard]] Vec3 xxx() const noexcept;
		[[nodiscard]] Vec3 xyz() const noexcept;
		[[nodiscard]] Vec3 yyy() const noexcept;
		[[nodiscard]] Vec3 yxz() const noexcept;
		[[nodiscard]] Vec3 yzw() const noexcept;
		[[nodiscard]] Vec3 zzz() const noexcept;
		[[nodiscard]] Vec3 zyx() const noexcept;
		[[nodiscard]] Vec3 www() const noexcept;
		[[nodiscard]] Vec3 wzy() const noexcept;
		[[nodiscard]] constexpr Vec4 xyz0() const noexcept { return { x, y, z, 0.0 }; }
		[[nodiscard]] constexpr Vec4 xyz1() const noexcept { return { x, y, z, 1.0 }; }
		[[nodiscard]] constexpr Vec4 xyzw() const noexcept { return *this; }
		[[nodiscard]] constexpr Vec4 xxxx() const noexcept { return { x, x, x, x }; }
		[[nodiscard]] constexpr Vec4 yyyy() const noexcept { return { y, y, y, y }; }
		[[nodiscard]] constexpr Vec4 zzzz() const noexcept { return { z, z, z, z }; }
		[[nodiscard]] constexpr Vec4 wwww() const noexcept { return { w, w, w, w }; }
		[[nodiscard]] constexpr Vec4 wzyx() const noexcept { return { w, z, y, x }; }

		[[nodiscard]] static constexpr Vec4 Zero() noexcept { return { 0.0, 0.0, 0.0, 0.0 }; }
		[[nodiscard]] static constexpr Vec4 One() noexcept { return { 1.0, 1.0, 1.0, 1.0 }; }
		[[nodiscard]] static constexpr Vec4 All(const double value = 1.0) noexcept { return { value, value, value, value }; }
		[[nodiscard]] static constexpr Vec4 UnitX() noexcept { return { 1.0, 0.0, 0.0, 0.0 }; }
		[[nodiscard]] static constexpr Vec4 UnitY() noexcept { return { 0.0, 1.0, 0.0, 0.0 }; }
		[[nodiscard]] static constexpr Vec4 UnitZ() noexcept { return { 0.0, 0.0, 1.0, 0.0 }; }
		[[nodiscard]] static constexpr Vec4 UnitW() noexcept { return { 0.0, 0.0, 0.0, 1.0 }; }
	};

	[[nodiscard]] constexpr Vec4 operator*(const double s, const Vec4 v) noexcept
	{
		return (v * s);
	}

	/// Single-precision 4D vector; also the form in which a colour reaches the renderer (r, g, b, a).
	struct Float4
	{
		float x = 0.0f;
		float y = 0.0f;
		float z = 0.0f;
		float w = 0.0f;

		constexpr Float4() noexcept = default;

		constexpr Float4(const float _x, const float _y, const float _z, const float _w) noexcept
			: x{ _x },
			  y{ _y },
			  z{ _z },
			  w{ _w }
		{}

		// Assembled from pieces in argument order: a Float2 gives two consecutive components, a Float3 three.
		Float4(float _x, float _y, const Float2& zw) noexcept;
		Float4(float _x, const Float2& yz, float _w) noexcept;
		Float4(const Float2& xy, float _z, float _w) noexcept;
		Float4(const Float2& xy, const Float2& zw) noexcept;
		Float4(const Float3& xyz, float _w) noexcept;
		Float4(float _x, const Float3& yzw) noexcept;

		/// Rounds each component to the nearest float.
		explicit constexpr Float4(const Vec4 v) noexcept
			: x{ static_cast<float>(v.x) },
			  y{ static_cast<float>(v.y) },
			  z{ static_cast<float>(v.z) },
			  w{ static_cast<float>(v.w) }
		{}

		/// Widening is exact.
		[[nodiscard]] constexpr operator Vec4() const noexcept { return { x, y, z, w }; }

		[[nodiscard]] friend constexpr bool operator==(const Float4&, const Float4&) noexcept = default;

		/// x, y, z, w for 0 to 3; 0 for any other index.
		[[nodiscard]] constexpr float elem(const size_t index) const noexcept
		{
			return ((index == 0) ? x : ((index == 1) ? y : ((index == 2) ? z : ((index == 3) ? w : 0.0f))));
		}

		[[nodiscard]] constexpr Float4 operator+() const noexcept { return *this; }

		/// Flips every sign, so 0 becomes -0.
		[[nodiscard]] constexpr Float4 operator-() const noexcept { return { -x, -y, -z, -w }; }

		[[nodiscard]] constexpr Float4 operator+(const Float4 v) const noexcept
		{
			return { (x + v.x), (y + v.y), (z + v.z), (w + v.w) };
		}

		[[nodiscard]] constexpr Float4 operator-(const Float4 v) const noexcept
		{
			return { (x - v.x), (y - v.y), (z - v.z), (w - v.w) };
		}

		[[nodiscard]] constexpr Float4 operator*(const Float4 v) const noexcept
		{
			return { (x * v.x), (y * v.y), (z * v.z), (w * v.w) };
		}

		[[nodiscard]] constexpr Float4 operator*(const float s) const noexcept
		{
			return { (x * s), (y * s), (z * s), (w * s) };
		}

		/// Multiplies by the reciprocal, so a divisor of 0 gives infinities or NaN and never traps.
		[[nodiscard]] constexpr Float4 operator/(const float s) const noexcept { return (*this * (1.0f / s)); }

		/// True division of each component.
		[[nodiscard]] constexpr Float4 operator/(const Float4 v) const noexcept
		{
			return { (x / v.x), (y / v.y), (z / v.z), (w / v.w) };
		}

		constexpr Float4& operator+=(const Float4 v) noexcept { return (*this = (*this + v)); }

		constexpr Float4& operator-=(const Float4 v) noexcept { return (*this = (*this - v)); }

		constexpr Float4& operator*=(const Float4 v) noexcept { return (*this = (*this * v)); }

		constexpr Float4& operator*=(const float s) noexcept { return (*this = (*this * s)); }

		constexpr Float4& operator/=(const float s) noexcept { return (*this = (*this / s)); }

		constexpr Float4& operator/=(const Float4 v) noexcept { return (*this = (*this / v)); }

		/// |difference| <= epsilon for x, y, z and w; a NaN difference fails.
		[[nodiscard]] constexpr bool epsilonEquals(const Float4 other, const float epsilon) const noexcept
		{
			return ((detail::VectorAbs(x - other.x) <= epsilon) && (detail::VectorAbs(y - other.y) <= epsilon) &&
				(detail::VectorAbs(z - other.z) <= epsilon) && (detail::VectorAbs(w - other.w) <= epsilon));
		}

		[[nodiscard]] constexpr bool hasSameDirection(const Float4 other) const noexcept { return (dot(other) > 0.0f); }

		[[nodiscard]] constexpr bool hasOppositeDirection(const Float4 other) const noexcept
		{
			return (dot(other) < 0.0f);
		}

		/// -0 counts as zero, NaN does not.
		[[nodiscard]] constexpr bool isZero() const noexcept
		{
			return ((x == 0.0f) && (y == 0.0f) && (z == 0.0f) && (w == 0.0f));
		}

		[[nodiscard]] constexpr bool hasNaN() const noexcept { return ((x != x) || (y != y) || (z != z) || (w != w)); }

		/// min(min(w, z), min(y, x)) with min(a, b) = (a < b) ? a : b.
		[[nodiscard]] constexpr float minComponent() const noexcept
		{
			const float a = ((w < z) ? w : z);
			const float b = ((y < x) ? y : x);
			return ((a < b) ? a : b);
		}

		/// max(max(w, z), max(y, x)) with max(a, b) = (a > b) ? a : b.
		[[nodiscard]] constexpr float maxComponent() const noexcept
		{
			const float a = ((w > z) ? w : z);
			const float b = ((y > x) ? y : x);
			return ((a > b) ? a : b);
		}

		constexpr void clear() noexcept { x = y = z = w = 0.0f; }

		[[nodiscard]] constexpr Float4 withX(const float _x) const noexcept { return { _x, y, z, w }; }

		[[nodiscard]] constexpr Float4 withY(const float _y) const noexcept { return { x, _y, z, w }; }

		[[nodiscard]] constexpr Float4 withZ(const float _z) const noexcept { return { x, y, _z, w }; }

		[[nodiscard]] constexpr Float4 withW(const float _w) const noexcept { return { x, y, z, _w }; }

		// set() assigns by the rule of the constructor with the same arguments.
		Float4& set(const Float2& xy, const Float2& zw) noexcept;
		Float4& set(const Float2& xy, float _z, float _w) noexcept;
		Float4& set(float _x, const Float2& yz, float _w) noexcept;
		Float4& set(float _x, float _y, const Float2& zw) noexcept;
		Float4& set(const Float3& xyz, float _w) noexcept;
		Float4& set(float _x, const Float3& yzw) noexcept;

		constexpr Float4& set(const float _x, const float _y, const float _z, const float _w) noexcept
		{
			x = _x;
			y = _y;
			z = _z;
			w = _w;
			return *this;
		}

		constexpr Float4& set(const Float4 v) noexcept { return (*this = v); }

		[[nodiscard]] constexpr Float4 movedBy(const float dx, const float dy, const float dz, const float dw) const noexcept
		{
			return { (x + dx), (y + dy), (z + dz), (w + dw) };
		}

		[[nodiscard]] constexpr Float4 movedBy(const Float4 v) const noexcept { return (*this + v); }

		constexpr Float4& moveBy(const float dx, const float dy, const float dz, const float dw) noexcept
		{
			return (*this = movedBy(dx, dy, dz, dw));
		}

		constexpr Float4& moveBy(const Float4 v) noexcept { return (*this += v); }

		[[nodiscard]] constexpr float dot(const Float4 v) const noexcept
		{
			return ((x * v.x) + (y * v.y) + (z * v.z) + (w * v.w));
		}

		[[nodiscard]] float length() const noexcept { return std::sqrt(lengthSq()); }

		[[nodiscard]] constexpr float lengthSq() const noexcept { return ((x * x) + (y * y) + (z * z) + (w * w)); }

		/// +inf for the zero vector.
		[[nodiscard]] float invLength() const noexcept { return (1.0f / length()); }

		[[nodiscard]] constexpr float manhattanLength() const noexcept
		{
			return (detail::VectorAbs(x) + detail::VectorAbs(y) + detail::VectorAbs(z) + detail::VectorAbs(w));
		}

		/// Each term is the larger value minus the smaller.
		[[nodiscard]] constexpr float manhattanDistanceFrom(
			const float _x, const float _y, const float _z, const float _w) const noexcept
		{
			return (detail::VectorSpan(x, _x) + detail::VectorSpan(y, _y) + detail::VectorSpan(z, _z) +
				detail::VectorSpan(w, _w));
		}

		[[nodiscard]] constexpr float manhattanDistanceFrom(const Float4 v) const noexcept
		{
			return manhattanDistanceFrom(v.x, v.y, v.z, v.w);
		}

		[[nodiscard]] float distanceFrom(const float _x, const float _y, const float _z, const float _w) const noexcept
		{
			return std::sqrt(distanceFromSq(_x, _y, _z, _w));
		}

		[[nodiscard]] float distanceFrom(const Float4 v) const noexcept { return distanceFrom(v.x, v.y, v.z, v.w); }

		[[nodiscard]] constexpr float distanceFromSq(const float _x, const float _y, const float _z, const float _w) const noexcept
		{
			return Float4{ (x - _x), (y - _y), (z - _z), (w - _w) }.lengthSq();
		}

		[[nodiscard]] constexpr float distanceFromSq(const Float4 v) const noexcept
		{
			return distanceFromSq(v.x, v.y, v.z, v.w);
		}

		/// Scaled to the length; the zero vector is returned unchanged (a NaN length scales).
		[[nodiscard]] Float4 withLength(const float newLength) const noexcept
		{
			const float len = length();

			if (len != 0.0f)
			{
				return (*this * (newLength / len));
			}

			return *this;
		}

		Float4& setLength(const float newLength) noexcept { return (*this = withLength(newLength)); }

		/// A copy shortened to maxLength when it is longer, else unchanged.
		[[nodiscard]] Float4 limitLength(const float maxLength) const noexcept
		{
			const float len = length();

			if (len > maxLength)
			{
				return (*this * (maxLength / len));
			}

			return *this;
		}

		Float4& limitLengthSelf(const float maxLength) noexcept { return (*this = limitLength(maxLength)); }

		/// Times 1 / length; a vector whose squared length is exactly 0 is returned unchanged.
		[[nodiscard]] Float4 normalized() const noexcept
		{
			if (lengthSq() != 0.0f)
			{
				return (*this * (1.0f / length()));
			}

			return *this;
		}

		/// As normalized(), but a vector whose squared length is 0 becomes all zeros.
		Float4& normalize() noexcept
		{
			if (lengthSq() == 0.0f)
			{
				return set(0.0f, 0.0f, 0.0f, 0.0f);
			}

			return (*this = normalized());
		}

		[[nodiscard]] constexpr Float4 getMidpoint(const Float4 v) const noexcept
		{
			return { ((v.x * 0.5f) + (x * 0.5f)), ((v.y * 0.5f) + (y * 0.5f)), ((v.z * 0.5f) + (z * 0.5f)),
				((v.w * 0.5f) + (w * 0.5f)) };
		}

		/// t is not clamped.
		[[nodiscard]] constexpr Float4 lerp(const Float4 v, const float t) const noexcept
		{
			return { (x + ((v.x - x) * t)), (y + ((v.y - y) * t)), (z + ((v.z - z) * t)), (w + ((v.w - w) * t)) };
		}

		/// 64-bit FNV-1a over the bytes of x, y, z, w.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] Float2 xx() const noexcept;
		[[nodiscard]] Float2 xy() const noexcept;
		[[nodiscard]] Float2 xz() const noexcept;
		[[nodiscard]] Float2 xw() const noexcept;
		[[nodiscard]] Float2 yx() const noexcept;
		[[nodiscard]] Float2 yy() const noexcept;
		[[nodiscard]] Float2 yz() const noexcept;
		[[nodiscard]] Float2 yw() const noexcept;
		[[nodiscard]] Float2 zx() const noexcept;
		[[nodiscard]] Float2 zy() const noexcept;
		[[nodiscard]] Float2 zz() const noexcept;
		[[nodiscard]] Float2 zw() const noexcept;
		[[nodiscard]] Float2 wx() const noexcept;
		[[nodiscard]] Float2 wy() const noexcept;
		[[nodiscard]] Float2 wz() const noexcept;
		[[nodiscard]] Float2 ww() const noexcept;
		[[nodiscard]] Float3 xxx() const noexcept;
		[[nodiscard]] Float3 xyz() const noexcept;
		[[nodiscard]] Float3 yyy() const noexcept;
		[[nodiscard]] Float3 yxz() const noexcept;
		[[nodiscard]] Float3 yzw() const noexcept;
		[[nodiscard]] Float3 zzz() const noexcept;
		[[nodiscard]] Float3 zyx() const noexcept;
		[[nodiscard]] Float3 www() const noexcept;
		[[nodiscard]] Float3 wzy() const noexcept;
		[[nodiscard]] constexpr Float4 xyz0() const noexcept { return { x, y, z, 0.0f }; }
		[[nodiscard]] constexpr Float4 xyz1() const noexcept { return { x, y, z, 1.0f }; }
		[[nodiscard]] constexpr Float4 xyzw() const noexcept { return *this; }
		[[nodiscard]] constexpr Float4 xxxx() const noexcept { return { x, x, x, x }; }
		[[nodiscard]] constexpr Float4 yyyy() const noexcept { return { y, y, y, y }; }
		[[nodiscard]] constexpr Float4 zzzz() const noexcept { return { z, z, z, z }; }
		[[nodiscard]] constexpr Float4 wwww() const noexcept { return { w, w, w, w }; }
		[[nodiscard]] constexpr Float4 wzyx() const noexcept { return { w, z, y, x }; }

		[[nodiscard]] static constexpr Float4 Zero() noexcept { return { 0.0f, 0.0f, 0.0f, 0.0f }; }
		[[nodiscard]] static constexpr Float4 One() noexcept { return { 1.0f, 1.0f, 1.0f, 1.0f }; }
		[[nodiscard]] static constexpr Float4 All(const float value = 1.0f) noexcept { return { value, value, value, value }; }
		[[nodiscard]] static constexpr Float4 UnitX() noexcept { return { 1.0f, 0.0f, 0.0f, 0.0f }; }
		[[nodiscard]] static constexpr Float4 UnitY() noexcept { return { 0.0f, 1.0f, 0.0f, 0.0f }; }
		[[nodiscard]] static constexpr Float4 UnitZ() noexcept { return { 0.0f, 0.0f, 1.0f, 0.0f }; }
		[[nodiscard]] static constexpr Float4 UnitW() noexcept { return { 0.0f, 0.0f, 0.0f, 1.0f }; }
	};

	[[nodiscard]] constexpr Float4 operator*(const float s, const Float4 v) noexcept
	{
		return (v * s);
	}
}
