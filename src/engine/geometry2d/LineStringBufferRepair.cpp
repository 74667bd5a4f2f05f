// The check of a line-string buffer that the geometry library returned, and the buffer built again as the union of
// one piece per segment and per join when the check fails. The library's overlay can keep the wrong ring of a line
// that crosses itself (a hole instead of the outline, or a sliver of it) or invent a hole inside the area; the union
// of simple convex pieces does not meet those cases.
#include <algorithm>
#include <cmath>
#include <span>
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/detail/BoostGeometry.hpp"
#include "engine/geometry2d/detail/Buffer.hpp"
#include "engine/geometry2d/detail/GeometryRings.hpp"

namespace vlk::detail
{
	namespace
	{
		struct Segment
		{
			Vec2 a;
			Vec2 b;
		};

		/// The sides of the line: each point to the next, and the last back to the first when closed.
		[[nodiscard]] Array<Segment> Segments(const LineString& points, const bool closed)
		{
			Array<Segment> segments;
			for (size_t i = 0; (i + 1) < points.size(); ++i)
			{
				segments.push_back({ points[i], points[i + 1] });
			}
			if (closed && (points.size() >= 3))
			{
				segments.push_back({ points.back(), points.front() });
			}
			return segments;
		}

		/// The direction of a side of non-zero length (the side rectangles and the mitres take it from here alike).
		[[nodiscard]] Vec2 Unit(const Vec2 v) noexcept
		{
			return (v * (1.0 / v.length()));
		}

		[[nodiscard]] double RingArea(const Array<Vec2>& ring) noexcept
		{
			double twice = 0.0;
			for (size_t i = 0, j = (ring.size() - 1); i < ring.size(); j = i++)
			{
				twice += ((ring[j].x * ring[i].y) - (ring[i].x * ring[j].y));
			}
			return (std::abs(twice) * 0.5);
		}

		/// Even-odd over every ring: inside the outline and outside every hole.
		[[nodiscard]] bool Inside(const Vec2 p, const PolygonRings& rings) noexcept
		{
			bool inside = false;
			const auto cross = [&](const Array<Vec2>& ring) {
				for (size_t i = 0, j = (ring.size() - 1); i < ring.size(); j = i++)
				{
					const Vec2 a = ring[i];
					const Vec2 b = ring[j];
					if (((a.y > p.y) != (b.y > p.y)) && (p.x < (a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))))
					{
						inside = !inside;
					}
				}
			};
			cross(rings.outer);
			for (const Array<Vec2>& hole : rings.holes)
			{
				cross(hole);
			}
			return inside;
		}

		/// Whether p lies inside the area by more than the tolerance: within the rectangle of a side (strictly
		/// between its ends), or within a round join's circle less the cut of its chords.
		[[nodiscard]] bool DeepInside(const Vec2 p, const std::span<const Segment> segments,
			const std::span<const Vec2> roundJoins, const double d, const double joinReach, const double tolerance)
		{
			const double reach = (d - tolerance);
			for (const Segment& s : segments)
			{
				// Most sides lie too far away to matter.
				if ((p.x < (std::min(s.a.x, s.b.x) - d)) || (p.x > (std::max(s.a.x, s.b.x) + d)) ||
					(p.y < (std::min(s.a.y, s.b.y) - d)) || (p.y > (std::max(s.a.y, s.b.y) + d)))
				{
					continue;
				}
				const double length = s.a.distanceFrom(s.b);
				if (length <= (2.0 * tolerance))
				{
					continue;
				}
				const Vec2 u = Unit(s.b - s.a);
				const double along = (p - s.a).dot(u);
				const double across = std::abs((p - s.a).cross(u));
				if ((tolerance < along) && (along < (length - tolerance)) && (across < reach))
				{
					return true;
				}
			}
			return std::any_of(roundJoins.begin(), roundJoins.end(),
				[&](const Vec2& v) { return (p.distanceFrom(v) < (joinReach - tolerance)); });
		}

		/// The corners of the segment pushed out by d on both sides, in the order a + n, b + n, b - n, a - n.
		[[nodiscard]] GeometryPolygon SideRectangle(const Segment& s, const double d)
		{
			const Vec2 u = Unit(s.b - s.a);
			const Vec2 n{ u.y, -u.x };
			GeometryPolygon piece;
			piece.outer() = { (s.a + n * d), (s.b + n * d), (s.b - n * d), (s.a - n * d) };
			return piece;
		}

