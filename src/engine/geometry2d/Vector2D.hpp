#pragma once
// Vec2, Point and Float2: the 2D vectors in double, int32 and float that every module passes positions and sizes in,
// with x right, y down and angles 0 up, growing clockwise. Nearly all members are constexpr and inline; the shape tests
// are in Vector2DPairs.cpp and the mouse tests in PointMouse.cpp. The script host binds their fields by offset and
// checks their sizes (script/api/types.txt), and the renderers' vertices hold Float2, so the layouts stay as they are.
#include <bit>
#include <cmath>
#include "engine/core/Types.hpp"
#include "engine/geometry2d/SaturatingCast.hpp"
#include "engine/geometry2d/detail/VectorMath.hpp"

namespace vlk
{
	class Image;
	struct Color;
	struct Point;
	struct Float2;
	struct Vec3;
	struct Float3;
	struct Circle;
	struct Line;
	struct Bezier2;
	struct Rect;
	struct RectF;
	struct Ellipse;
	struct Triangle;
	struct Quad;
	struct RoundRect;
	class Polygon;

	namespace detail
	{
		/// The angle of a vector without direction.
		[[nodiscard]] constexpr double NoAngle() noexcept { return std::bit_cast<double>(uint64{ 0x7FF0000000000001 }); }

		[[nodiscard]] constexpr float NoAngleF() noexcept { return std::bit_cast<float>(uint32{ 0x7F800001 }); }
	}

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
		Vec2& setLength(const double length) noexcept { return (*this = withLength(length)); }

		/// Angle with 0 pointing up and growing clockwise on screen, in [-pi, pi].
		/// The zero vector has no direction and gives a signalling NaN.
		[[nodiscard]] double getAngle() const noexcept
		{
			if (isZero())
			{
				return detail::NoAngle();
			}

			return std::atan2(x, -y);
		}

		/// Each component truncated towards zero (NaN gives 0, out-of-range values the int32 ends).
		[[nodiscard]] constexpr Point asPoint() const noexcept;

		[[nodiscard]] static constexpr Vec2 One() noexcept { return { 1.0, 1.0 }; }

		[[nodiscard]] static constexpr Vec2 Zero() noexcept { return { 0.0, 0.0 }; }

		// Components, metrics, directions and tests.

		/// x for 0, y for 1, 0 for any other index.
		[[nodiscard]] constexpr double elem(const size_t index) const noexcept
		{
			return ((index == 0) ? x : ((index == 1) ? y : 0.0));
		}

		[[nodiscard]] constexpr Vec2 operator*(const Vec2 v) const noexcept { return { (x * v.x), (y * v.y) }; }

		constexpr Vec2& operator*=(const Vec2 v) noexcept
		{
			x *= v.x;
			y *= v.y;
			return *this;
		}

		/// True division of each component.
		constexpr Vec2& operator/=(const Vec2 v) noexcept
		{
			x /= v.x;
			y /= v.y;
			return *this;
		}

		[[nodiscard]] constexpr bool epsilonEquals(const Vec2 other, const double epsilon) const noexcept
		{
			return ((detail::VectorAbs(x - other.x) <= epsilon) && (detail::VectorAbs(y - other.y) <= epsilon));
		}

		[[nodiscard]] constexpr bool hasSameDirection(const Vec2 other) const noexcept { return (dot(other) > 0.0); }

		[[nodiscard]] constexpr bool hasOppositeDirection(const Vec2 other) const noexcept { return (dot(other) < 0.0); }

		[[nodiscard]] constexpr bool hasNaN() const noexcept { return ((x != x) || (y != y)); }

		[[nodiscard]] constexpr double minComponent() const noexcept { return ((y < x) ? y : x); }

		[[nodiscard]] constexpr double maxComponent() const noexcept { return ((y > x) ? y : x); }

		constexpr void clear() noexcept { x = y = 0.0; }

		[[nodiscard]] constexpr Vec2 withX(const double _x) const noexcept { return { _x, y }; }

		[[nodiscard]] constexpr Vec2 withY(const double _y) const noexcept { return { x, _y }; }

		constexpr Vec2& set(const double _x, const double _y) noexcept
		{
			x = _x;
			y = _y;
			return *this;
		}

		constexpr Vec2& set(const Vec2 v) noexcept { return (*this = v); }

		[[nodiscard]] constexpr Vec2 movedBy(const double dx, const double dy) const noexcept
		{
			return { (x + dx), (y + dy) };
		}

		[[nodiscard]] constexpr Vec2 movedBy(const Vec2 v) const noexcept { return movedBy(v.x, v.y); }

		constexpr Vec2& moveBy(const double dx, const double dy) noexcept { return (*this = movedBy(dx, dy)); }

		constexpr Vec2& moveBy(const Vec2 v) noexcept { return moveBy(v.x, v.y); }

		/// Each component kept within [left, right] and [top, bottom], both ends included; the right (bottom) end
		/// is tested first.
		[[nodiscard]] Vec2 clamped(const RectF& rect) const noexcept;

