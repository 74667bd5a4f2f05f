#pragma once
#include <bit>
#include <cmath>
#include "engine/core/Types.hpp"
#include "engine/geometry2d/SaturatingCast.hpp"

namespace vlk
{
	class Image;
	struct Color;
	struct Point;
	struct Circle;

	/// The general 2D position and direction in double precision (x right, y down).
	struct Vec2
	{
		double x = 0.0;
		double y = 0.0;

		constexpr Vec2() noexcept = default;

		constexpr Vec2(const double _x, const double _y) noexcept
			: x{ _x },
			  y{ _y }
		{}

		/// Exact: each int32 becomes a double.
		constexpr Vec2(const Point& p) noexcept;

		[[nodiscard]] friend constexpr bool operator==(const Vec2&, const Vec2&) noexcept = default;

		[[nodiscard]] constexpr Vec2 operator+() const noexcept { return *this; }

		[[nodiscard]] constexpr Vec2 operator-() const noexcept { return { -x, -y }; }

		[[nodiscard]] constexpr Vec2 operator+(const Vec2 v) const noexcept { return { (x + v.x), (y + v.y) }; }

		[[nodiscard]] constexpr Vec2 operator-(const Vec2 v) const noexcept { return { (x - v.x), (y - v.y) }; }

		[[nodiscard]] constexpr Vec2 operator*(const double s) const noexcept { return { (x * s), (y * s) }; }

		/// Multiplies by the reciprocal, so a divisor of 0 gives infinities or NaN and never traps.
		[[nodiscard]] constexpr Vec2 operator/(const double s) const noexcept { return (*this * (1.0 / s)); }

		[[nodiscard]] constexpr Vec2 operator/(const Vec2 v) const noexcept { return { (x / v.x), (y / v.y) }; }

		constexpr Vec2& operator+=(const Vec2 v) noexcept
		{
			x += v.x;
			y += v.y;
			return *this;
		}

		constexpr Vec2& operator-=(const Vec2 v) noexcept
		{
			x -= v.x;
			y -= v.y;
			return *this;
		}

		constexpr Vec2& operator*=(const double s) noexcept
		{
			x *= s;
			y *= s;
			return *this;
		}

		constexpr Vec2& operator/=(const double s) noexcept { return (*this *= (1.0 / s)); }

		/// Exact comparison: a NaN component is not zero.
		[[nodiscard]] constexpr bool isZero() const noexcept { return ((x == 0.0) && (y == 0.0)); }

		[[nodiscard]] constexpr double lengthSq() const noexcept { return ((x * x) + (y * y)); }

		[[nodiscard]] double length() const noexcept { return std::sqrt(lengthSq()); }

		[[nodiscard]] constexpr double dot(const Vec2 v) const noexcept { return ((x * v.x) + (y * v.y)); }

		[[nodiscard]] constexpr double cross(const Vec2 v) const noexcept { return ((x * v.y) - (y * v.x)); }

		[[nodiscard]] double distanceFrom(const Vec2 v) const noexcept { return (*this - v).length(); }

		[[nodiscard]] constexpr double distanceFromSq(const Vec2 v) const noexcept { return (*this - v).lengthSq(); }

		/// A positive angle turns clockwise on screen.
		[[nodiscard]] Vec2 rotated(const double angle) const noexcept
		{
			const double s = std::sin(angle);
			const double c = std::cos(angle);
			return { ((x * c) - (y * s)), ((x * s) + (y * c)) };
		}

		Vec2& rotate(const double angle) noexcept { return (*this = rotated(angle)); }

		[[nodiscard]] constexpr Vec2 lerp(const Vec2 other, const double t) const noexcept
		{
			return { (((other.x - x) * t) + x), (((other.y - y) * t) + y) };
		}

		/// A zero vector is left unchanged, whatever the length asked for.
		Vec2& setLength(const double length) noexcept
		{
			const double current = this->length();

			if (current != 0.0)
			{
				const double scale = (length / current);
				x *= scale;
				y *= scale;
			}

			return *this;
		}