		[[nodiscard]] GeometryPolygon Disc(const Vec2 centre, const double d, const uint32 points)
		{
			GeometryPolygon piece;
			for (uint32 k = 0; k < points; ++k)
			{
				const double a = (k * (6.283185307179586 / points));
				piece.outer().push_back(Vec2{ centre.x + d * std::cos(a), centre.y + d * std::sin(a) });
			}
			return piece;
		}

		/// The mitre on the outer side of the turn at v from direction u1 to u2, its tip drawn in to 5 d as the
		/// library's mitre join does; none for a straight run or a reversal. Its fourth corner lies inside both side
		/// rectangles (within the shorter side's length), so that it overlaps them instead of only touching their
		/// ends, a case the library's union gets wrong.
		[[nodiscard]] bool Mitre(
			const Vec2 v, const Vec2 u1, const Vec2 u2, const double d, const double shorter, GeometryPolygon& piece)
		{
			const double cross = ((u1.x * u2.y) - (u1.y * u2.x));
			if (std::abs(cross) < 1e-12)
			{
				return false;
			}
			// The same normals, and so the same corners bit for bit, as the two side rectangles use.
			const double side = ((cross > 0.0) ? 1.0 : -1.0);
			const Vec2 n1 = (Vec2{ u1.y, -u1.x } * side);
			const Vec2 n2 = (Vec2{ u2.y, -u2.x } * side);
			const Vec2 perp1 = ((side > 0.0) ? (v + Vec2{ u1.y, -u1.x } * d) : (v - Vec2{ u1.y, -u1.x } * d));
			const Vec2 perp2 = ((side > 0.0) ? (v + Vec2{ u2.y, -u2.x } * d) : (v - Vec2{ u2.y, -u2.x } * d));
			// Nearly reversed sides put the unlimited tip out of range; the limit holds whatever the length.
			Vec2 tip = ((n1 + n2) * (d / (1.0 + n1.dot(n2))));
			const double length = tip.length();
			if (!std::isfinite(length))
			{
				tip = (Unit(n1 + n2) * (5.0 * d));
			}
			else if (length > (5.0 * d))
			{
				tip *= ((5.0 * d) / length);
			}
			const Vec2 inside = (v + (u2 - u1) * (0.25 * std::min(d, shorter)));
			piece.outer() = { inside, perp1, (v + tip), perp2 };
			return true;
		}

		/// The distinct points in order (a closed line also drops a last point equal to the first).
		[[nodiscard]] Array<Vec2> DistinctPoints(const LineString& points, const bool closed)
		{
			Array<Vec2> distinct(points.begin(), points.end());
			distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
			if (closed)
			{
				while ((distinct.size() >= 2) && (distinct.back() == distinct.front()))
				{
					distinct.pop_back();
				}
			}
			return distinct;
		}

