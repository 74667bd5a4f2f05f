#pragma once
// Vec3 and Float3, the 3D vectors in double and float, with their swizzles down to 2D and up to 4D. The 3D renderer's
// vertices and constants, the colours' rgb forms and Hovrix's simulation are built on them, and the script host binds
// their fields by offset and checks their sizes (script/api/types.txt), so the layouts stay three packed components.
#include <cmath>
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector4D.hpp"

namespace vlk
{
	/// Double-precision 3D vector.
	struct Vec3
	{
		double x = 0.0;
		double y = 0.0;
		double z = 0.0;

		constexpr Vec3() noexcept = default;

		constexpr Vec3(const double _x, const double _y, const double _z) noexcept
			: x{ _x },
			  y{ _y },
			  z{ _z }
		{}

		constexpr Vec3(const Vec2 xy, const double _z) noexcept
			: x{ xy.x },
			  y{ xy.y },
			  z{ _z }
		{}

		constexpr Vec3(const double _x, const Vec2 yz) noexcept
			: x{ _x },
			  y{ yz.x },
			  z{ yz.y }
		{}

		[[nodiscard]] friend constexpr bool operator==(const Vec3&, const Vec3&) noexcept = default;

		/// x, y, z for 0, 1, 2; 0 for any other index.
		[[nodiscard]] constexpr double elem(const size_t index) const noexcept
		{
			return ((index == 0) ? x : ((index == 1) ? y : ((index == 2) ? z : 0.0)));
		}

		[[nodiscard]] constexpr Vec3 operator+() const noexcept { return *this; }

		/// Flips every sign, so 0 becomes -0.
		[[nodiscard]] constexpr Vec3 operator-() const noexcept { return { -x, -y, -z }; }

		[[nodiscard]] constexpr Vec3 operator+(const Vec3 v) const noexcept
		{
			return { (x + v.x), (y + v.y), (z + v.z) };
		}

		[[nodiscard]] constexpr Vec3 operator-(const Vec3 v) const noexcept
		{
			return { (x - v.x), (y - v.y), (z - v.z) };
		}

		[[nodiscard]] constexpr Vec3 operator*(const Vec3 v) const noexcept
		{
			return { (x * v.x), (y * v.y), (z * v.z) };
		}

		[[nodiscard]] constexpr Vec3 operator*(const double s) const noexcept { return { (x * s), (y * s), (z * s) }; }

		/// Multiplies by the reciprocal, so a divisor of 0 gives infinities or NaN and never traps.
		[[nodiscard]] constexpr Vec3 operator/(const double s) const noexcept { return (*this * (1.0 / s)); }

		/// True division of each component.
		[[nodiscard]] constexpr Vec3 operator/(const Vec3 v) const noexcept
		{
			return { (x / v.x), (y / v.y), (z / v.z) };
		}

		constexpr Vec3& operator+=(const Vec3 v) noexcept { return (*this = (*this + v)); }

		constexpr Vec3& operator-=(const Vec3 v) noexcept { return (*this = (*this - v)); }

		constexpr Vec3& operator*=(const Vec3 v) noexcept { return (*this = (*this * v)); }

		constexpr Vec3& operator*=(const double s) noexcept { return (*this = (*this * s)); }

		/// Multiplies every component by the reciprocal.
		constexpr Vec3& operator/=(const double s) noexcept { return (*this = (*this / s)); }

		constexpr Vec3& operator/=(const Vec3 v) noexcept { return (*this = (*this / v)); }

		/// |difference| <= epsilon for x, y and z; a NaN difference fails.
		[[nodiscard]] constexpr bool epsilonEquals(const Vec3 other, const double epsilon) const noexcept
		{
			return ((detail::VectorAbs(x - other.x) <= epsilon) && (detail::VectorAbs(y - other.y) <= epsilon) &&
				(detail::VectorAbs(z - other.z) <= epsilon));
		}

		[[nodiscard]] constexpr bool hasSameDirection(const Vec3 other) const noexcept { return (dot(other) > 0.0); }

		[[nodiscard]] constexpr bool hasOppositeDirection(const Vec3 other) const noexcept
		{
			return (dot(other) < 0.0);
		}

		/// -0 counts as zero, NaN does not.
		[[nodiscard]] constexpr bool isZero() const noexcept { return ((x == 0.0) && (y == 0.0) && (z == 0.0)); }