		Vec2& clamp(const RectF& rect) noexcept;

		/// 1 / length(), +inf for the zero vector.
		[[nodiscard]] double invLength() const noexcept { return (1.0 / length()); }

		[[nodiscard]] constexpr double manhattanLength() const noexcept
		{
			return (detail::VectorAbs(x) + detail::VectorAbs(y));
		}

		[[nodiscard]] constexpr double manhattanDistanceFrom(const double _x, const double _y) const noexcept
		{
			return (detail::VectorSpan(x, _x) + detail::VectorSpan(y, _y));
		}

		[[nodiscard]] constexpr double manhattanDistanceFrom(const Vec2 v) const noexcept
		{
			return manhattanDistanceFrom(v.x, v.y);
		}

		[[nodiscard]] double distanceFrom(const double _x, const double _y) const noexcept
		{
			return std::sqrt(distanceFromSq(_x, _y));
		}

		[[nodiscard]] constexpr double distanceFromSq(const double _x, const double _y) const noexcept
		{
			const double dx = (x - _x);
			const double dy = (y - _y);
			return ((dx * dx) + (dy * dy));
		}

		/// Scaled to the length; the zero vector is returned unchanged.
		[[nodiscard]] Vec2 withLength(const double length) const noexcept
		{
			const double current = this->length();

			if (current != 0.0)
			{
				const double scale = (length / current);
				return { (x * scale), (y * scale) };
			}

			return *this;
		}

		/// Shortened to maxLength when it is longer.
		[[nodiscard]] Vec2 limitLength(const double maxLength) const noexcept
		{
			const double current = length();

			if (current > maxLength)
			{
				const double scale = (maxLength / current);
				return { (x * scale), (y * scale) };
			}

			return *this;
		}

		Vec2& limitLengthSelf(const double maxLength) noexcept { return (*this = limitLength(maxLength)); }

		/// Times 1 / length; a vector whose squared length is 0 (also by underflow) is returned unchanged.
		[[nodiscard]] Vec2 normalized() const noexcept
		{
			const double lengthSquared = lengthSq();

			if (lengthSquared != 0.0)
			{
				const double inverse = (1.0 / std::sqrt(lengthSquared));
				return { (x * inverse), (y * inverse) };
			}

			return *this;
		}

		/// As normalized(), but a vector whose squared length is 0 becomes (0, 0).
		Vec2& normalize() noexcept
		{
			if (lengthSq() == 0.0)
			{
				return set(0.0, 0.0);
			}

			return (*this = normalized());
		}

		/// Turned about the centre; a positive angle turns clockwise on screen.
		[[nodiscard]] Vec2 rotatedAt(const Vec2 center, const double angle) const noexcept
		{
			const double s = std::sin(angle);
			const double c = std::cos(angle);
			const double dx = (x - center.x);
			const double dy = (y - center.y);
			return { ((center.x + (dx * c)) - (dy * s)), ((center.y + (dx * s)) + (dy * c)) };
		}

		Vec2& rotateAt(const Vec2 center, const double angle) noexcept { return (*this = rotatedAt(center, angle)); }

		/// The signed angle that turns this direction onto the other's, positive clockwise on screen; NaN when
		/// either is the zero vector.
		[[nodiscard]] double getAngle(const Vec2 other) const noexcept
		{
			if (isZero() || other.isZero())
			{
				return detail::NoAngle();
			}

			return std::atan2(cross(other), dot(other));
		}

		/// (-y, x): a quarter turn clockwise on screen.
		[[nodiscard]] constexpr Vec2 getPerpendicularCW() const noexcept { return { -y, x }; }

		/// (y, -x): a quarter turn counter-clockwise on screen.
		[[nodiscard]] constexpr Vec2 getPerpendicularCCW() const noexcept { return { y, -x }; }

		[[nodiscard]] constexpr Vec2 getMidpoint(const Vec2 other) const noexcept
		{
			return { ((x * 0.5) + (other.x * 0.5)), ((y * 0.5) + (other.y * 0.5)) };
		}

		/// The projection onto the other vector's line; (0, 0) onto the zero vector.
		[[nodiscard]] constexpr Vec2 projection(const Vec2 onto) const noexcept
		{
			const double lengthSquared = onto.lengthSq();

			if (lengthSquared == 0.0)
			{
				return { 0.0, 0.0 };
			}

			const double d = dot(onto);
			const double inverse = (1.0 / lengthSquared);
			return { ((onto.x * d) * inverse), ((onto.y * d) * inverse) };
		}

		/// The point reached by going distance in the direction of angle (0 up, clockwise).
		[[nodiscard]] Vec2 getPointByAngleAndDistance(const double angle, const double distance) const noexcept
		{
			return { (x + (std::sin(angle) * distance)), (y - (std::cos(angle) * distance)) };
		}

		[[nodiscard]] Circle asCircle(double r) const noexcept;

		// Point tests: closer than 1 to a point, segment or curve; half-open for rectangles, closed for circles and
		// ellipses, the shape's own test for the rest.