		[[nodiscard]] GeometryMultiPolygon UnionAll(const std::span<const GeometryPolygon> pieces)
		{
			if (pieces.size() == 1)
			{
				return { pieces.front() };
			}
			const size_t half = (pieces.size() / 2);
			return Union(UnionAll(pieces.first(half)), UnionAll(pieces.subspan(half)));
		}
	}

	bool LooksLikeLineBuffer(const PolygonRings& rings, const LineString& points, const bool closed,
		const double distance, const uint32 arcPoints, const bool roundEnds)
	{
		const Array<Segment> segments = Segments(points, closed);
		if (segments.isEmpty() || rings.outer.isEmpty())
		{
			return true;
		}

		// The area holds at least the rectangle around the longest side.
		double longest = 0.0;
		double magnitude = distance;
		for (const Segment& s : segments)
		{
			longest = std::max(longest, s.a.distanceFrom(s.b));
			magnitude = std::max({ magnitude, std::abs(s.a.x), std::abs(s.a.y), std::abs(s.b.x), std::abs(s.b.y) });
		}
		double area = RingArea(rings.outer);
		for (const Array<Vec2>& hole : rings.holes)
		{
			area -= RingArea(hole);
		}
		if (area < (2.0 * distance * longest * (1.0 - 1e-3)))
		{
			return false;
		}

		// The line itself lies inside: the middle of up to 64 sides spread over it.
		const size_t step = std::max<size_t>(1, (segments.size() / 64));
		for (size_t i = 0; i < segments.size(); i += step)
		{
			if (!Inside((segments[i].a + segments[i].b) * 0.5, rings))
			{
				return false;
			}
		}

		// No corner of a hole lies deep inside the area. Round joins are circles whose arcs the chords cut into
		// by 1 - cos(pi / n) of the radius at most; a mitre's inside is not looked at.
		Array<Vec2> roundJoins;
		if (arcPoints != 0)
		{
			const bool ring = (closed && (points.size() >= 3));
			for (size_t i = 0; i < points.size(); ++i)
			{
				const bool end = (!ring && ((i == 0) || ((i + 1) == points.size())));
				if (!end || roundEnds)
				{
					roundJoins.push_back(points[i]);
				}
			}
		}
		const double chord = ((arcPoints != 0) ? (1.0 - std::cos(3.141592653589793 / arcPoints)) : 0.0);
		// The library rounds its overlay to an integer grid over the input's extent, a few millionths of it.
		const double tolerance = (1e-5 * magnitude);
		for (const Array<Vec2>& hole : rings.holes)
		{
			for (const Vec2& corner : hole)
			{
				if (DeepInside(corner, segments, roundJoins, distance, (distance * (1.0 - chord)), tolerance))
				{
					return false;
				}
			}
		}
		return true;
	}

	void DropSliverHoles(PolygonRings& rings, const double distance)
	{
		const double least = (1e-6 * distance * distance);
		rings.holes.erase(std::remove_if(rings.holes.begin(), rings.holes.end(),
							  [&](const Array<Vec2>& hole) { return (RingArea(hole) < least); }),
			rings.holes.end());
	}

	PolygonRings UnionOfSegmentBuffers(const LineString& points, const bool closed, const double distance,
		const uint32 joinPoints, const uint32 endPoints)
	{
		const Array<Vec2> distinct = DistinctPoints(points, closed);
		if (distinct.size() < 2)
		{
			return {};
		}
		const bool ring = (closed && (distinct.size() >= 3));
		const size_t n = distinct.size();
		Array<GeometryPolygon> pieces;
		for (size_t i = 0; (i + 1) < n; ++i)
		{
			pieces.push_back(SideRectangle({ distinct[i], distinct[i + 1] }, distance));
		}
		if (ring)
		{
			pieces.push_back(SideRectangle({ distinct[n - 1], distinct[0] }, distance));
		}

		// The joins: every point of a ring, the inner points of an open line, and its ends when they are round.
		for (size_t i = 0; i < n; ++i)
		{
			const bool end = (!ring && ((i == 0) || (i == (n - 1))));
			if (end)
			{
				if (endPoints != 0)
				{
					pieces.push_back(Disc(distinct[i], distance, endPoints));
				}
				continue;
			}
			if (joinPoints != 0)
			{
				pieces.push_back(Disc(distinct[i], distance, joinPoints));
				continue;
			}
			const Vec2 previous = distinct[(i + n - 1) % n];
			const Vec2 next = distinct[(i + 1) % n];
			GeometryPolygon mitre;
			const double shorter = std::min(distinct[i].distanceFrom(previous), distinct[i].distanceFrom(next));
			if (Mitre(distinct[i], Unit(distinct[i] - previous), Unit(next - distinct[i]), distance, shorter, mitre))
			{
				pieces.push_back(std::move(mitre));
			}
		}

		GeometryMultiPolygon united;
		const bool done = TryGeometry([&] {
			for (GeometryPolygon& piece : pieces)
			{
				Correct(piece);
			}
			united = UnionAll(pieces.asVector());
		});
		if (!done || (united.size() != 1))
		{
			return {};
		}
		PolygonRings rings;
		rings.outer.assign(united.front().outer().begin(), united.front().outer().end());
		OpenRing(rings.outer);
		for (const Array<Vec2>& inner : united.front().inners())
		{
			Array<Vec2> hole(inner.begin(), inner.end());
			OpenRing(hole);
			rings.holes.push_back(std::move(hole));
		}
		return rings;
	}
}