		[[nodiscard]] constexpr bool hasNaN() const noexcept { return ((x != x) || (y != y) || (z != z)); }

		/// From x, replaced by y and then z only when strictly smaller: ties keep the earlier component.
		[[nodiscard]] constexpr double minComponent() const noexcept
		{
			double m = x;
			m = ((y < m) ? y : m);
			return ((z < m) ? z : m);
		}

		[[nodiscard]] constexpr double maxComponent() const noexcept
		{
			double m = x;
			m = ((y > m) ? y : m);
			return ((z > m) ? z : m);
		}

		constexpr void clear() noexcept { x = y = z = 0.0; }

		[[nodiscard]] constexpr Vec3 withX(const double _x) const noexcept { return { _x, y, z }; }

		[[nodiscard]] constexpr Vec3 withY(const double _y) const noexcept { return { x, _y, z }; }

		[[nodiscard]] constexpr Vec3 withZ(const double _z) const noexcept { return { x, y, _z }; }

		constexpr Vec3& set(const double _x, const double _y, const double _z) noexcept
		{
			x = _x;
			y = _y;
			z = _z;
			return *this;
		}

		constexpr Vec3& set(const Vec3 v) noexcept { return (*this = v); }

		[[nodiscard]] constexpr Vec3 movedBy(const double dx, const double dy, const double dz) const noexcept
		{
			return { (x + dx), (y + dy), (z + dz) };
		}

		[[nodiscard]] constexpr Vec3 movedBy(const Vec3 v) const noexcept { return (*this + v); }

		constexpr Vec3& moveBy(const double dx, const double dy, const double dz) noexcept
		{
			return (*this = movedBy(dx, dy, dz));
		}

		constexpr Vec3& moveBy(const Vec3 v) noexcept { return (*this += v); }

		[[nodiscard]] constexpr double dot(const Vec3 v) const noexcept { return ((x * v.x) + (y * v.y) + (z * v.z)); }

		[[nodiscard]] constexpr Vec3 cross(const Vec3 v) const noexcept
		{
			return { ((y * v.z) - (z * v.y)), ((z * v.x) - (x * v.z)), ((x * v.y) - (y * v.x)) };
		}

		/// The angle between the two directions in [0, pi]; pi when either is (nearly) zero.
		[[nodiscard]] double angleTo(const Vec3 v) const noexcept
		{
			const double d = std::sqrt(lengthSq() * v.lengthSq());

			if (d < 1e-7)
			{
				return 3.141592653589793;
			}

			const double c = (dot(v) / d);
			return std::acos((c < -1.0) ? -1.0 : ((c > 1.0) ? 1.0 : c));
		}

		/// The part along v; zero onto a vector of squared length below 1e-7.
		[[nodiscard]] constexpr Vec3 projectOnVector(const Vec3 v) const noexcept
		{
			const double s = v.lengthSq();

			if (s < 1e-7)
			{
				return { 0.0, 0.0, 0.0 };
			}

			return (v * (dot(v) / s));
		}

		/// The part across the plane's normal; unchanged for a normal of squared length below 1e-7.
		[[nodiscard]] constexpr Vec3 projectOnPlane(const Vec3 normal) const noexcept
		{
			const double s = normal.lengthSq();

			if (s < 1e-7)
			{
				return *this;
			}

			return (*this - (normal * (dot(normal) / s)));
		}

		[[nodiscard]] double length() const noexcept { return std::sqrt(lengthSq()); }

		[[nodiscard]] constexpr double lengthSq() const noexcept { return ((x * x) + (y * y) + (z * z)); }

		/// +inf for the zero vector.
		[[nodiscard]] double invLength() const noexcept { return (1.0 / length()); }

		[[nodiscard]] constexpr double manhattanLength() const noexcept
		{
			return (detail::VectorAbs(x) + detail::VectorAbs(y) + detail::VectorAbs(z));
		}

		/// Each term is the larger value minus the smaller.
		[[nodiscard]] constexpr double manhattanDistanceFrom(const double _x, const double _y, const double _z) const noexcept
		{
			return (detail::VectorSpan(x, _x) + detail::VectorSpan(y, _y) + detail::VectorSpan(z, _z));
		}

		[[nodiscard]] constexpr double manhattanDistanceFrom(const Vec3 v) const noexcept
		{
			return manhattanDistanceFrom(v.x, v.y, v.z);
		}