		[[nodiscard]] bool intersects(const Point& other) const noexcept;
		[[nodiscard]] bool intersects(const Vec2& other) const noexcept;
		[[nodiscard]] bool intersects(const Line& other) const noexcept;
		[[nodiscard]] bool intersects(const Bezier2& other) const;
		[[nodiscard]] bool intersects(const Rect& other) const noexcept;
		[[nodiscard]] bool intersects(const RectF& other) const noexcept;
		[[nodiscard]] bool intersects(const Circle& other) const noexcept;
		[[nodiscard]] bool intersects(const Ellipse& other) const noexcept;
		[[nodiscard]] bool intersects(const Triangle& other) const noexcept;
		[[nodiscard]] bool intersects(const Quad& other) const noexcept;
		[[nodiscard]] bool intersects(const RoundRect& other) const noexcept;
		[[nodiscard]] bool intersects(const Polygon& other) const noexcept;

		/// 64-bit FNV-1a over the bytes of x then y, so 0.0 and -0.0 hash differently.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] constexpr Vec2 xx() const noexcept { return { x, x }; }
		[[nodiscard]] constexpr Vec2 xy() const noexcept { return { x, y }; }
		[[nodiscard]] constexpr Vec2 yx() const noexcept { return { y, x }; }
		[[nodiscard]] constexpr Vec2 yy() const noexcept { return { y, y }; }
		[[nodiscard]] constexpr Vec2 x0() const noexcept { return { x, 0.0 }; }
		[[nodiscard]] constexpr Vec2 y0() const noexcept { return { y, 0.0 }; }
		/// (x, y, 0)
		[[nodiscard]] Vec3 xy0() const noexcept;

		[[nodiscard]] static constexpr Vec2 All(const double value = 1.0) noexcept { return { value, value }; }
		[[nodiscard]] static constexpr Vec2 UnitX() noexcept { return { 1.0, 0.0 }; }
		[[nodiscard]] static constexpr Vec2 UnitY() noexcept { return { 0.0, 1.0 }; }
		[[nodiscard]] static constexpr Vec2 Left(const double length = 1.0) noexcept { return { -length, 0.0 }; }
		[[nodiscard]] static constexpr Vec2 Right(const double length = 1.0) noexcept { return { length, 0.0 }; }
		/// Screen up: (0, -length).
		[[nodiscard]] static constexpr Vec2 Up(const double length = 1.0) noexcept { return { 0.0, -length }; }
		[[nodiscard]] static constexpr Vec2 Down(const double length = 1.0) noexcept { return { 0.0, length }; }

		// Anchors as fractions of a box's width and height, y down.
		[[nodiscard]] static constexpr Vec2 AnchorCenter() noexcept { return { 0.5, 0.5 }; }
		[[nodiscard]] static constexpr Vec2 AnchorTopLeft() noexcept { return { 0.0, 0.0 }; }
		[[nodiscard]] static constexpr Vec2 AnchorTopCenter() noexcept { return { 0.5, 0.0 }; }
		[[nodiscard]] static constexpr Vec2 AnchorTopRight() noexcept { return { 1.0, 0.0 }; }
		[[nodiscard]] static constexpr Vec2 AnchorRightCenter() noexcept { return { 1.0, 0.5 }; }
		[[nodiscard]] static constexpr Vec2 AnchorBottomRight() noexcept { return { 1.0, 1.0 }; }
		[[nodiscard]] static constexpr Vec2 AnchorBottomCenter() noexcept { return { 0.5, 1.0 }; }
		[[nodiscard]] static constexpr Vec2 AnchorBottomLeft() noexcept { return { 0.0, 1.0 }; }
		[[nodiscard]] static constexpr Vec2 AnchorLeftCenter() noexcept { return { 0.0, 0.5 }; }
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

		// Components, mixed arithmetic, metrics and tests (int32 results wrap).

		/// x for 0, y for 1, 0 for any other index.
		[[nodiscard]] constexpr int32 elem(const size_t index) const noexcept
		{
			return ((index == 0) ? x : ((index == 1) ? y : 0));
		}

		/// In float.
		[[nodiscard]] constexpr Float2 operator+(Float2 v) const noexcept;
		[[nodiscard]] constexpr Float2 operator-(Float2 v) const noexcept;
		[[nodiscard]] constexpr Float2 operator*(float s) const noexcept;
		[[nodiscard]] constexpr Float2 operator*(Float2 v) const noexcept;
		/// True division in float.
		[[nodiscard]] constexpr Float2 operator/(float s) const noexcept;
		[[nodiscard]] constexpr Float2 operator/(Float2 v) const noexcept;

		/// Component-wise.
		[[nodiscard]] constexpr Point operator*(const Point p) const noexcept
		{
			return { detail::WrappingMul(x, p.x), detail::WrappingMul(y, p.y) };
		}

		[[nodiscard]] constexpr Vec2 operator*(const Vec2 v) const noexcept { return { (x * v.x), (y * v.y) }; }

