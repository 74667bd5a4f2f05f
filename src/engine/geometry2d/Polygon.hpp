#pragma once
#include <cstddef>
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/YesNo.hpp"

namespace vlk
{
	struct PolygonDetail;
	struct Triangle;
	class Shape2D;

	/// A filled area: an outer ring (clockwise on screen) with a ready triangulation and a cached bounding rectangle.
	/// The handle always owns a valid, possibly empty detail: the default, a refused construction and a moved-from
	/// polygon are all empty but usable.
	class Polygon
	{
	public:
		Polygon();

		/// From an outer ring with its triangles and bounding rectangle taken as given (the shapes' own triangulations).
		/// Fewer than 3 points, or a triangle index at or beyond the point count, give the empty polygon. Only `SkipValidation::Yes` is served: checking the ring is not
		/// available yet and `SkipValidation::No` throws NotImplementedError.
		Polygon(const Array<Vec2>& outer, const Array<TriangleIndex>& indices, const RectF& boundingRect,
			SkipValidation skipValidation);

		/// The shape's vertices and triangles unchanged, never re-triangulated. Fewer than 3 vertices, or a triangle
		/// index at or beyond the vertex count, give the empty polygon.
		explicit Polygon(const Shape2D& shape);

		/// Deep copy.
		Polygon(const Polygon& other);

		/// Takes the other's detail and leaves it a fresh empty one.
		Polygon(Polygon&& other);

		~Polygon();

		Polygon& operator=(const Polygon& other);

		Polygon& operator=(Polygon&& other);

		void swap(Polygon& other) noexcept;

		[[nodiscard]] explicit operator bool() const noexcept;

		[[nodiscard]] bool isEmpty() const noexcept;

		/// (min x, min y, width, height) of the outer ring; zeros when empty.
		[[nodiscard]] const RectF& boundingRect() const noexcept;

		[[nodiscard]] size_t num_triangles() const noexcept;

		/// Triangle i of the triangulation widened to double; throws std::out_of_range past the end.
		[[nodiscard]] Triangle triangle(size_t index) const;

		/// The outer ring, first point not repeated at the end.
		[[nodiscard]] const Array<Vec2>& outer() const noexcept;

		/// The triangulation's vertices in single precision.
		[[nodiscard]] const Array<Float2>& vertices() const noexcept;

		[[nodiscard]] const Array<TriangleIndex>& indices() const noexcept;

		/// The data behind the handle, for the shape tests and painters.
		[[nodiscard]] const PolygonDetail& _detail() const noexcept;

	private:
		std::unique_ptr<PolygonDetail> m_detail;
	};

	inline void swap(Polygon& a, Polygon& b) noexcept
	{
		a.swap(b);
	}
}
