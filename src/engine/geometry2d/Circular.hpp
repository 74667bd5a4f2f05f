#pragma once
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	/// A position given by a radius and an angle about the origin: theta 0 points up and grows clockwise on screen,
	/// so the position is (r sin theta, -r cos theta). Angles are kept as given, never wrapped.
	struct Circular
	{
		double r = 0.0;

		double theta = 0.0;

		constexpr Circular() noexcept = default;

		constexpr Circular(const double _r, const double _theta) noexcept
			: r{ _r },
			  theta{ _theta }
		{}

		/// The polar form of v: its length, and theta in (-pi, pi]; (0, 0) gives r 0 and theta pi.
		explicit Circular(Vec2 v) noexcept;

		[[nodiscard]] friend constexpr bool operator==(const Circular&, const Circular&) noexcept = default;

		/// The position half a turn round: the negated position.
		[[nodiscard]] Vec2 operator-() const noexcept;

		[[nodiscard]] Vec2 operator+(const Vec2 v) const noexcept { return (toVec2() + v); }

		[[nodiscard]] Vec2 operator-(const Vec2 v) const noexcept { return (toVec2() - v); }

		[[nodiscard]] constexpr Circular withR(const double _r) const noexcept { return { _r, theta }; }

		[[nodiscard]] constexpr Circular withTheta(const double _theta) const noexcept { return { r, _theta }; }

		[[nodiscard]] constexpr Circular rotated(const double angle) const noexcept { return { r, (theta + angle) }; }

		constexpr Circular& rotate(const double angle) noexcept
		{
			theta += angle;
			return *this;
		}

		/// The position in double, with the C library's sine and cosine.
		[[nodiscard]] Vec2 toVec2() const noexcept;

		[[nodiscard]] Vec2 toPosition() const noexcept { return toVec2(); }

		[[nodiscard]] operator Vec2() const noexcept { return toVec2(); }

		/// The position in double, then rounded to float.
		[[nodiscard]] Float2 toFloat2() const noexcept { return Float2{ toVec2() }; }

		/// The position from the engine's single-precision sine and cosine, scaled by r in double.
		[[nodiscard]] Vec2 fastToVec2() const noexcept;

		[[nodiscard]] Float2 fastToFloat2() const noexcept { return Float2{ fastToVec2() }; }

		/// 64-bit FNV-1a over the bytes of r then theta.
		[[nodiscard]] uint64 hash() const noexcept;
	};

	/// A Circular about a centre: the position is center + (r sin theta, -r cos theta).
	struct OffsetCircular
	{
		Vec2 center;

		double r = 0.0;

		double theta = 0.0;

		constexpr OffsetCircular() noexcept = default;

		constexpr explicit OffsetCircular(const Vec2 _center, const double _r = 0.0, const double _theta = 0.0) noexcept
			: center{ _center },
			  r{ _r },
			  theta{ _theta }
		{}

		/// The radius and angle of the target seen from the centre.
		OffsetCircular(Vec2 _center, Vec2 target) noexcept;

		[[nodiscard]] friend constexpr bool operator==(const OffsetCircular&, const OffsetCircular&) noexcept = default;

		[[nodiscard]] Vec2 operator+(const Vec2 v) const noexcept { return (toVec2() + v); }

		[[nodiscard]] Vec2 operator-(const Vec2 v) const noexcept { return (toVec2() - v); }

		/// Moves the centre; r and theta stay.
		constexpr OffsetCircular& operator+=(const Vec2 v) noexcept
		{
			center += v;
			return *this;
		}

		constexpr OffsetCircular& operator-=(const Vec2 v) noexcept
		{
			center -= v;
			return *this;
		}

		[[nodiscard]] constexpr OffsetCircular withCenter(const double x, const double y) const noexcept
		{
			return withCenter(Vec2{ x, y });
		}

		[[nodiscard]] constexpr OffsetCircular withCenter(const Vec2 _center) const noexcept
		{
			return OffsetCircular{ _center, r, theta };
		}

		[[nodiscard]] constexpr OffsetCircular withR(const double _r) const noexcept
		{
			return OffsetCircular{ center, _r, theta };
		}

		[[nodiscard]] constexpr OffsetCircular withTheta(const double _theta) const noexcept
		{
			return OffsetCircular{ center, r, _theta };
		}

		[[nodiscard]] constexpr OffsetCircular movedBy(const double x, const double y) const noexcept
		{
			return movedBy(Vec2{ x, y });
		}

		[[nodiscard]] constexpr OffsetCircular movedBy(const Vec2 v) const noexcept
		{
			return OffsetCircular{ (center + v), r, theta };
		}

		constexpr OffsetCircular& moveBy(const double x, const double y) noexcept { return moveBy(Vec2{ x, y }); }

		constexpr OffsetCircular& moveBy(const Vec2 v) noexcept { return (*this += v); }

		/// The centre only, so the position moves with it.
		constexpr OffsetCircular& setCenter(const double x, const double y) noexcept { return setCenter(Vec2{ x, y }); }

		constexpr OffsetCircular& setCenter(const Vec2 _center) noexcept
		{
			center = _center;
			return *this;
		}

		/// Keeps the centre and sets r and theta so that the position is the target.
		OffsetCircular& setTarget(double x, double y) noexcept;

		OffsetCircular& setTarget(Vec2 target) noexcept;

		[[nodiscard]] constexpr OffsetCircular rotated(const double angle) const noexcept
		{
			return OffsetCircular{ center, r, (theta + angle) };
		}

		constexpr OffsetCircular& rotate(const double angle) noexcept
		{
			theta += angle;
			return *this;
		}

		/// The position in double.
		[[nodiscard]] Vec2 toVec2() const noexcept;

		[[nodiscard]] Vec2 toPosition() const noexcept { return toVec2(); }

		[[nodiscard]] operator Vec2() const noexcept { return toVec2(); }

		/// The position in double (the centre added before rounding), then rounded to float.
		[[nodiscard]] Float2 toFloat2() const noexcept { return Float2{ toVec2() }; }

		/// As Circular::fastToVec2, then offset by the centre.
		[[nodiscard]] Vec2 fastToVec2() const noexcept;

		[[nodiscard]] Float2 fastToFloat2() const noexcept { return Float2{ fastToVec2() }; }

		/// 64-bit FNV-1a over the bytes of the centre, r and theta.
		[[nodiscard]] uint64 hash() const noexcept;
	};
}