		[[nodiscard]] double distanceFrom(const double _x, const double _y, const double _z) const noexcept
		{
			return std::sqrt(distanceFromSq(_x, _y, _z));
		}

		[[nodiscard]] double distanceFrom(const Vec3 v) const noexcept { return distanceFrom(v.x, v.y, v.z); }

		[[nodiscard]] constexpr double distanceFromSq(const double _x, const double _y, const double _z) const noexcept
		{
			return Vec3{ (x - _x), (y - _y), (z - _z) }.lengthSq();
		}

		[[nodiscard]] constexpr double distanceFromSq(const Vec3 v) const noexcept { return distanceFromSq(v.x, v.y, v.z); }

		/// Scaled to the length; the zero vector is returned unchanged (a NaN length scales).
		[[nodiscard]] Vec3 withLength(const double newLength) const noexcept
		{
			const double len = length();

			if (len != 0.0)
			{
				return (*this * (newLength / len));
			}

			return *this;
		}

		/// Scales in place to the given length; a zero vector is left unchanged.
		Vec3& setLength(const double newLength) noexcept { return (*this = withLength(newLength)); }

		/// A copy shortened to maxLength when it is longer, else unchanged.
		[[nodiscard]] Vec3 limitLength(const double maxLength) const noexcept
		{
			const double len = length();

			if (len > maxLength)
			{
				return (*this * (maxLength / len));
			}

			return *this;
		}

		Vec3& limitLengthSelf(const double maxLength) noexcept { return (*this = limitLength(maxLength)); }

		/// Times 1 / length; a vector whose squared length is exactly 0 is returned unchanged.
		[[nodiscard]] Vec3 normalized() const noexcept
		{
			if (lengthSq() != 0.0)
			{
				return (*this * (1.0 / length()));
			}

			return *this;
		}

		/// As normalized(), but a vector whose squared length is 0 becomes all zeros.
		Vec3& normalize() noexcept
		{
			if (lengthSq() == 0.0)
			{
				return set(0.0, 0.0, 0.0);
			}

			return (*this = normalized());
		}

		[[nodiscard]] constexpr Vec3 getMidpoint(const Vec3 v) const noexcept
		{
			return { ((v.x * 0.5) + (x * 0.5)), ((v.y * 0.5) + (y * 0.5)), ((v.z * 0.5) + (z * 0.5)) };
		}

		/// t is not clamped.
		[[nodiscard]] constexpr Vec3 lerp(const Vec3 v, const double t) const noexcept
		{
			return { (x + ((v.x - x) * t)), (y + ((v.y - y) * t)), (z + ((v.z - z) * t)) };
		}

		/// 64-bit FNV-1a over the bytes of x, y, z.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] constexpr Vec2 xx() const noexcept { return { x, x }; }
		[[nodiscard]] constexpr Vec2 xy() const noexcept { return { x, y }; }
		[[nodiscard]] constexpr Vec2 xz() const noexcept { return { x, z }; }
		[[nodiscard]] constexpr Vec2 yx() const noexcept { return { y, x }; }
		[[nodiscard]] constexpr Vec2 yy() const noexcept { return { y, y }; }
		[[nodiscard]] constexpr Vec2 yz() const noexcept { return { y, z }; }
		[[nodiscard]] constexpr Vec2 zx() const noexcept { return { z, x }; }
		[[nodiscard]] constexpr Vec2 zy() const noexcept { return { z, y }; }
		[[nodiscard]] constexpr Vec2 zz() const noexcept { return { z, z }; }
		[[nodiscard]] constexpr Vec3 xxx() const noexcept { return { x, x, x }; }
		[[nodiscard]] constexpr Vec3 xyz() const noexcept { return { x, y, z }; }
		[[nodiscard]] constexpr Vec3 xzy() const noexcept { return { x, z, y }; }
		[[nodiscard]] constexpr Vec3 yyy() const noexcept { return { y, y, y }; }
		[[nodiscard]] constexpr Vec3 yxz() const noexcept { return { y, x, z }; }
		[[nodiscard]] constexpr Vec3 yzx() const noexcept { return { y, z, x }; }
		[[nodiscard]] constexpr Vec3 zzz() const noexcept { return { z, z, z }; }
		[[nodiscard]] constexpr Vec3 zxy() const noexcept { return { z, x, y }; }
		[[nodiscard]] constexpr Vec3 zyx() const noexcept { return { z, y, x }; }
		[[nodiscard]] constexpr Vec4 xyz0() const noexcept { return { x, y, z, 0.0 }; }
		[[nodiscard]] constexpr Vec4 xyz1() const noexcept { return { x, y, z, 1.0 }; }

