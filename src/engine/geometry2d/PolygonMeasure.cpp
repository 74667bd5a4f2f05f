// Polygon's measures and the members that build a new polygon over the geometry library: area from the stored
// triangles, perimeter over all rings, centroid, convex hull (the library's, Andrew's monotone chain) and the unions of
// append(). A union is kept only when it is one piece; the library's failures give no result, never an exception.
#include <cmath>
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/detail/BoostGeometry.hpp"
#include "engine/geometry2d/detail/GeometryRings.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] double RingLength(const Array<Vec2>& ring) noexcept
		{
			double length = 0.0;

			for (size_t i = 0, j = (ring.size() - 1); i < ring.size(); j = i++)
			{
				length += ring[j].distanceFrom(ring[i]);
			}

			return length;
		}

		/// The union's only piece, opened and triangulated as it is; empty unless there is exactly one.
		[[nodiscard]] Polygon SinglePiece(detail::GeometryMultiPolygon& united)
		{
			if (united.size() != 1)
			{
				return {};
			}

			detail::GeometryPolygon& piece = united.front();
			detail::OpenRings(piece);
			return Polygon{ piece.outer(), Array<Array<Vec2>>(piece.inners().begin(), piece.inners().end()),
				SkipValidation::Yes };
		}
	}

	double Polygon::area() const noexcept
	{
		const Array<Float2>& v = m_detail->m_vertices;
		double sum = 0.0;

		for (const TriangleIndex& t : m_detail->m_indices)
		{
			const Float2 a = v[t.i0], b = v[t.i1], c = v[t.i2];
			const float twice = std::abs(((b.y - a.y) * (a.x - c.x)) - ((c.y - a.y) * (a.x - b.x)));
			sum += (static_cast<double>(twice) * 0.5);
		}

		return sum;
	}

	double Polygon::perimeter() const noexcept
	{
		double length = RingLength(m_detail->m_polygon.outer());

		for (const Array<Vec2>& inner : m_detail->m_polygon.inners())
		{
			length += RingLength(inner);
		}

		return length;
	}

	Vec2 Polygon::centroid() const
	{
		const Array<Vec2>& outer = m_detail->m_polygon.outer();

		if (outer.isEmpty())
		{
			return { 0.0, 0.0 };
		}

		// The library's answer for a ring without area is not to be relied on (it may throw).
		if (detail::Area(outer) == 0.0)
		{
			return outer.front();
		}

		Vec2 result{ 0.0, 0.0 };
		return (detail::TryGeometry([&] { result = detail::Centroid(outer); }) ? result : outer.front());
	}

	Polygon Polygon::computeConvexHull() const
	{
		if (isEmpty())
		{
			return {};
		}

		Array<Vec2> hull;

		if (not detail::TryGeometry([&] { hull = detail::ConvexHull(m_detail->m_polygon.outer()); }))
		{
			return {};
		}

		detail::OpenRing(hull);
		return Polygon{ hull };
	}

	bool Polygon::append(const RectF& rect)
	{
		detail::GeometryMultiPolygon united;

		if (not detail::TryGeometry([&] {
				united = detail::UnionWithBox(
					m_detail->m_polygon, Vec2{ rect.x, rect.y }, Vec2{ (rect.x + rect.w), (rect.y + rect.h) });
			}))
		{
			return false;
		}

		return replaceIfBuilt(SinglePiece(united));
	}

	bool Polygon::append(const Polygon& other)
	{
		detail::GeometryMultiPolygon united;

		if (not detail::TryGeometry([&] { united = detail::Union(m_detail->m_polygon, other.m_detail->m_polygon); }))
		{
			return false;
		}

		return replaceIfBuilt(SinglePiece(united));
	}
}
