#include "engine/geometry2d/detail/Buffer.hpp"
#include <algorithm>
#include <cmath>
#include <boost/geometry/algorithms/buffer.hpp>
#include <boost/geometry/algorithms/correct.hpp>
#include <boost/geometry/algorithms/densify.hpp>
#include <boost/geometry/algorithms/simplify.hpp>
#include <boost/geometry/core/exception.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/strategies/buffer.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/numeric/conversion/converter_policies.hpp>
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/detail/GeometryRings.hpp"
#include "engine/geometry2d/detail/PointLimit.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

namespace vlk
{
	namespace
	{
		namespace bg = boost::geometry;
		namespace bs = boost::geometry::strategy::buffer;

		using GeometryLine = bg::model::linestring<Vec2, Array>;
		using GeometryMultiPolygon = bg::model::multi_polygon<detail::GeometryPolygon, Array>;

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

		[[nodiscard]] Array<Vec2> OpenedCopy(const auto& ring)
		{
			Array<Vec2> points(ring.begin(), ring.end());
			detail::OpenRing(points);
			return points;
		}

		/// The one piece of a buffer, its rings opened; no result for none or several pieces, or when the library
		/// gives up (it throws on degenerate input and on coordinates that overflow its conversions).
		template <class Geometry, class Join, class End, class PointStrategy>
		[[nodiscard]] detail::PolygonRings Buffer(const Geometry& geometry, const double distance, const Join& join,
			const End& end, const PointStrategy& point, const bool keepHoles)
		{
			GeometryMultiPolygon pieces;

			try
			{
				bg::buffer(geometry, pieces, bs::distance_symmetric<double>{ distance }, bs::side_straight{}, join, end,
					point);
			}
			catch (const bg::exception&)
			{
				return {};
			}
			catch (const boost::numeric::bad_numeric_cast&)
			{
				return {};
			}

			if (pieces.size() != 1)
			{
				return {};
			}

			detail::PolygonRings rings;
			rings.outer = OpenedCopy(pieces.front().outer());

			if (keepHoles)
			{
				for (const auto& inner : pieces.front().inners())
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

		/// Douglas-Peucker over an open polyline: fewer than 3 points or a negative distance keep the points, and two
		/// equal points that remain become one.
		[[nodiscard]] Array<Vec2> Simplify(const Vec2* points, const size_t count, const double maxDistance)
		{
			const GeometryLine line(points, (points + count));
			GeometryLine out;
			bg::simplify(line, out, maxDistance);
			return Array<Vec2>(out.begin(), out.end());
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
			GeometryLine line;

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

			if (not round)
			{
				return Buffer(line, distance, bs::join_miter{ 5.0 }, bs::end_flat{}, bs::point_square{}, true);
			}

			const uint32 q = static_cast<uint32>(std::max(quality, 0));
			const bs::join_round join{ std::max(q, 4u) };
			const bs::point_circle point{ std::max(q, 3u) };

			if ((not joinAtStart) && (points.front() != points.back()))
			{
				return Buffer(line, distance, join, bs::end_round{ std::max(q, 4u) }, point, true);
			}

			return Buffer(line, distance, join, bs::end_flat{}, point, true);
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
				return Buffer(
					polygon, distance, bs::join_round_by_divide{ 4 }, bs::end_round{ 4 }, bs::point_circle{ 3 }, true);
			}

			return Buffer(polygon, distance, bs::join_miter{ 5.0 }, bs::end_round{ 4 }, bs::point_circle{ 3 }, true);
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
			bg::correct(polygon);

			if (round)
			{
				return Buffer(
					polygon, distance, bs::join_round_by_divide{ 4 }, bs::end_round{ 4 }, bs::point_circle{ 3 }, false);
			}

			return Buffer(
				polygon, distance, bs::join_miter{ 65536.0 }, bs::end_round{ 4 }, bs::point_circle{ 3 }, false);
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
				Array<Vec2> out = Simplify(closed.data(), closed.size(), maxDistance);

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
			LineString out{ Simplify(closed.data(), closed.size(), maxDistance) };
			out.pop_back();
			return out;
		}

		return LineString{ Simplify(data(), size(), maxDistance) };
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
			BOOST_THROW_EXCEPTION(bg::invalid_input_exception());
		}

		if (not AllFinite(data(), size()))
		{
			return *this;
		}

		const bool closeIt = (closeRing && (front() != back()));
		GeometryLine line(begin(), end());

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
		GeometryLine out;
		out.reserve(static_cast<size_t>(count));
		bg::densify(line, out, maxDistance);

		if (closeIt)
		{
			out.pop_back();
		}

		return LineString{ Array<Vec2>(out.begin(), out.end()) };
	}
}