		[[nodiscard]] static constexpr Vec3 Zero() noexcept { return { 0.0, 0.0, 0.0 }; }
		[[nodiscard]] static constexpr Vec3 One() noexcept { return { 1.0, 1.0, 1.0 }; }
		[[nodiscard]] static constexpr Vec3 All(const double value = 1.0) noexcept { return { value, value, value }; }
		[[nodiscard]] static constexpr Vec3 UnitX() noexcept { return { 1.0, 0.0, 0.0 }; }
		[[nodiscard]] static constexpr Vec3 UnitY() noexcept { return { 0.0, 1.0, 0.0 }; }
		[[nodiscard]] static constexpr Vec3 UnitZ() noexcept { return { 0.0, 0.0, 1.0 }; }
		[[nodiscard]] static constexpr Vec3 Left(const double length = 1.0) noexcept { return { -length, 0.0, 0.0 }; }
		[[nodiscard]] static constexpr Vec3 Right(const double length = 1.0) noexcept { return { length, 0.0, 0.0 }; }
		/// (0, length, 0): y up, unlike the screen's Vec2::Up.
		[[nodiscard]] static constexpr Vec3 Up(const double length = 1.0) noexcept { return { 0.0, length, 0.0 }; }
		[[nodiscard]] static constexpr Vec3 Down(const double length = 1.0) noexcept { return { 0.0, -length, 0.0 }; }
		[[nodiscard]] static constexpr Vec3 Forward(const double length = 1.0) noexcept { return { 0.0, 0.0, length }; }
		[[nodiscard]] static constexpr Vec3 Backward(const double length = 1.0) noexcept { return { 0.0, 0.0, -length }; }
	};

	[[nodiscard]] constexpr Vec3 operator*(const double s, const Vec3 v) noexcept
	{
		return (v * s);
	}

	/// Single-precision 3D vector: the operations of Vec3 in float.
	struct Float3
	{
		float x = 0.0f;
		float y = 0.0f;
		float z = 0.0f;

		constexpr Float3() noexcept = default;

		constexpr Float3(const float _x, const float _y, const float _z) noexcept
			: x{ _x },
			  y{ _y },
			  z{ _z }
		{}

		constexpr Float3(const Float2 xy, const float _z) noexcept
			: x{ xy.x },
			  y{ xy.y },
			  z{ _z }
		{}

		constexpr Float3(const float _x, const Float2 yz) noexcept
			: x{ _x },
			  y{ yz.x },
			  z{ yz.y }
		{}

		/// Rounds each component to the nearest float.
		explicit constexpr Float3(const Vec3 v) noexcept
			: x{ static_cast<float>(v.x) },
			  y{ static_cast<float>(v.y) },
			  z{ static_cast<float>(v.z) }
		{}

		/// Widening is exact.
		[[nodiscard]] constexpr operator Vec3() const noexcept { return { x, y, z }; }

		[[nodiscard]] friend constexpr bool operator==(const Float3&, const Float3&) noexcept = default;

		/// x, y, z for 0, 1, 2; 0 for any other index.
		[[nodiscard]] constexpr float elem(const size_t index) const noexcept
		{
			return ((index == 0) ? x : ((index == 1) ? y : ((index == 2) ? z : 0.0f)));
		}

		[[nodiscard]] constexpr Float3 operator+() const noexcept { return *this; }

		/// Flips every sign, so 0 becomes -0.
		[[nodiscard]] constexpr Float3 operator-() const noexcept { return { -x, -y, -z }; }

		[[nodiscard]] constexpr Float3 operator+(const Float3 v) const noexcept
		{
			return { (x + v.x), (y + v.y), (z + v.z) };
		}

		[[nodiscard]] constexpr Float3 operator-(const Float3 v) const noexcept
		{
			return { (x - v.x), (y - v.y), (z - v.z) };
		}

		[[nodiscard]] constexpr Float3 operator*(const Float3 v) const noexcept
		{
			return { (x * v.x), (y * v.y), (z * v.z) };
		}

