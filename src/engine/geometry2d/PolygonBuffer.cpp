/*
 * Buffers polygons, quads and triangles and simplifies polygons, passing their rings to the detail
 * helpers and building a new Polygon from the rings that come back. The public buffer methods
 * differ only in the round flag they forward to one of two BufferOf overloads. The source shape is
 * never changed.
 */
#include "engine/geometry2d/Polygon.hpp"
#include <initializer_list>
#include "engine/geometry2d/PolygonRepair.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/Buffer.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] Polygon BufferOf(const Polygon& polygon, const double distance, const bool round)
		{
			// Exact comparison: a tiny non-zero distance still goes through the library.
			if (distance == 0.0)
			{
				return polygon;
			}

			const detail::PolygonRings rings = detail::BufferPolygon(polygon.outer(), polygon.holes(), distance, round);

			// The library's overlay may leave touching or crossing rings behind; the repair keeps the largest piece.
			return (rings.outer.isEmpty() ? Polygon{} : ShapeMath::CorrectToLargestPolygon(rings.outer, rings.holes));
		}

		/// Quads and triangles: their own polygon at distance 0, else the outer ring of the buffer.
		template <class Shape>
		[[nodiscard]] Polygon BufferOf(
			const Shape& shape, const std::initializer_list<Vec2> corners, const double distance, const bool round)
		{
			if (distance == 0.0)
			{
				return shape.asPolygon();
			}

			const detail::PolygonRings rings = detail::BufferCorners(corners.begin(), corners.size(), distance, round);
			// The constructor checks and triangulates the ring again, so one that fails the check
			// gives the empty polygon; no repair is tried here.
			return (rings.outer.isEmpty() ? Polygon{} : Polygon{ rings.outer });
		}
	}

	Polygon Polygon::calculateBuffer(const double distance) const
	{
		return BufferOf(*this, distance, false);
	}

	Polygon Polygon::calculateRoundBuffer(const double distance) const
	{
		return BufferOf(*this, distance, true);
	}

	Polygon Polygon::simplified(const double maxDistance) const
	{
		if (isEmpty() || (maxDistance <= 0.0))
		{
			return *this;
		}

		// Not const, so that the holes can be moved out below; the outer ring is copied by the
		// constructor.
		detail::PolygonRings rings = detail::SimplifyPolygon(outer(), holes(), maxDistance);
		// Thinned rings that fail the constructor's check give an empty polygon, not the original.
		return Polygon{ rings.outer, std::move(rings.holes) };
	}

	Polygon Quad::calculateBuffer(const double distance) const
	{
		return BufferOf(*this, { p0, p1, p2, p3 }, distance, false);
	}

	Polygon Quad::calculateRoundBuffer(const double distance) const
	{
		return BufferOf(*this, { p0, p1, p2, p3 }, distance, true);
	}

	Polygon Triangle::calculateBuffer(const double distance) const
	{
		return BufferOf(*this, { p0, p1, p2 }, distance, false);
	}

	Polygon Triangle::calculateRoundBuffer(const double distance) const
	{
		return BufferOf(*this, { p0, p1, p2 }, distance, true);
	}
}