		/// Angle with 0 pointing up and growing clockwise on screen, in [-pi, pi].
		/// The zero vector has no direction and gives a signalling NaN.
		[[nodiscard]] double getAngle() const noexcept
		{
			if (isZero())
			{
				return std::bit_cast<double>(uint64{ 0x7FF0000000000001 });
			}

			return std::atan2(x, -y);
		}

		/// Each component truncated towards zero (NaN gives 0, out-of-range values the int32 ends).
		[[nodiscard]] constexpr Point asPoint() const noexcept;

		[[nodiscard]] static constexpr Vec2 One() noexcept { return { 1.0, 1.0 }; }

		[[nodiscard]] static constexpr Vec2 Zero() noexcept { return { 0.0, 0.0 }; }
	};

	[[nodiscard]] constexpr Vec2 operator*(const double s, const Vec2 v) noexcept
	{
		return (v * s);
	}

	/// Integer position, also the integer size type (x = width, y = height).
	/// Integer arithmetic wraps as two's complement instead of overflowing.
	struct Point
	{
		int32 x = 0;
		int32 y = 0;

		constexpr Point() noexcept = default;

		constexpr Point(const int32 _x, const int32 _y) noexcept
			: x{ _x },
			  y{ _y }
		{}

		[[nodiscard]] friend constexpr bool operator==(const Point&, const Point&) noexcept = default;

		[[nodiscard]] constexpr Point operator+() const noexcept { return *this; }

		[[nodiscard]] constexpr Point operator-() const noexcept
		{
			return { detail::WrappingSub(0, x), detail::WrappingSub(0, y) };
		}

		[[nodiscard]] constexpr Point operator+(const Point p) const noexcept
		{
			return { detail::WrappingAdd(x, p.x), detail::WrappingAdd(y, p.y) };
		}

		[[nodiscard]] constexpr Point operator-(const Point p) const noexcept
		{
			return { detail::WrappingSub(x, p.x), detail::WrappingSub(y, p.y) };
		}

		[[nodiscard]] constexpr Point operator*(const int32 n) const noexcept
		{
			return { detail::WrappingMul(x, n), detail::WrappingMul(y, n) };
		}

		/// Integer division truncating towards zero; the divisor must not be 0.
		[[nodiscard]] constexpr Point operator/(const int32 n) const noexcept
		{
			// Through 64 bits so that INT32_MIN / -1 wraps instead of trapping.
			return { static_cast<int32>(static_cast<uint32>(static_cast<int64>(x) / n)),
				static_cast<int32>(static_cast<uint32>(static_cast<int64>(y) / n)) };
		}

		[[nodiscard]] constexpr Vec2 operator+(const Vec2 v) const noexcept { return { (x + v.x), (y + v.y) }; }

		[[nodiscard]] constexpr Vec2 operator-(const Vec2 v) const noexcept { return { (x - v.x), (y - v.y) }; }

		[[nodiscard]] constexpr Vec2 operator*(const double s) const noexcept { return { (x * s), (y * s) }; }

		/// True division.
		[[nodiscard]] constexpr Vec2 operator/(const double s) const noexcept { return { (x / s), (y / s) }; }

		constexpr Point& operator+=(const Point p) noexcept { return (*this = (*this + p)); }

		constexpr Point& operator-=(const Point p) noexcept { return (*this = (*this - p)); }

		[[nodiscard]] constexpr bool isZero() const noexcept { return ((x == 0) && (y == 0)); }

		/// The circle of radius r around this point.
		[[nodiscard]] Circle asCircle(double r) const noexcept;

		/// The cursor's scene position (Cursor::PosF) lies less than one unit from the point.
		[[nodiscard]] bool mouseOver() const;

		/// The button went down (clicked), is held (pressed) or went up (released) in this frame, and mouseOver();
		/// the cursor is read only when the button state holds.
		[[nodiscard]] bool leftClicked() const;
		[[nodiscard]] bool leftPressed() const;
		[[nodiscard]] bool leftReleased() const;
		[[nodiscard]] bool rightClicked() const;
		[[nodiscard]] bool rightPressed() const;
		[[nodiscard]] bool rightReleased() const;

