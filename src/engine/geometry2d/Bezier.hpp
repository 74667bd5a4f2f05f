#pragma once
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Palette.hpp"

namespace vlk
{
	struct RectF;
	class LineString;
	struct LineStyle;
	struct Line;
	struct Rect;
	struct Circle;
	struct Ellipse;
	struct Triangle;
	struct Quad;

	/// Quadratic Bézier curve: start point p0, control point p1, end point p2.
	struct Bezier2
	{
		Vec2 p0;

		Vec2 p1;

		Vec2 p2;

		constexpr Bezier2() noexcept = default;

		constexpr Bezier2(const Vec2 _p0, const Vec2 _p1, const Vec2 _p2) noexcept
			: p0{ _p0 },
			  p1{ _p1 },
			  p2{ _p2 }
		{}

		[[nodiscard]] friend constexpr bool operator==(const Bezier2&, const Bezier2&) noexcept = default;

		/// (1-t)^2 p0 + 2(1-t)t p1 + t^2 p2; t is not clamped.
		[[nodiscard]] constexpr Vec2 getPos(const double t) const noexcept
		{
			const double s = (1.0 - t);
			return ((p0 * (s * s)) + (p1 * (2.0 * s * t)) + (p2 * (t * t)));
		}

		/// m + 1 points between the parameters start and end, m = quality but at least 2.
		[[nodiscard]] LineString getLineString(double start, double end, int32 quality = 24) const;

		[[nodiscard]] LineString getLineString(int32 quality = 24) const;

		/// The unit tangent at t, or (0, 0) where the derivative vanishes.
		[[nodiscard]] Vec2 getTangent(double t) const noexcept;

		/// The exact bounding rectangle of the curve between p0 and p2.
		[[nodiscard]] RectF boundingRect() const noexcept;

		/// The curve sampled into quality segments and drawn as an open line string, square-capped and 1 thick
		/// unless given.
		const Bezier2& draw(const ColorF& color = Palette::White, int32 quality = 24) const;

		const Bezier2& draw(double thickness, const ColorF& color = Palette::White, int32 quality = 24) const;

		const Bezier2& draw(
			const LineStyle& style, double thickness, const ColorF& color = Palette::White, int32 quality = 24) const;

		// Control points, hash and shape tests.

		/// p0, p1, p2 for 0 to 2; std::out_of_range for other indices.
		[[nodiscard]] Vec2& p(size_t index);

		[[nodiscard]] const Vec2& p(size_t index) const;

		[[nodiscard]] Vec2 point(size_t index) const;

		/// 64-bit FNV-1a over the bytes of the control points.
		[[nodiscard]] uint64 hash() const noexcept;

		/// Points count when closer than 1 to the curve.
		[[nodiscard]] bool intersects(const Point& other) const;
		[[nodiscard]] bool intersects(const Vec2& other) const;
		[[nodiscard]] bool intersects(const Line& other) const;
		[[nodiscard]] bool intersects(const Rect& other) const;
		[[nodiscard]] bool intersects(const RectF& other) const;
		[[nodiscard]] bool intersects(const Circle& other) const;
		[[nodiscard]] bool intersects(const Ellipse& other) const;
		[[nodiscard]] bool intersects(const Triangle& other) const;
		[[nodiscard]] bool intersects(const Quad& other) const;
	};

	/// Cubic Bézier curve: start point p0, control points p1 and p2, end point p3.
	struct Bezier3
	{
		Vec2 p0;

		Vec2 p1;

		Vec2 p2;

		Vec2 p3;

		constexpr Bezier3() noexcept = default;

		constexpr Bezier3(const Vec2 _p0, const Vec2 _p1, const Vec2 _p2, const Vec2 _p3) noexcept
			: p0{ _p0 },
			  p1{ _p1 },
			  p2{ _p2 },
			  p3{ _p3 }
		{}

		[[nodiscard]] friend constexpr bool operator==(const Bezier3&, const Bezier3&) noexcept = default;

		/// (1-t)^3 p0 + 3(1-t)^2 t p1 + 3(1-t) t^2 p2 + t^3 p3; t is not clamped.
		[[nodiscard]] constexpr Vec2 getPos(const double t) const noexcept
		{
			const double s = (1.0 - t);
			return ((p0 * (s * s * s)) + (p1 * (3.0 * s * s * t)) + (p2 * (3.0 * s * t * t)) + (p3 * (t * t * t)));
		}

		/// m + 1 points between the parameters start and end, m = quality but at least 2.
		[[nodiscard]] LineString getLineString(double start, double end, int32 quality = 24) const;

		[[nodiscard]] LineString getLineString(int32 quality = 24) const;

		/// The unit tangent at t, or (0, 0) where the derivative vanishes.
		[[nodiscard]] Vec2 getTangent(double t) const noexcept;

		/// The exact bounding rectangle of the curve between p0 and p3 (tighter than the control points' box).
		[[nodiscard]] RectF boundingRect() const noexcept;

		/// The curve sampled into quality segments and drawn as an open line string, square-capped and 1 thick
		/// unless given.
		const Bezier3& draw(const ColorF& color = Palette::White, int32 quality = 24) const;

		const Bezier3& draw(double thickness, const ColorF& color = Palette::White, int32 quality = 24) const;

		const Bezier3& draw(
			const LineStyle& style, double thickness, const ColorF& color = Palette::White, int32 quality = 24) const;

		// Control points, hash and shape tests.

		/// p0 to p3 for 0 to 3; std::out_of_range for other indices.
		[[nodiscard]] Vec2& p(size_t index);

		[[nodiscard]] const Vec2& p(size_t index) const;

		[[nodiscard]] Vec2 point(size_t index) const;

		/// 64-bit FNV-1a over the bytes of the control points.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] bool intersects(const Line& other) const;
		[[nodiscard]] bool intersects(const Circle& other) const;
		[[nodiscard]] bool intersects(const Ellipse& other) const;
	};
}