		/// Component-wise integer division truncating towards zero; no component of the divisor may be 0.
		[[nodiscard]] constexpr Point operator/(const Point p) const noexcept
		{
			return { static_cast<int32>(static_cast<uint32>(static_cast<int64>(x) / p.x)),
				static_cast<int32>(static_cast<uint32>(static_cast<int64>(y) / p.y)) };
		}

		/// True division.
		[[nodiscard]] constexpr Vec2 operator/(const Vec2 v) const noexcept { return { (x / v.x), (y / v.y) }; }

		constexpr Point& operator*=(const int32 n) noexcept { return (*this = (*this * n)); }

		/// The divisor must not be 0.
		constexpr Point& operator/=(const int32 n) noexcept { return (*this = (*this / n)); }

		[[nodiscard]] constexpr int32 minComponent() const noexcept { return ((y < x) ? y : x); }

		[[nodiscard]] constexpr int32 maxComponent() const noexcept { return ((y > x) ? y : x); }

		constexpr void clear() noexcept { x = y = 0; }

		[[nodiscard]] constexpr Point withX(const int32 _x) const noexcept { return { _x, y }; }

		[[nodiscard]] constexpr Point withY(const int32 _y) const noexcept { return { x, _y }; }

		constexpr Point& set(const int32 _x, const int32 _y) noexcept
		{
			x = _x;
			y = _y;
			return *this;
		}

		constexpr Point& set(const Point p) noexcept { return (*this = p); }

		[[nodiscard]] constexpr Point movedBy(const int32 dx, const int32 dy) const noexcept
		{
			return { detail::WrappingAdd(x, dx), detail::WrappingAdd(y, dy) };
		}

		[[nodiscard]] constexpr Point movedBy(const Point p) const noexcept { return movedBy(p.x, p.y); }

		[[nodiscard]] constexpr Float2 movedBy(Float2 v) const noexcept;

		[[nodiscard]] constexpr Vec2 movedBy(const Vec2 v) const noexcept { return (*this + v); }

		constexpr Point& moveBy(const int32 dx, const int32 dy) noexcept { return (*this = movedBy(dx, dy)); }

		constexpr Point& moveBy(const Point p) noexcept { return moveBy(p.x, p.y); }

		/// In double, so neither overflows.
		[[nodiscard]] double length() const noexcept { return std::sqrt(lengthSq()); }

		[[nodiscard]] constexpr double lengthSq() const noexcept
		{
			const double dx = x, dy = y;
			return ((dx * dx) + (dy * dy));
		}

		/// |x| + |y| in int32.
		[[nodiscard]] constexpr int32 manhattanLength() const noexcept
		{
			return detail::WrappingAdd(
				((x < 0) ? detail::WrappingSub(0, x) : x), ((y < 0) ? detail::WrappingSub(0, y) : y));
		}

		/// |x - a| + |y - b| in int32, each term the larger coordinate minus the smaller.
		[[nodiscard]] constexpr int32 manhattanDistanceFrom(const int32 _x, const int32 _y) const noexcept
		{
			const int32 dx = ((x > _x) ? detail::WrappingSub(x, _x) : detail::WrappingSub(_x, x));
			const int32 dy = ((y > _y) ? detail::WrappingSub(y, _y) : detail::WrappingSub(_y, y));
			return detail::WrappingAdd(dx, dy);
		}

		[[nodiscard]] constexpr int32 manhattanDistanceFrom(const Point p) const noexcept
		{
			return manhattanDistanceFrom(p.x, p.y);
		}

		[[nodiscard]] double distanceFrom(const double _x, const double _y) const noexcept
		{
			return std::sqrt(distanceFromSq(_x, _y));
		}

		[[nodiscard]] double distanceFrom(const Point p) const noexcept { return distanceFrom(p.x, p.y); }

		[[nodiscard]] double distanceFrom(Float2 v) const noexcept;

		[[nodiscard]] double distanceFrom(const Vec2 v) const noexcept { return distanceFrom(v.x, v.y); }

		[[nodiscard]] constexpr double distanceFromSq(const double _x, const double _y) const noexcept
		{
			const double dx = (x - _x);
			const double dy = (y - _y);
			return ((dx * dx) + (dy * dy));
		}

		[[nodiscard]] constexpr double distanceFromSq(const Point p) const noexcept { return distanceFromSq(p.x, p.y); }

		[[nodiscard]] constexpr double distanceFromSq(Float2 v) const noexcept;

		[[nodiscard]] constexpr double distanceFromSq(const Vec2 v) const noexcept
		{
			return distanceFromSq(v.x, v.y);
		}

		/// x * y in int32.
		[[nodiscard]] constexpr int32 area() const noexcept { return detail::WrappingMul(x, y); }

		/// 0 up, growing clockwise on screen; NaN for (0, 0).
		[[nodiscard]] double getAngle() const noexcept;

		/// The signed angle from this direction to the other's, in float; NaN when either is zero.
		[[nodiscard]] float getAngle(Float2 other) const noexcept;

