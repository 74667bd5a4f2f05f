// Polygon's construction, copies and accessors. The rings are checked (unless skipped), copied into the detail with
// the library model, and ear clipped (detail/EarClipper.cpp) once, here; every later draw and test reads the stored
// triangles. The shapes' own asPolygon() and Shape2D hand in ready triangles, which are range-checked and never
// clipped again. A refused or moved-from polygon holds a fresh empty detail, so no member tests m_detail for null.
#include "engine/geometry2d/Polygon.hpp"
#include <algorithm>
#include <stdexcept>
#include <utility>
#include "engine/geometry2d/PolygonBuilder.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/EarClipper.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

namespace vlk
{
	namespace
	{
		/// A triangle that points past the vertices would be read out of bounds later, so such input is refused.
		[[nodiscard]] bool IndicesInRange(const Array<TriangleIndex>& indices, const size_t vertexCount) noexcept
		{
			for (const TriangleIndex& t : indices)
			{
				if ((t.i0 >= vertexCount) || (t.i1 >= vertexCount) || (t.i2 >= vertexCount))
				{
					return false;
				}
			}

			return true;
		}

		/// Fills an empty detail from a ring that is accepted as it is.
		void FillDetail(PolygonDetail& detail, const Vec2* points, const size_t count,
			const Array<TriangleIndex>& indices, const RectF& boundingRect)
		{
			detail.m_polygon.outer().assign(points, (points + count));
			detail.m_vertices.reserve(count);

			for (size_t i = 0; i < count; ++i)
			{
				detail.m_vertices.push_back(Float2{ points[i] });
			}

			detail.m_indices = indices;
			detail.m_boundingRect = boundingRect;
		}

		/// Checks, copies and triangulates the rings into an empty detail; leaves it empty when refused.
		void BuildDetail(PolygonDetail& detail, const Vec2* outer, const size_t count, Array<Array<Vec2>>&& holes,
			const SkipValidation skipValidation)
		{
			if (count <= 2)
			{
				return;
			}

			if ((not skipValidation) &&
				(detail::ValidatePolygonRings(outer, count, holes) != PolygonValidationResult::Valid))
			{
				return;
			}

			holes.erase(
				std::remove_if(holes.begin(), holes.end(), [](const Array<Vec2>& hole) { return (hole.size() < 3); }),
				holes.end());

			// 16-bit triangle indices address no more points than this.
			size_t total = count;

			for (const Array<Vec2>& hole : holes)
			{
				total += hole.size();
			}

			if (detail::MaxIndexedVertices < total)
			{
				return;
			}

			Array<detail::RingView> rings;
			rings.reserve(holes.size() + 1);
			rings.push_back({ outer, count });

			for (const Array<Vec2>& hole : holes)
			{
				rings.push_back({ hole.data(), hole.size() });
			}

			detail.m_indices = detail::EarClip(rings.data(), rings.size());
			detail.m_vertices.reserve(total);

			for (const detail::RingView& ring : rings)
			{
				for (size_t i = 0; i < ring.count; ++i)
				{
					detail.m_vertices.push_back(Float2{ ring.points[i] });
				}
			}

			detail.m_polygon.outer().assign(outer, (outer + count));
			detail::AssignInners(detail.m_polygon, holes);
			detail.m_holes = std::move(holes);
			detail.m_boundingRect = detail::BoundingRectOf(outer, count);
		}
	}

	Polygon::Polygon()
		: m_detail{ detail::AllocateEmptyDetail() }
	{}

	Polygon::Polygon(const Array<Vec2>& outer, Array<Array<Vec2>> holes, const SkipValidation skipValidation)
		: Polygon(outer.data(), outer.size(), std::move(holes), skipValidation)
	{}

	Polygon::Polygon(
		const Vec2* outer, const size_t count, Array<Array<Vec2>> holes, const SkipValidation skipValidation)
		: m_detail{ detail::AllocateEmptyDetail() }
	{
		BuildDetail(*m_detail, outer, count, std::move(holes), skipValidation);
	}

	Polygon::Polygon(const Array<Vec2>& outer, const Array<TriangleIndex>& indices, const RectF& boundingRect,
		const SkipValidation skipValidation)
		: m_detail{ detail::AllocateEmptyDetail() }
	{
		if ((outer.size() < 3) || (not IndicesInRange(indices, outer.size())))
		{
			return;
		}

		if ((not skipValidation) &&
			(detail::ValidatePolygonRings(outer.data(), outer.size(), {}) != PolygonValidationResult::Valid))
		{
			return;
		}

		FillDetail(*m_detail, outer.data(), outer.size(), indices, boundingRect);
	}

