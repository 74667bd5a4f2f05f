// The buffers of line strings, polygons, quads and triangles, the polygon simplification, and LineString's
// simplified() and densified(), over the geometry library (detail/BoostBuffer.cpp). LineStringBuffer.cpp and
// PolygonBuffer.cpp call in here. A buffer of non-finite input gives no result before it reaches the library, nor
// does the buffer of an area that the library returns in several pieces or fails on. A line buffer that the library's
// overlay split or got wrong is built again from per-side pieces (LineStringBufferRepair.cpp).
#include "engine/geometry2d/detail/Buffer.hpp"
#include <algorithm>
#include <cmath>
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/detail/BoostGeometry.hpp"
#include "engine/geometry2d/detail/GeometryRings.hpp"
#include "engine/geometry2d/detail/PointLimit.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] bool AllFinite(const Vec2* points, const size_t count) noexcept
		{
			return std::all_of(
				points, (points + count), [](const Vec2& p) { return (std::isfinite(p.x) && std::isfinite(p.y)); });
		}

		[[nodiscard]] bool AllFinite(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes) noexcept
		{
			return (AllFinite(outer.data(), outer.size()) &&
				std::all_of(holes.begin(), holes.end(),
					[](const Array<Vec2>& hole) { return AllFinite(hole.data(), hole.size()); }));
		}

		[[nodiscard]] Array<Vec2> OpenedCopy(const Array<Vec2>& ring)
		{
			Array<Vec2> points(ring.begin(), ring.end());
			detail::OpenRing(points);
			return points;
		}

		/// The one piece of a buffer, its rings opened; no result for none or several pieces, or when the library
		/// gives up (it throws on degenerate input and on coordinates that overflow its conversions).
		template <class Buffer>
		[[nodiscard]] detail::PolygonRings OnePiece(const Buffer& buffer, const bool keepHoles, size_t* count = nullptr)
		{
			detail::GeometryMultiPolygon pieces;
			const bool done = detail::TryGeometry([&] { pieces = buffer(); });

			if (count)
			{
				*count = (done ? pieces.size() : 0);
			}

			if ((not done) || (pieces.size() != 1))
			{
				return {};
			}

			detail::PolygonRings rings;
			rings.outer = OpenedCopy(pieces.front().outer());

			if (keepHoles)
			{
				for (const Array<Vec2>& inner : pieces.front().inners())
				{
					rings.holes.push_back(OpenedCopy(inner));
				}
			}

			return rings;
		}

		/// The polygon model over open rings as they are.
		[[nodiscard]] detail::GeometryPolygon ToGeometry(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes)
		{
			detail::GeometryPolygon polygon;
			polygon.outer().assign(outer.begin(), outer.end());

			for (const Array<Vec2>& hole : holes)
			{
				polygon.inners().emplace_back(hole.begin(), hole.end());
			}

			return polygon;
		}
	}

	namespace detail
	{
		PolygonRings BufferLineString(
			const LineString& points, const double distance, const int32 quality, const bool closed, const bool round)
		{
			if (points.isEmpty() || (not std::isfinite(distance)) || (not AllFinite(points.data(), points.size())))
			{
				return {};
			}

			const bool joinAtStart = (closed && (points.size() >= 3));
			Array<Vec2> line;

			if (joinAtStart)
			{
				// The ring starts and ends in the middle of its first side, so that p0 gets a join like every other
				// corner. Running on over p0 -> p1 a second time instead makes the library's overlay lose holes and
				// misjudge areas where the two passes overlap.
				const Vec2 middle = ((points[0] + points[1]) * 0.5);
				line.reserve(points.size() + 2);
				line.push_back(middle);
				line.insert(line.end(), (points.begin() + 1), points.end());
				line.push_back(points[0]);
				line.push_back(middle);
			}
			else
			{
				line.assign(points.begin(), points.end());
			}

			const uint32 q = static_cast<uint32>(std::max(quality, 0));
			const uint32 joinPoints = (round ? std::max(q, 4u) : 0u);
			const uint32 pointPoints = std::max(q, 3u);
			// Round ends only for an open line; 0 asks for flat ones.
			const uint32 endPoints =
				((round && (not joinAtStart) && (points.front() != points.back())) ? std::max(q, 4u) : 0u);
			size_t count = 0;
			PolygonRings rings = (round
					? OnePiece(
						  [&] {
							  return BufferLineRounded(std::move(line), distance, joinPoints, endPoints, pointPoints);
						  },
						  true, &count)
					: OnePiece([&] { return BufferLineMitered(std::move(line), distance); }, true, &count));

			// The area within a positive distance of a line is one piece. Where the library's overlay gave several,
			// or rings that cannot be that area, the union of per-side pieces stands in.
			if (distance <= 0.0)
			{
				return rings;
			}

			DropSliverHoles(rings, distance);

			if ((count > 1) ||
				((count == 1) &&
					(not LooksLikeLineBuffer(rings, points, joinAtStart, distance, joinPoints, (endPoints != 0)))))
			{
				rings = UnionOfSegmentBuffers(points, joinAtStart, distance, joinPoints, endPoints);
				DropSliverHoles(rings, distance);
			}

			return rings;
		}

		PolygonRings BufferPolygon(
			const Array<Vec2>& outer, const Array<Array<Vec2>>& holes, const double distance, const bool round)
		{
			if (outer.isEmpty())
			{
				return {};
			}

			if (distance == 0.0)
			{
				return { outer, holes };
			}

			if ((not std::isfinite(distance)) || (not AllFinite(outer, holes)))
			{
				return {};
			}

			// Our rings already run the way the library expects; reversing them would invert the polygon.
			const GeometryPolygon polygon = ToGeometry(outer, holes);

			if (round)
			{
				return OnePiece([&] { return BufferAreaRounded(polygon, distance); }, true);
			}

			return OnePiece([&] { return BufferAreaMitered(polygon, distance, 5.0); }, true);
		}

		PolygonRings BufferCorners(const Vec2* corners, const size_t count, const double distance, const bool round)
		{
			if ((not std::isfinite(distance)) || (not AllFinite(corners, count)))
			{
				return {};
			}

			GeometryPolygon polygon;
			polygon.outer().assign(corners, (corners + count));
			// Either corner order works: the library's own orientation is set here.
			Correct(polygon);

			if (round)
			{
				return OnePiece([&] { return BufferAreaRounded(polygon, distance); }, false);
			}

			return OnePiece([&] { return BufferAreaMitered(polygon, distance, 65536.0); }, false);
		}

		PolygonRings SimplifyPolygon(
			const Array<Vec2>& outer, const Array<Array<Vec2>>& holes, const double maxDistance)
		{
			if (outer.isEmpty())
			{
				return {};
			}

			if (maxDistance <= 0.0)
			{
				return { outer, holes };
			}

			const auto simplifyRing = [&](const Array<Vec2>& ring) {
				// Closed for the simplification, so the side back to the first point counts.
				Array<Vec2> closed = ring;
				closed.push_back(ring.front());
				Array<Vec2> out = SimplifyLine(closed.data(), closed.size(), maxDistance);

				if (out.size() >= 4)
				{
					out.pop_back();
				}

				return out;
			};

			PolygonRings rings;
			rings.outer = simplifyRing(outer);

			for (const Array<Vec2>& hole : holes)
			{
				if (not hole.isEmpty())
				{
					rings.holes.push_back(simplifyRing(hole));
				}
			}

			return rings;
		}
	}

	LineString LineString::simplified(const double maxDistance, const CloseRing closeRing) const
	{
		if (size() < 2)
		{
			return *this;
		}

		if (closeRing && (front() != back()))
		{
			Array<Vec2> closed{ *this };
			closed.push_back(front());
			LineString out{ detail::SimplifyLine(closed.data(), closed.size(), maxDistance) };
			out.pop_back();
			return out;
		}

		return LineString{ detail::SimplifyLine(data(), size(), maxDistance) };
	}

	LineString LineString::densified(const double maxDistance, const CloseRing closeRing) const
	{
		if (size() < 2)
		{
			return *this;
		}

		// NaN passes the library's own "<= 0" test and would reach a float-to-integer conversion.
		if (not(maxDistance > 0.0))
		{
			detail::ThrowInvalidInput();
		}

		if (not AllFinite(data(), size()))
		{
			return *this;
		}

		const bool closeIt = (closeRing && (front() != back()));
		Array<Vec2> line(begin(), end());

		if (closeIt)
		{
			line.push_back(front());
		}

		double count = static_cast<double>(line.size());

		for (size_t i = 0; (i + 1) < line.size(); ++i)
		{
			count += std::floor(line[i].distanceFrom(line[i + 1]) / maxDistance);
		}

		(void)detail::CheckedPointCount(count);
		Array<Vec2> out = detail::DensifyLine(std::move(line), maxDistance, static_cast<size_t>(count));

		if (closeIt)
		{
			out.pop_back();
		}

		return LineString{ std::move(out) };
	}
}