		[[nodiscard]] double getAngle(Vec2 other) const noexcept;

		/// (-y, x)
		[[nodiscard]] constexpr Point getPerpendicularCW() const noexcept { return { detail::WrappingSub(0, y), x }; }

		/// (y, -x)
		[[nodiscard]] constexpr Point getPerpendicularCCW() const noexcept { return { y, detail::WrappingSub(0, x) }; }

		/// p + (q - p) / 2 with the difference formed in int32.
		[[nodiscard]] constexpr Vec2 getMidpoint(const Point other) const noexcept { return lerp(other, 0.5); }

		/// Computed in double, then rounded to float.
		[[nodiscard]] constexpr Float2 getMidpoint(Float2 other) const noexcept;

		[[nodiscard]] constexpr Vec2 getMidpoint(const Vec2 other) const noexcept
		{
			return { ((x * 0.5) + (other.x * 0.5)), ((y * 0.5) + (other.y * 0.5)) };
		}

		[[nodiscard]] Vec2 getPointByAngleAndDistance(const double angle, const double distance) const noexcept
		{
			return { (x + (std::sin(angle) * distance)), (y - (std::cos(angle) * distance)) };
		}

		/// p + (q - p) t with the difference formed in int32.
		[[nodiscard]] constexpr Vec2 lerp(const Point other, const double t) const noexcept
		{
			const Point d = (other - *this);
			return { (x + (d.x * t)), (y + (d.y * t)) };
		}

		/// The difference in float, then scaled and added in double and rounded to float.
		[[nodiscard]] constexpr Float2 lerp(Float2 other, double t) const noexcept;

		[[nodiscard]] constexpr Vec2 lerp(const Vec2 other, const double t) const noexcept
		{
			return { (x + ((other.x - x) * t)), (y + ((other.y - y) * t)) };
		}

		// Point tests: equal to a Point, closer than 1 to a Vec2, segment or curve; half-open for rectangles,
		// closed for circles and ellipses, the shape's own test for the rest.

		[[nodiscard]] bool intersects(const Point& other) const noexcept;
		[[nodiscard]] bool intersects(const Vec2& other) const noexcept;
		[[nodiscard]] bool intersects(const Line& other) const noexcept;
		[[nodiscard]] bool intersects(const Bezier2& other) const;
		[[nodiscard]] bool intersects(const Rect& other) const noexcept;
		[[nodiscard]] bool intersects(const RectF& other) const noexcept;
		[[nodiscard]] bool intersects(const Circle& other) const noexcept;
		[[nodiscard]] bool intersects(const Ellipse& other) const noexcept;
		[[nodiscard]] bool intersects(const Triangle& other) const noexcept;
		[[nodiscard]] bool intersects(const Quad& other) const noexcept;
		[[nodiscard]] bool intersects(const RoundRect& other) const noexcept;
		[[nodiscard]] bool intersects(const Polygon& other) const noexcept;

		/// 64-bit FNV-1a over the bytes of x then y.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] constexpr Point xx() const noexcept { return { x, x }; }
		[[nodiscard]] constexpr Point xy() const noexcept { return { x, y }; }
		[[nodiscard]] constexpr Point yx() const noexcept { return { y, x }; }
		[[nodiscard]] constexpr Point yy() const noexcept { return { y, y }; }
		[[nodiscard]] constexpr Point x0() const noexcept { return { x, 0 }; }
		[[nodiscard]] constexpr Point y0() const noexcept { return { y, 0 }; }

		[[nodiscard]] static constexpr Point All(const int32 value = 1) noexcept { return { value, value }; }
		[[nodiscard]] static constexpr Point UnitX() noexcept { return { 1, 0 }; }
		[[nodiscard]] static constexpr Point UnitY() noexcept { return { 0, 1 }; }
		[[nodiscard]] static constexpr Point Left(const int32 length = 1) noexcept
		{
			return { detail::WrappingSub(0, length), 0 };
		}
		[[nodiscard]] static constexpr Point Right(const int32 length = 1) noexcept { return { length, 0 }; }
		/// Screen up: (0, -length).
		[[nodiscard]] static constexpr Point Up(const int32 length = 1) noexcept
		{
			return { 0, detail::WrappingSub(0, length) };
		}
		[[nodiscard]] static constexpr Point Down(const int32 length = 1) noexcept { return { 0, length }; }

		// Painting into an Image: nothing outside it. paint blends r, g, b by the colour's alpha and keeps the
		// pixel's alpha; overwrite sets all four bytes.

		const Point& paint(Image& image, const Color& color) const;

