#pragma once
// The data behind a Polygon, kept out of every public shape header.
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/detail/GeometryPolygon.hpp"

namespace vlk
{
	struct PolygonDetail
	{
		/// The outline and one inner ring per kept hole.
		detail::GeometryPolygon m_polygon;

		/// The holes as the caller passed them (less those of fewer than 3 points).
		Array<Array<Vec2>> m_holes;

		/// Triangulation vertices: the outer ring's points, then each hole's, in float.
		Array<Float2> m_vertices;

		Array<TriangleIndex> m_indices;

		/// Over the outer ring.
		RectF m_boundingRect;
	};

	namespace detail
	{
		/// The inner rings of the polygon model become copies of the holes.
		inline void AssignInners(GeometryPolygon& polygon, const Array<Array<Vec2>>& holes)
		{
			polygon.inners().clear();
			polygon.inners().reserve(holes.size());

			for (const Array<Vec2>& hole : holes)
			{
				polygon.inners().emplace_back(hole.begin(), hole.end());
			}
		}

		[[nodiscard]] inline std::unique_ptr<PolygonDetail> AllocateEmptyDetail()
		{
			return std::make_unique<PolygonDetail>();
		}
	}
}