		[[nodiscard]] constexpr Float3 operator*(const float s) const noexcept { return { (x * s), (y * s), (z * s) }; }

		/// Multiplies by the reciprocal, so a divisor of 0 gives infinities or NaN and never traps.
		[[nodiscard]] constexpr Float3 operator/(const float s) const noexcept { return (*this * (1.0f / s)); }

		/// True division of each component.
		[[nodiscard]] constexpr Float3 operator/(const Float3 v) const noexcept
		{
			return { (x / v.x), (y / v.y), (z / v.z) };
		}

		constexpr Float3& operator+=(const Float3 v) noexcept { return (*this = (*this + v)); }

		constexpr Float3& operator-=(const Float3 v) noexcept { return (*this = (*this - v)); }

		constexpr Float3& operator*=(const Float3 v) noexcept { return (*this = (*this * v)); }

		constexpr Float3& operator*=(const float s) noexcept { return (*this = (*this * s)); }

		/// Multiplies every component by the reciprocal.
		constexpr Float3& operator/=(const float s) noexcept { return (*this = (*this / s)); }

		constexpr Float3& operator/=(const Float3 v) noexcept { return (*this = (*this / v)); }

		/// |difference| <= epsilon for x, y and z; a NaN difference fails.
		[[nodiscard]] constexpr bool epsilonEquals(const Float3 other, const float epsilon) const noexcept
		{
			return ((detail::VectorAbs(x - other.x) <= epsilon) && (detail::VectorAbs(y - other.y) <= epsilon) &&
				(detail::VectorAbs(z - other.z) <= epsilon));
		}

		[[nodiscard]] constexpr bool hasSameDirection(const Float3 other) const noexcept { return (dot(other) > 0.0f); }

		[[nodiscard]] constexpr bool hasOppositeDirection(const Float3 other) const noexcept
		{
			return (dot(other) < 0.0f);
		}

		/// -0 counts as zero, NaN does not.
		[[nodiscard]] constexpr bool isZero() const noexcept { return ((x == 0.0f) && (y == 0.0f) && (z == 0.0f)); }

		[[nodiscard]] constexpr bool hasNaN() const noexcept { return ((x != x) || (y != y) || (z != z)); }

		/// From x, replaced by y and then z only when strictly smaller: ties keep the earlier component.
		[[nodiscard]] constexpr float minComponent() const noexcept
		{
			float m = x;
			m = ((y < m) ? y : m);
			return ((z < m) ? z : m);
		}

		[[nodiscard]] constexpr float maxComponent() const noexcept
		{
			float m = x;
			m = ((y > m) ? y : m);
			return ((z > m) ? z : m);
		}

		constexpr void clear() noexcept { x = y = z = 0.0f; }

		[[nodiscard]] constexpr Float3 withX(const float _x) const noexcept { return { _x, y, z }; }

		[[nodiscard]] constexpr Float3 withY(const float _y) const noexcept { return { x, _y, z }; }

		[[nodiscard]] constexpr Float3 withZ(const float _z) const noexcept { return { x, y, _z }; }

		constexpr Float3& set(const float _x, const float _y, const float _z) noexcept
		{
			x = _x;
			y = _y;
			z = _z;
			return *this;
		}

		constexpr Float3& set(const Float3 v) noexcept { return (*this = v); }

		[[nodiscard]] constexpr Float3 movedBy(const float dx, const float dy, const float dz) const noexcept
		{
			return { (x + dx), (y + dy), (z + dz) };
		}

		[[nodiscard]] constexpr Float3 movedBy(const Float3 v) const noexcept { return (*this + v); }

		constexpr Float3& moveBy(const float dx, const float dy, const float dz) noexcept
		{
			return (*this = movedBy(dx, dy, dz));
		}

		constexpr Float3& moveBy(const Float3 v) noexcept { return (*this += v); }

		[[nodiscard]] constexpr float dot(const Float3 v) const noexcept { return ((x * v.x) + (y * v.y) + (z * v.z)); }

		[[nodiscard]] constexpr Float3 cross(const Float3 v) const noexcept
		{
			return { ((y * v.z) - (z * v.y)), ((z * v.x) - (x * v.z)), ((x * v.y) - (y * v.x)) };
		}