		[[nodiscard]] static constexpr Point One() noexcept { return { 1, 1 }; }

		[[nodiscard]] static constexpr Point Zero() noexcept { return { 0, 0 }; }

		// Painting into an Image: nothing outside it. paint blends r, g, b by the colour's alpha and keeps the
		// pixel's alpha; overwrite sets all four bytes.

		const Point& paint(Image& image, const Color& color) const;

		const Point& overwrite(Image& image, const Color& color) const;
	};

	constexpr Vec2::Vec2(const Point& p) noexcept
		: x{ static_cast<double>(p.x) },
		  y{ static_cast<double>(p.y) }
	{}

	constexpr Point Vec2::asPoint() const noexcept
	{
		return { detail::SaturatingInt32(x), detail::SaturatingInt32(y) };
	}

	/// Single-precision point: the form in which positions reach the renderer and the vertex form of shapes.
	struct Float2
	{
		float x = 0.0f;
		float y = 0.0f;

		constexpr Float2() noexcept = default;

		constexpr Float2(const float _x, const float _y) noexcept
			: x{ _x },
			  y{ _y }
		{}

		/// Rounds each component to the nearest float.
		explicit constexpr Float2(const Vec2 v) noexcept
			: x{ static_cast<float>(v.x) },
			  y{ static_cast<float>(v.y) }
		{}

		explicit constexpr Float2(const Point p) noexcept
			: x{ static_cast<float>(p.x) },
			  y{ static_cast<float>(p.y) }
		{}

		/// Widening is exact.
		[[nodiscard]] constexpr operator Vec2() const noexcept { return { x, y }; }

		[[nodiscard]] friend constexpr bool operator==(const Float2&, const Float2&) noexcept = default;

		[[nodiscard]] constexpr Float2 operator-() const noexcept { return { -x, -y }; }

		[[nodiscard]] constexpr Float2 operator+(const Float2 v) const noexcept { return { (x + v.x), (y + v.y) }; }

		[[nodiscard]] constexpr Float2 operator-(const Float2 v) const noexcept { return { (x - v.x), (y - v.y) }; }

		[[nodiscard]] constexpr Float2 operator*(const float s) const noexcept { return { (x * s), (y * s) }; }

		[[nodiscard]] constexpr Float2 operator/(const float s) const noexcept { return { (x / s), (y / s) }; }

		constexpr Float2& operator+=(const Float2 v) noexcept
		{
			x += v.x;
			y += v.y;
			return *this;
		}

		constexpr Float2& operator-=(const Float2 v) noexcept
		{
			x -= v.x;
			y -= v.y;
			return *this;
		}

		constexpr Float2& operator*=(const float s) noexcept
		{
			x *= s;
			y *= s;
			return *this;
		}

		[[nodiscard]] constexpr bool isZero() const noexcept { return ((x == 0.0f) && (y == 0.0f)); }

		[[nodiscard]] constexpr float lengthSq() const noexcept { return ((x * x) + (y * y)); }

		[[nodiscard]] float length() const noexcept { return std::sqrt(lengthSq()); }

		[[nodiscard]] constexpr float dot(const Float2 v) const noexcept { return ((x * v.x) + (y * v.y)); }

		[[nodiscard]] constexpr float cross(const Float2 v) const noexcept { return ((x * v.y) - (y * v.x)); }

		/// Divides by the length in place; a zero vector stays (0, 0).
		Float2& normalize() noexcept
		{
			const float len = length();

			if (len != 0.0f)
			{
				x /= len;
				y /= len;
			}

			return *this;
		}

		[[nodiscard]] Float2 normalized() const noexcept { return Float2{ *this }.normalize(); }
	};

	[[nodiscard]] constexpr Float2 operator*(const float s, const Float2 v) noexcept
	{
		return (v * s);
	}
}