	Polygon::Polygon(const Shape2D& shape)
		: m_detail{ detail::AllocateEmptyDetail() }
	{
		const Array<Float2>& vertices = shape.vertices();
		const size_t count = vertices.size();

		// The shape's arrays are not checked when it is built.
		if ((count < 3) || (not IndicesInRange(shape.indices(), count)))
		{
			return;
		}

		Array<Vec2> outer;
		outer.reserve(count);

		for (const Float2& v : vertices)
		{
			outer.push_back(Vec2{ v });
		}

		FillDetail(*m_detail, outer.data(), count, shape.indices(), detail::BoundingRectOf(outer.data(), count));
		// The float vertices are kept exactly as the shape has them.
		m_detail->m_vertices = vertices;
	}

	Polygon::Polygon(std::unique_ptr<PolygonDetail> detail) noexcept
		: m_detail{ std::move(detail) }
	{}

	Polygon::Polygon(const Polygon& other)
		: m_detail{ std::make_unique<PolygonDetail>(*other.m_detail) }
	{}

	Polygon::Polygon(Polygon&& other)
		: m_detail{ std::exchange(other.m_detail, detail::AllocateEmptyDetail()) }
	{}

	Polygon::~Polygon() = default;

	Polygon& Polygon::operator=(const Polygon& other)
	{
		if (this != &other)
		{
			*m_detail = *other.m_detail;
		}

		return *this;
	}

	Polygon& Polygon::operator=(Polygon&& other)
	{
		if (this != &other)
		{
			auto fresh = detail::AllocateEmptyDetail();
			m_detail = std::exchange(other.m_detail, std::move(fresh));
		}

		return *this;
	}

	void Polygon::swap(Polygon& other) noexcept
	{
		m_detail.swap(other.m_detail);
	}

	Polygon::operator bool() const noexcept
	{
		return (not isEmpty());
	}

	bool Polygon::isEmpty() const noexcept
	{
		return m_detail->m_polygon.outer().isEmpty();
	}

	const RectF& Polygon::boundingRect() const noexcept
	{
		return m_detail->m_boundingRect;
	}

	size_t Polygon::num_triangles() const noexcept
	{
		return m_detail->m_indices.size();
	}

	Triangle Polygon::triangle(const size_t index) const
	{
		if (index >= num_triangles())
		{
			throw std::out_of_range{ "Polygon::triangle(): index out of range" };
		}

		const TriangleIndex& t = m_detail->m_indices[index];
		const Array<Float2>& v = m_detail->m_vertices;
		return { Vec2{ v[t.i0] }, Vec2{ v[t.i1] }, Vec2{ v[t.i2] } };
	}

	const Array<Vec2>& Polygon::outer() const noexcept
	{
		return m_detail->m_polygon.outer();
	}

	const Array<Float2>& Polygon::vertices() const noexcept
	{
		return m_detail->m_vertices;
	}

	const Array<TriangleIndex>& Polygon::indices() const noexcept
	{
		return m_detail->m_indices;
	}

	const Array<Array<Vec2>>& Polygon::holes() const noexcept
	{
		return m_detail->m_holes;
	}

	bool Polygon::hasHoles() const noexcept
	{
		return (not m_detail->m_holes.isEmpty());
	}

	size_t Polygon::num_holes() const noexcept
	{
		return m_detail->m_holes.size();
	}

	bool Polygon::addHole(Array<Vec2> hole)
	{
		if (isEmpty() || (hole.size() < 3))
		{
			return false;
		}

		if (detail::IsClockwise(hole.data(), hole.size()))
		{
			std::reverse(hole.begin(), hole.end());
		}

		return addHoleRing(std::move(hole));
	}

	bool Polygon::addHoleRing(Array<Vec2>&& hole)
	{
		if (isEmpty())
		{
			return false;
		}

		Array<Array<Vec2>> holes = m_detail->m_holes;
		holes.push_back(std::move(hole));
		return replaceIfBuilt(Polygon{ outer(), std::move(holes) });
	}

	bool Polygon::replaceIfBuilt(Polygon&& other) noexcept
	{
		if (other.isEmpty())
		{
			return false;
		}

		m_detail.swap(other.m_detail);
		return true;
	}

	const PolygonDetail& Polygon::_detail() const noexcept
	{
		return *m_detail;
	}
}