		/// The angle between the two directions in [0, pi]; pi when either is (nearly) zero.
		[[nodiscard]] float angleTo(const Float3 v) const noexcept
		{
			const float d = std::sqrt(lengthSq() * v.lengthSq());

			if (d < 1e-7f)
			{
				return 3.1415927f;
			}

			const float c = (dot(v) / d);
			return std::acos((c < -1.0f) ? -1.0f : ((c > 1.0f) ? 1.0f : c));
		}

		/// The part along v; zero onto a vector of squared length below 1e-7.
		[[nodiscard]] constexpr Float3 projectOnVector(const Float3 v) const noexcept
		{
			const float s = v.lengthSq();

			if (static_cast<double>(s) < 1e-7)
			{
				return { 0.0f, 0.0f, 0.0f };
			}

			return (v * (dot(v) / s));
		}

		/// The part across the plane's normal; unchanged for a normal of squared length below 1e-7.
		[[nodiscard]] constexpr Float3 projectOnPlane(const Float3 normal) const noexcept
		{
			const float s = normal.lengthSq();

			if (static_cast<double>(s) < 1e-7)
			{
				return *this;
			}

			return (*this - (normal * (dot(normal) / s)));
		}

		[[nodiscard]] float length() const noexcept { return std::sqrt(lengthSq()); }

		[[nodiscard]] constexpr float lengthSq() const noexcept { return ((x * x) + (y * y) + (z * z)); }

		/// +inf for the zero vector.
		[[nodiscard]] float invLength() const noexcept { return (1.0f / length()); }

		[[nodiscard]] constexpr float manhattanLength() const noexcept
		{
			return (detail::VectorAbs(x) + detail::VectorAbs(y) + detail::VectorAbs(z));
		}

		/// Each term is the larger value minus the smaller.
		[[nodiscard]] constexpr float manhattanDistanceFrom(const float _x, const float _y, const float _z) const noexcept
		{
			return (detail::VectorSpan(x, _x) + detail::VectorSpan(y, _y) + detail::VectorSpan(z, _z));
		}

		[[nodiscard]] constexpr float manhattanDistanceFrom(const Float3 v) const noexcept
		{
			return manhattanDistanceFrom(v.x, v.y, v.z);
		}

		[[nodiscard]] float distanceFrom(const float _x, const float _y, const float _z) const noexcept
		{
			return std::sqrt(distanceFromSq(_x, _y, _z));
		}

		[[nodiscard]] float distanceFrom(const Float3 v) const noexcept { return distanceFrom(v.x, v.y, v.z); }

		[[nodiscard]] constexpr float distanceFromSq(const float _x, const float _y, const float _z) const noexcept
		{
			return Float3{ (x - _x), (y - _y), (z - _z) }.lengthSq();
		}

		[[nodiscard]] constexpr float distanceFromSq(const Float3 v) const noexcept { return distanceFromSq(v.x, v.y, v.z); }

		/// Scaled to the length; the zero vector is returned unchanged (a NaN length scales).
		[[nodiscard]] Float3 withLength(const float newLength) const noexcept
		{
			const float len = length();

			if (len != 0.0f)
			{
				return (*this * (newLength / len));
			}

			return *this;
		}

		/// Scales in place to the given length; a zero vector is left unchanged.
		Float3& setLength(const float newLength) noexcept { return (*this = withLength(newLength)); }

		/// A copy shortened to maxLength when it is longer, else unchanged.
		[[nodiscard]] Float3 limitLength(const float maxLength) const noexcept
		{
			const float len = length();

			if (len > maxLength)
			{
				return (*this * (maxLength / len));
			}

			return *this;
		}

		Float3& limitLengthSelf(const float maxLength) noexcept { return (*this = limitLength(maxLength)); }

		/// Times 1 / length; a vector whose squared length is exactly 0 is returned unchanged.
		[[nodiscard]] Float3 normalized() const noexcept
		{
			if (lengthSq() != 0.0f)
			{
				return (*this * (1.0f / length()));
			}

			return *this;
		}

		/// As normalized(), but a vector whose squared length is 0 becomes all zeros.
		Float3& normalize() noexcept
		{
			if (lengthSq() == 0.0f)
			{
				return set(0.0f, 0.0f, 0.0f);
			}

			return (*this = normalized());
		}

