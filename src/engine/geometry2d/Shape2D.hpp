#pragma once
#include "engine/core/Array.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Palette.hpp"

namespace vlk
{
	struct Line;
	struct RectF;
	class Polygon;

	/// A ready-triangulated filled figure: single-precision vertices and index triangles over them.
	/// Every builder lists its outer vertices clockwise on screen and winds its triangles alike. Angles are in
	/// radians, 0 pointing up, positive clockwise. A builder given a length <= 0, a count below its minimum, a count
	/// that would need more than 65,536 vertices, or a non-finite length, centre or angle returns the empty shape.
	class Shape2D
	{
	public:
		Shape2D() = default;

		/// Takes both arrays as they are; nothing is checked.
		Shape2D(Array<Float2> vertices, Array<TriangleIndex> indices) noexcept;

		[[nodiscard]] const Array<Float2>& vertices() const noexcept { return m_vertices; }

		[[nodiscard]] const Array<TriangleIndex>& indices() const noexcept { return m_indices; }

		[[nodiscard]] bool isEmpty() const noexcept { return m_vertices.isEmpty(); }

		/// The same vertices and triangles as a Polygon, without re-triangulation.
		[[nodiscard]] Polygon asPolygon() const;

		/// The filled triangles.
		const Shape2D& draw(const ColorF& color = Palette::White) const;

		/// One closed outline through all vertices in order (the boundary of shapes whose vertices form one ring).
		const Shape2D& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// Every triangle outlined.
		const Shape2D& drawWireframe(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// 7 vertices, 3 triangles; the head shrinks when the arrow is shorter than headSize.y.
		[[nodiscard]] static Shape2D Arrow(const Vec2& from, const Vec2& to, double width, const Vec2& headSize);

		[[nodiscard]] static Shape2D Arrow(const Line& line, double width, const Vec2& headSize);

		/// 10 vertices, 4 triangles.
		[[nodiscard]] static Shape2D DoubleHeadedArrow(
			const Vec2& from, const Vec2& to, double width, const Vec2& headSize);

		[[nodiscard]] static Shape2D DoubleHeadedArrow(const Line& line, double width, const Vec2& headSize);

		/// A plus sign of arm radius r and bar width: 12 vertices, 6 triangles.
		[[nodiscard]] static Shape2D Plus(
			double r, double width, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// The plus sign turned by a further pi/4.
		[[nodiscard]] static Shape2D Cross(
			double r, double width, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// The regular n-gon (n >= 3, at most 65,536): n vertices fanned from the first.
		[[nodiscard]] static Shape2D Ngon(uint32 n, double r, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		[[nodiscard]] static Shape2D Pentagon(double r, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		[[nodiscard]] static Shape2D Hexagon(double r, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// A star of n points (2 <= n <= 32,768): 2n vertices, 2n - 2 triangles.
		[[nodiscard]] static Shape2D NStar(
			uint32 n, double rOuter, double rInner, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// The five-pointed star.
		[[nodiscard]] static Shape2D Star(double r, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// min(2 int(r / 14), 100) + 20 vertices; the bottom tip lies r below the centre.
		[[nodiscard]] static Shape2D Heart(double r, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// 4 vertices, 2 triangles.
		[[nodiscard]] static Shape2D Rhombus(double w, double h, const Vec2& center = Vec2{ 0, 0 }, double angle = 0.0);

		/// A rectangle with a triangular pointer to the target: 7 vertices, 3 triangles.
		[[nodiscard]] static Shape2D RectBalloon(const RectF& rect, const Vec2& target, double pointingRootRatio = 0.5);

		/// A staircase rising towards the base column (1 <= steps <= 32,767): 2 steps + 2 vertices.
		[[nodiscard]] static Shape2D Stairs(const Vec2& base, double w, double h, uint32 steps, bool upStairs = true);

		/// quality rounded up to a multiple of 8 vertices (1 .. 65,536).
		[[nodiscard]] static Shape2D Squircle(double r, const Vec2& center, uint32 quality);

	private:
		Array<Float2> m_vertices;

		Array<TriangleIndex> m_indices;
	};
}
