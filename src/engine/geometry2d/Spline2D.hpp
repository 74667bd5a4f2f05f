#pragma once
#include <cstddef>
#include "engine/core/Array.hpp"
#include "engine/core/YesNo.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Palette.hpp"

namespace vlk
{
	class LineString;
	class Polygon;
	struct LineStyle;
	struct RectF;

	/// A smooth curve through points: a cardinal spline (Catmull-Rom at tension 0) stored as one cubic Bezier piece
	/// per pair of neighbouring points, open or closed into a ring. The per-segment calls take a visible index
	/// i < size() and do not check it.
	class Spline2D
	{
	public:
		/// The control values B0..B3 of one cubic piece, x then y.
		struct Segment
		{
			double x[4];

			double y[4];
		};

		Spline2D() = default;

		/// The open chain through the points; the tension is clamped to [-1, 1]. Fewer than 2 points leave it empty.
		explicit Spline2D(const Array<Vec2>& points, double tension = 0.0);

		/// A ring also joins the last point to the first and is smooth there.
		Spline2D(const Array<Vec2>& points, CloseRing closeRing, double tension = 0.0);

		/// A bare bool would pick the tension overload; name the flag instead.
		Spline2D(const Array<Vec2>& points, bool closeRing) = delete;

		/// Copies the segments into the existing storage when it is large enough.
		Spline2D& operator=(const Spline2D& other);

		Spline2D(const Spline2D& other) = default;

		Spline2D(Spline2D&& other) noexcept = default;

		Spline2D& operator=(Spline2D&& other) noexcept = default;

		/// The number of visible segments.
		[[nodiscard]] size_t size() const noexcept { return m_count; }

		[[nodiscard]] bool isEmpty() const noexcept { return (m_count == 0); }

		[[nodiscard]] explicit operator bool() const noexcept { return (m_count != 0); }

		[[nodiscard]] bool isRing() const noexcept { return ((m_count != 0) && m_ring); }

		/// Drops every segment, keeping the storage.
		void clear() noexcept;

		void swap(Spline2D& other) noexcept;

		[[nodiscard]] Vec2 position(size_t i, double t) const noexcept;

		/// The first derivative.
		[[nodiscard]] Vec2 velocity(size_t i, double t) const noexcept;

		/// The second derivative.
		[[nodiscard]] Vec2 acceleration(size_t i, double t) const noexcept;

		/// |a x v| / |v|^3; 1e10 where the velocity is zero.
		[[nodiscard]] double curvature(size_t i, double t) const noexcept;

		/// The box of the four control points, which holds the curve.
		[[nodiscard]] RectF fastBoundingRect(size_t i) const noexcept;

		/// The exact box of the curve piece.
		[[nodiscard]] RectF boundingRect(size_t i) const noexcept;

		/// Arc length by adaptive subdivision until the error bound is met (at most 20 levels deep).
		[[nodiscard]] double length(size_t i, double maxError = 0.01) const noexcept;

		[[nodiscard]] double length(size_t i, double t0, double t1, double maxError = 0.01) const noexcept;

		/// size() * q + 1 points (q below 3 becomes 2); a ring ends on its first point. Throws std::length_error
		/// above 16,777,216 points.
		[[nodiscard]] LineString asLineString(int32 quality = 24) const;

		/// The round buffer of asLineString(quality), closed for a ring; the empty polygon for an empty spline.
		[[nodiscard]] Polygon calculateRoundBuffer(double distance, int32 quality = 24, int32 bufferQuality = 24) const;

		/// A ring is drawn closed without its repeated point; nothing when empty.
		const Spline2D& draw(const ColorF& color = Palette::White, int32 quality = 24) const;

		const Spline2D& draw(double thickness, const ColorF& color = Palette::White, int32 quality = 24) const;

		const Spline2D& draw(
			const LineStyle& style, double thickness, const ColorF& color = Palette::White, int32 quality = 24) const;

		/// The stored pieces, the hidden neighbours of a ring included.
		[[nodiscard]] const Array<Segment>& segments() const noexcept { return m_segments; }

	private:
		Array<Segment> m_segments;

		size_t m_first = 0;

		size_t m_count = 0;

		bool m_ring = false;

		[[nodiscard]] const Segment& visible(const size_t i) const noexcept { return m_segments[m_first + i]; }
	};

	inline void swap(Spline2D& a, Spline2D& b) noexcept
	{
		a.swap(b);
	}
}