		[[nodiscard]] constexpr Float3 getMidpoint(const Float3 v) const noexcept
		{
			return { ((v.x * 0.5f) + (x * 0.5f)), ((v.y * 0.5f) + (y * 0.5f)), ((v.z * 0.5f) + (z * 0.5f)) };
		}

		/// t is not clamped.
		[[nodiscard]] constexpr Float3 lerp(const Float3 v, const float t) const noexcept
		{
			return { (x + ((v.x - x) * t)), (y + ((v.y - y) * t)), (z + ((v.z - z) * t)) };
		}

		/// 64-bit FNV-1a over the bytes of x, y, z.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] constexpr Float2 xx() const noexcept { return { x, x }; }
		[[nodiscard]] constexpr Float2 xy() const noexcept { return { x, y }; }
		[[nodiscard]] constexpr Float2 xz() const noexcept { return { x, z }; }
		[[nodiscard]] constexpr Float2 yx() const noexcept { return { y, x }; }
		[[nodiscard]] constexpr Float2 yy() const noexcept { return { y, y }; }
		[[nodiscard]] constexpr Float2 yz() const noexcept { return { y, z }; }
		[[nodiscard]] constexpr Float2 zx() const noexcept { return { z, x }; }
		[[nodiscard]] constexpr Float2 zy() const noexcept { return { z, y }; }
		[[nodiscard]] constexpr Float2 zz() const noexcept { return { z, z }; }
		[[nodiscard]] constexpr Float3 xxx() const noexcept { return { x, x, x }; }
		[[nodiscard]] constexpr Float3 xyz() const noexcept { return { x, y, z }; }
		[[nodiscard]] constexpr Float3 xzy() const noexcept { return { x, z, y }; }
		[[nodiscard]] constexpr Float3 yyy() const noexcept { return { y, y, y }; }
		[[nodiscard]] constexpr Float3 yxz() const noexcept { return { y, x, z }; }
		[[nodiscard]] constexpr Float3 yzx() const noexcept { return { y, z, x }; }
		[[nodiscard]] constexpr Float3 zzz() const noexcept { return { z, z, z }; }
		[[nodiscard]] constexpr Float3 zxy() const noexcept { return { z, x, y }; }
		[[nodiscard]] constexpr Float3 zyx() const noexcept { return { z, y, x }; }
		[[nodiscard]] constexpr Float4 xyz0() const noexcept { return { x, y, z, 0.0f }; }
		[[nodiscard]] constexpr Float4 xyz1() const noexcept { return { x, y, z, 1.0f }; }

		[[nodiscard]] static constexpr Float3 Zero() noexcept { return { 0.0f, 0.0f, 0.0f }; }
		[[nodiscard]] static constexpr Float3 One() noexcept { return { 1.0f, 1.0f, 1.0f }; }
		[[nodiscard]] static constexpr Float3 All(const float value = 1.0f) noexcept { return { value, value, value }; }
		[[nodiscard]] static constexpr Float3 UnitX() noexcept { return { 1.0f, 0.0f, 0.0f }; }
		[[nodiscard]] static constexpr Float3 UnitY() noexcept { return { 0.0f, 1.0f, 0.0f }; }
		[[nodiscard]] static constexpr Float3 UnitZ() noexcept { return { 0.0f, 0.0f, 1.0f }; }
		[[nodiscard]] static constexpr Float3 Left(const float length = 1.0f) noexcept { return { -length, 0.0f, 0.0f }; }
		[[nodiscard]] static constexpr Float3 Right(const float length = 1.0f) noexcept { return { length, 0.0f, 0.0f }; }
		/// (0, length, 0): y up, unlike the screen's Vec2::Up.
		[[nodiscard]] static constexpr Float3 Up(const float length = 1.0f) noexcept { return { 0.0f, length, 0.0f }; }
		[[nodiscard]] static constexpr Float3 Down(const float length = 1.0f) noexcept { return { 0.0f, -length, 0.0f }; }
		[[nodiscard]] static constexpr Float3 Forward(const float length = 1.0f) noexcept { return { 0.0f, 0.0f, length }; }
		[[nodiscard]] static constexpr Float3 Backward(const float length = 1.0f) noexcept { return { 0.0f, 0.0f, -length }; }
	};

	[[nodiscard]] constexpr Float3 operator*(const float s, const Float3 v) noexcept
	{
		return (v * s);
	}
}