		const Point& overwrite(Image& image, const Color& color) const;
	};

	[[nodiscard]] constexpr Point operator*(const int32 s, const Point p) noexcept
	{
		return (p * s);
	}

	[[nodiscard]] constexpr Vec2 operator*(const double s, const Point p) noexcept
	{
		return (p * s);
	}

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

		/// Multiplies by the reciprocal, as Vec2 does.
		[[nodiscard]] constexpr Float2 operator/(const float s) const noexcept { return (*this * (1.0f / s)); }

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

		/// Times 1 / length; a vector whose squared length is 0 (also by underflow) is returned unchanged.
		[[nodiscard]] Float2 normalized() const noexcept
		{
			const float lengthSquared = lengthSq();

			if (lengthSquared != 0.0f)
			{
				const float inverse = (1.0f / std::sqrt(lengthSquared));
				return { (x * inverse), (y * inverse) };
			}

			return *this;
		}

		/// As normalized(), but a vector whose squared length is 0 becomes (0, 0).
		Float2& normalize() noexcept
		{
			if (lengthSq() == 0.0f)
			{
				return set(0.0f, 0.0f);
			}

			return (*this = normalized());
		}

		// The operations of Vec2, in float.

		/// x for 0, y for 1, 0 for any other index.
		[[nodiscard]] constexpr float elem(const size_t index) const noexcept
		{
			return ((index == 0) ? x : ((index == 1) ? y : 0.0f));
		}

		[[nodiscard]] constexpr Float2 operator*(const Float2 v) const noexcept { return { (x * v.x), (y * v.y) }; }

		/// True division of each component.
		[[nodiscard]] constexpr Float2 operator/(const Float2 v) const noexcept { return { (x / v.x), (y / v.y) }; }

		constexpr Float2& operator*=(const Float2 v) noexcept
		{
			x *= v.x;
			y *= v.y;
			return *this;
		}

		constexpr Float2& operator/=(const float s) noexcept { return (*this *= (1.0f / s)); }

		constexpr Float2& operator/=(const Float2 v) noexcept
		{
			x /= v.x;
			y /= v.y;
			return *this;
		}

		[[nodiscard]] constexpr bool epsilonEquals(const Float2 other, const float epsilon) const noexcept
		{
			return ((detail::VectorAbs(x - other.x) <= epsilon) && (detail::VectorAbs(y - other.y) <= epsilon));
		}

		[[nodiscard]] constexpr bool hasSameDirection(const Float2 other) const noexcept { return (dot(other) > 0.0f); }

		[[nodiscard]] constexpr bool hasOppositeDirection(const Float2 other) const noexcept
		{
			return (dot(other) < 0.0f);
		}

		[[nodiscard]] constexpr bool hasNaN() const noexcept { return ((x != x) || (y != y)); }

		[[nodiscard]] constexpr float minComponent() const noexcept { return ((y < x) ? y : x); }

		[[nodiscard]] constexpr float maxComponent() const noexcept { return ((y > x) ? y : x); }

		constexpr void clear() noexcept { x = y = 0.0f; }

		[[nodiscard]] constexpr Float2 withX(const float _x) const noexcept { return { _x, y }; }

		[[nodiscard]] constexpr Float2 withY(const float _y) const noexcept { return { x, _y }; }

		constexpr Float2& set(const float _x, const float _y) noexcept
		{
			x = _x;
			y = _y;
			return *this;
		}

		constexpr Float2& set(const Float2 v) noexcept { return (*this = v); }

		[[nodiscard]] constexpr Float2 movedBy(const float dx, const float dy) const noexcept
		{
			return { (x + dx), (y + dy) };
		}

		[[nodiscard]] constexpr Float2 movedBy(const Float2 v) const noexcept { return movedBy(v.x, v.y); }

		constexpr Float2& moveBy(const float dx, const float dy) noexcept { return (*this = movedBy(dx, dy)); }

		constexpr Float2& moveBy(const Float2 v) noexcept { return moveBy(v.x, v.y); }

		/// The edges are formed in double and rounded to float, then kept as Vec2::clamped does.
		[[nodiscard]] Float2 clamped(const RectF& rect) const noexcept;

		Float2& clamp(const RectF& rect) noexcept;

		[[nodiscard]] float invLength() const noexcept { return (1.0f / length()); }

		[[nodiscard]] constexpr float manhattanLength() const noexcept
		{
			return (detail::VectorAbs(x) + detail::VectorAbs(y));
		}

		[[nodiscard]] constexpr float manhattanDistanceFrom(const float _x, const float _y) const noexcept
		{
			return (detail::VectorSpan(x, _x) + detail::VectorSpan(y, _y));
		}

		[[nodiscard]] constexpr float manhattanDistanceFrom(const Float2 v) const noexcept
		{
			return manhattanDistanceFrom(v.x, v.y);
		}

		[[nodiscard]] float distanceFrom(const float _x, const float _y) const noexcept
		{
			return std::sqrt(distanceFromSq(_x, _y));
		}

		[[nodiscard]] float distanceFrom(const Float2 v) const noexcept { return distanceFrom(v.x, v.y); }

		[[nodiscard]] constexpr float distanceFromSq(const float _x, const float _y) const noexcept
		{
			const float dx = (x - _x);
			const float dy = (y - _y);
			return ((dx * dx) + (dy * dy));
		}

		[[nodiscard]] constexpr float distanceFromSq(const Float2 v) const noexcept { return distanceFromSq(v.x, v.y); }

		[[nodiscard]] Float2 withLength(const float length) const noexcept
		{
			const float current = this->length();

			if (current != 0.0f)
			{
				const float scale = (length / current);
				return { (x * scale), (y * scale) };
			}

			return *this;
		}

		Float2& setLength(const float length) noexcept { return (*this = withLength(length)); }

		[[nodiscard]] Float2 limitLength(const float maxLength) const noexcept
		{
			const float current = length();

			if (current > maxLength)
			{
				const float scale = (maxLength / current);
				return { (x * scale), (y * scale) };
			}

			return *this;
		}

		Float2& limitLengthSelf(const float maxLength) noexcept { return (*this = limitLength(maxLength)); }

		/// A positive angle turns clockwise on screen.
		[[nodiscard]] Float2 rotated(const float angle) const noexcept
		{
			const float s = std::sin(angle);
			const float c = std::cos(angle);
			return { ((x * c) - (y * s)), ((x * s) + (y * c)) };
		}

		Float2& rotate(const float angle) noexcept { return (*this = rotated(angle)); }

		[[nodiscard]] Float2 rotatedAt(const Float2 center, const float angle) const noexcept
		{
			const float s = std::sin(angle);
			const float c = std::cos(angle);
			const float dx = (x - center.x);
			const float dy = (y - center.y);
			return { ((center.x + (dx * c)) - (dy * s)), ((center.y + (dx * s)) + (dy * c)) };
		}

		Float2& rotateAt(const Float2 center, const float angle) noexcept
		{
			return (*this = rotatedAt(center, angle));
		}

		/// 0 up, growing clockwise on screen; NaN for (0, 0).
		[[nodiscard]] float getAngle() const noexcept
		{
			if (isZero())
			{
				return detail::NoAngleF();
			}

			return std::atan2(x, -y);
		}

		[[nodiscard]] float getAngle(const Float2 other) const noexcept
		{
			if (isZero() || other.isZero())
			{
				return detail::NoAngleF();
			}

			return std::atan2(cross(other), dot(other));
		}

		[[nodiscard]] constexpr Float2 getPerpendicularCW() const noexcept { return { -y, x }; }

		[[nodiscard]] constexpr Float2 getPerpendicularCCW() const noexcept { return { y, -x }; }

		[[nodiscard]] constexpr Float2 getMidpoint(const Float2 other) const noexcept
		{
			return { ((x * 0.5f) + (other.x * 0.5f)), ((y * 0.5f) + (other.y * 0.5f)) };
		}

		[[nodiscard]] constexpr Float2 projection(const Float2 onto) const noexcept
		{
			const float lengthSquared = onto.lengthSq();

			if (lengthSquared == 0.0f)
			{
				return { 0.0f, 0.0f };
			}

			const float d = dot(onto);
			const float inverse = (1.0f / lengthSquared);
			return { ((onto.x * d) * inverse), ((onto.y * d) * inverse) };
		}

		[[nodiscard]] Float2 getPointByAngleAndDistance(const float angle, const float distance) const noexcept
		{
			return { (x + (std::sin(angle) * distance)), (y - (std::cos(angle) * distance)) };
		}

		[[nodiscard]] constexpr Float2 lerp(const Float2 other, const float t) const noexcept
		{
			return { (x + ((other.x - x) * t)), (y + ((other.y - y) * t)) };
		}

		/// Each component truncated towards zero (NaN gives 0, out-of-range values the int32 ends).
		[[nodiscard]] constexpr Point asPoint() const noexcept
		{
			return { detail::SaturatingInt32(x), detail::SaturatingInt32(y) };
		}

		[[nodiscard]] Circle asCircle(double r) const noexcept;

		// The point tests of Vec2, on the components as doubles.

		[[nodiscard]] bool intersects(const Point& other) const noexcept;
		[[nodiscard]] bool intersects(const Vec2& other) const noexcept;
		[[nodiscard]] bool intersects(const Line& other) const noexcept;
		[[nodiscard]] bool intersects(const Bezier2& other) const;
		[[nodiscard]] bool intersects(const Rect& other) const noexcept;
		[[nodiscard]] bool intersects(const RectF& other) const noexcept;
		[[nodiscard]] bool intersects(const Circle& other) const noexcept;
		[[nodiscard]] bool intersects(const Ellipse& other) const noexcept;
		[[nodiscard]] bool intersects(const Triangle& other) const noexcept;
		[[nodiscard]] bool intersects(const Quad& other) const noexcept;
		[[nodiscard]] bool intersects(const RoundRect& other) const noexcept;
		[[nodiscard]] bool intersects(const Polygon& other) const noexcept;

		/// 64-bit FNV-1a over the bytes of x then y.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] constexpr Float2 xx() const noexcept { return { x, x }; }
		[[nodiscard]] constexpr Float2 xy() const noexcept { return { x, y }; }
		[[nodiscard]] constexpr Float2 yx() const noexcept { return { y, x }; }
		[[nodiscard]] constexpr Float2 yy() const noexcept { return { y, y }; }
		[[nodiscard]] constexpr Float2 x0() const noexcept { return { x, 0.0f }; }
		[[nodiscard]] constexpr Float2 y0() const noexcept { return { y, 0.0f }; }
		/// (x, y, 0)
		[[nodiscard]] Float3 xy0() const noexcept;

		[[nodiscard]] static constexpr Float2 Zero() noexcept { return { 0.0f, 0.0f }; }
		[[nodiscard]] static constexpr Float2 One() noexcept { return { 1.0f, 1.0f }; }
		[[nodiscard]] static constexpr Float2 All(const float value = 1.0f) noexcept { return { value, value }; }
		[[nodiscard]] static constexpr Float2 UnitX() noexcept { return { 1.0f, 0.0f }; }
		[[nodiscard]] static constexpr Float2 UnitY() noexcept { return { 0.0f, 1.0f }; }
		[[nodiscard]] static constexpr Float2 Left(const float length = 1.0f) noexcept { return { -length, 0.0f }; }
		[[nodiscard]] static constexpr Float2 Right(const float length = 1.0f) noexcept { return { length, 0.0f }; }
		/// Screen up: (0, -length).
		[[nodiscard]] static constexpr Float2 Up(const float length = 1.0f) noexcept { return { 0.0f, -length }; }
		[[nodiscard]] static constexpr Float2 Down(const float length = 1.0f) noexcept { return { 0.0f, length }; }
		[[nodiscard]] static constexpr Float2 AnchorCenter() noexcept { return { 0.5f, 0.5f }; }
		[[nodiscard]] static constexpr Float2 AnchorTopLeft() noexcept { return { 0.0f, 0.0f }; }
		[[nodiscard]] static constexpr Float2 AnchorTopCenter() noexcept { return { 0.5f, 0.0f }; }
		[[nodiscard]] static constexpr Float2 AnchorTopRight() noexcept { return { 1.0f, 0.0f }; }
		[[nodiscard]] static constexpr Float2 AnchorRightCenter() noexcept { return { 1.0f, 0.5f }; }
		[[nodiscard]] static constexpr Float2 AnchorBottomRight() noexcept { return { 1.0f, 1.0f }; }
		[[nodiscard]] static constexpr Float2 AnchorBottomCenter() noexcept { return { 0.5f, 1.0f }; }
		[[nodiscard]] static constexpr Float2 AnchorBottomLeft() noexcept { return { 0.0f, 1.0f }; }
		[[nodiscard]] static constexpr Float2 AnchorLeftCenter() noexcept { return { 0.0f, 0.5f }; }
	};

	[[nodiscard]] constexpr Float2 operator*(const float s, const Float2 v) noexcept
	{
		return (v * s);
	}

	// Point with Float2 and float, in float.

	constexpr Float2 Point::operator+(const Float2 v) const noexcept
	{
		return { (static_cast<float>(x) + v.x), (static_cast<float>(y) + v.y) };
	}

	constexpr Float2 Point::operator-(const Float2 v) const noexcept
	{
		return { (static_cast<float>(x) - v.x), (static_cast<float>(y) - v.y) };
	}

	constexpr Float2 Point::operator*(const float s) const noexcept
	{
		return { (static_cast<float>(x) * s), (static_cast<float>(y) * s) };
	}

	constexpr Float2 Point::operator*(const Float2 v) const noexcept
	{
		return { (static_cast<float>(x) * v.x), (static_cast<float>(y) * v.y) };
	}

	constexpr Float2 Point::operator/(const float s) const noexcept
	{
		return { (static_cast<float>(x) / s), (static_cast<float>(y) / s) };
	}

	constexpr Float2 Point::operator/(const Float2 v) const noexcept
	{
		return { (static_cast<float>(x) / v.x), (static_cast<float>(y) / v.y) };
	}

	constexpr Float2 Point::movedBy(const Float2 v) const noexcept
	{
		return (*this + v);
	}

	constexpr double Point::distanceFromSq(const Float2 v) const noexcept
	{
		return distanceFromSq(v.x, v.y);
	}

	inline double Point::distanceFrom(const Float2 v) const noexcept
	{
		return distanceFrom(v.x, v.y);
	}

	constexpr Float2 Point::getMidpoint(const Float2 other) const noexcept
	{
		return { static_cast<float>((x * 0.5) + (other.x * 0.5)), static_cast<float>((y * 0.5) + (other.y * 0.5)) };
	}

	constexpr Float2 Point::lerp(const Float2 other, const double t) const noexcept
	{
		const float dx = (other.x - static_cast<float>(x));
		const float dy = (other.y - static_cast<float>(y));
		return { static_cast<float>((dx * t) + x), static_cast<float>((dy * t) + y) };
	}

	[[nodiscard]] constexpr Float2 operator*(const float s, const Point p) noexcept
	{
		return (p * s);
	}
}
