/*
 * Derives other shapes and values from a circle: ellipses, diameters, bounds, rim points, a hash
 * and triangulated polygons. The three polygon methods return an empty polygon for a zero radius
 * or non-finite input, otherwise build an outline, index triangles over it and pass both on with
 * the bounds. They skip validation, so point order and indices must agree as built here. The pie
 * and the arc first get their clamped angle, point count and start from MakeArcSweep, then walk
 * the points with ArcSweep::at().
 */
#include "engine/geometry2d/Circle.hpp"
#include <cmath>
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/FastSinCos.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonBuilder.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/SegmentCount.hpp"
#include "engine/text/Hash.hpp"

namespace vlk
{
	namespace
	{
		/// The sweep of a pie or ring arc: its angle clamped to one turn, the point count and the first angle.
		struct ArcSweep
		{
			// Keeps its sign after clamping; at() uses the magnitude because start already allows
			// for a negative sweep.
			float angle;

			uint32 count;

			float start;

			/// The angle of point k, walked clockwise; a negative sweep covers [start + angle, start].
			[[nodiscard]] float at(const uint32 k) const noexcept
			{
				// Both ends are included, so count must be at least 2. With start 0, angle 3 and
				// count 4 the points lie at 0, 1, 2 and 3.
				return (start + ((static_cast<float>(k) * std::fabs(angle)) / static_cast<float>(count - 1)));
			}
		};

		[[nodiscard]] ArcSweep MakeArcSweep(
			const double r, const double startAngle, const double angle, const uint32 quality) noexcept
		{
			float a = static_cast<float>(angle);
			// Limits the sweep to one turn either way, so that the outline does not run over
			// itself: 10 becomes 6.2831855.
			a = ((a < -6.2831855f) ? -6.2831855f : ((6.2831855f < a) ? 6.2831855f : a));
			// Quality acts by scaling the radius used for the segment count, with 24 as neutral:
			// 48 counts as for a circle twice as large, and 0 to 2 count as 3.
			const float scale = (static_cast<float>((quality < 3) ? 3 : quality) / 24.0f);
			const uint32 n = detail::CircleArcSegmentCount((static_cast<float>(r) * scale), a);
			// A start of 1 with an angle of -0.5 begins at 0.5 and walks up to 1, so the points
			// run clockwise for either sign.
			const float s0 = ((a < 0.0f) ? (static_cast<float>(startAngle) + a) : static_cast<float>(startAngle));
			return { a, n, s0 };
		}
	}

	Ellipse Circle::stretched(const double dx, const double dy) const noexcept
	{
		return { x, y, (r + dx), (r + dy) };
	}

	Ellipse Circle::scaled(const double sx, const double sy) const noexcept
	{
		return { x, y, (r * sx), (r * sy) };
	}

	Line Circle::horizontalDiameter() const noexcept
	{
		return { left(), right() };
	}

	Line Circle::verticalDiameter() const noexcept
	{
		return { top(), bottom() };
	}

	RectF Circle::boundingRect() const noexcept
	{
		const double size = (r * 2);
		return { (x - (size * 0.5)), (y - (size * 0.5)), size, size };
	}

	Vec2 Circle::getPointByAngle(const double angle) const noexcept
	{
		return { (x + (r * std::sin(angle))), (y - (r * std::cos(angle))) };
	}

	size_t Circle::hash() const noexcept
	{
		static_assert(sizeof(Circle) == (sizeof(double) * 3));
		return Hash::FNV1a(this, sizeof(Circle));
	}

	Polygon Circle::asPolygon(const uint32 quality) const
	{
		if ((r == 0.0) || (not detail::AllFinite(x, y, r)) || (quality > detail::MaxIndexedVertices))
		{
			return {};
		}

		const uint32 n = ((quality < 3) ? 3 : quality);
		const Array<Vec2> outer = detail::EllipseRing(x, y, r, r, n);

		Array<TriangleIndex> indices;
		indices.reserve(n - 2);
		detail::AppendFan(indices, n);
		return { outer, indices, detail::BoundingRectOf(outer.data(), outer.size()), SkipValidation::Yes };
	}

	Polygon Circle::pieAsPolygon(const double startAngle, const double angle, const uint32 quality) const
	{
		if ((r == 0.0) || (angle == 0.0) || (not detail::AllFinite(x, y, r, startAngle, angle)))
		{
			return {};
		}

		const ArcSweep sweep = MakeArcSweep(r, startAngle, angle, quality);
		Array<Vec2> outer;
		outer.reserve(sweep.count + 1);
		// The centre must be point 0, since the fan's triangles all share the first point; count
		// rim points then give count - 1 triangles.
		outer.push_back(center);

		for (uint32 k = 0; k < sweep.count; ++k)
		{
			const auto [s, c] = detail::FastSinCos(sweep.at(k));
			outer.push_back({ (x + (r * s)), (y - (r * c)) });
		}

		Array<TriangleIndex> indices;
		indices.reserve(sweep.count - 1);
		detail::AppendFan(indices, (sweep.count + 1));
		return { outer, indices, detail::BoundingRectOf(outer.data(), outer.size()), SkipValidation::Yes };
	}

	Polygon Circle::arcAsPolygon(const double startAngle, const double angle, const double innerThickness,
		const double outerThickness, const uint32 quality) const
	{
		if ((r == 0.0) || (angle == 0.0) || (not detail::AllFinite(x, y, r, startAngle, angle)) ||
			(not detail::AllFinite(innerThickness, outerThickness)))
		{
			return {};
		}

		const ArcSweep sweep = MakeArcSweep(r, startAngle, angle, quality);
		const uint32 n = sweep.count;
		const double ri = (r - innerThickness);
		const double ro = (r + outerThickness);
		// Outer edge forwards, inner edge stored backwards.
		Array<Vec2> outer(2 * n);

		for (uint32 k = 0; k < n; ++k)
		{
			const auto [s, c] = detail::FastSinCos(sweep.at(k));
			outer[k] = { (x + (ro * s)), (y - (ro * c)) };
			// Running back along the inner edge makes the array one closed outline. With n = 3 the
			// outer points take 0, 1, 2 and the inner points facing them 5, 4, 3.
			outer[(2 * n) - 1 - k] = { (x + (ri * s)), (y - (ri * c)) };
		}

		Array<TriangleIndex> indices;
		indices.reserve(2 * (n - 1));

		for (uint32 k = 0; (k + 1) < n; ++k)
		{
			const auto i0 = static_cast<uint16>(k);
			const auto i1 = static_cast<uint16>(k + 1);
			const auto j0 = static_cast<uint16>((2 * n) - 1 - k);
			const auto j1 = static_cast<uint16>((2 * n) - 2 - k);
			// Splits the four-sided piece between two steps into triangles of equal winding: n = 3
			// and k = 0 give (0, 1, 5) and (5, 1, 4).
			indices.push_back({ i0, i1, j0 });
			indices.push_back({ j0, i1, j1 });
		}

		return { outer, indices, detail::BoundingRectOf(outer.data(), outer.size()), SkipValidation::Yes };
	}
}
