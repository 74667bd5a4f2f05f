// Polygon's moves, turns and scales. Each applies its map to every stored copy of the rings (the library model and the
// holes as passed) in double and to the triangulation's vertices in float, so the triangles stay those the ear clipper
// made and nothing is checked or triangulated again. A move shifts the bounding rectangle and a scale scales it; a
// turn or transform computes it again from the outer ring. A mirror puts the winding back (Unmirror).
#include <algorithm>
#include <cmath>
#include <utility>
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonBuilder.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"

namespace vlk
{
	namespace
	{
		/// Applies the double form to every ring copy and the float form to the triangulation vertices.
		template <class DoubleMap, class FloatMap>
		void MapPoints(PolygonDetail& detail, DoubleMap&& mapDouble, FloatMap&& mapFloat)
		{
			for (Vec2& p : detail.m_polygon.outer())
			{
				p = mapDouble(p);
			}

			for (Array<Vec2>& inner : detail.m_polygon.inners())
			{
				for (Vec2& p : inner)
				{
					p = mapDouble(p);
				}
			}

			for (Array<Vec2>& hole : detail.m_holes)
			{
				for (Vec2& p : hole)
				{
					p = mapDouble(p);
				}
			}

			for (Float2& v : detail.m_vertices)
			{
				v = mapFloat(v);
			}
		}

		/// Holes copied from the inner rings and the rectangle from the outer ring, after a map that may turn them.
		void Refresh(PolygonDetail& detail)
		{
			detail.m_holes.assign(detail.m_polygon.inners().begin(), detail.m_polygon.inners().end());
			const Array<Vec2>& outer = detail.m_polygon.outer();
			detail.m_boundingRect = detail::BoundingRectOf(outer.data(), outer.size());
		}

		/// A mirror turns the winding over; reversing each ring (and its span of vertices) and each triangle's order
		/// puts it back, so the rings stay valid for the geometry library and the triangles clockwise.
		void Unmirror(PolygonDetail& detail)
		{
			Array<Vec2>& outer = detail.m_polygon.outer();
			std::reverse(outer.begin(), outer.end());

			for (Array<Vec2>& inner : detail.m_polygon.inners())
			{
				std::reverse(inner.begin(), inner.end());
			}

			for (Array<Vec2>& hole : detail.m_holes)
			{
				std::reverse(hole.begin(), hole.end());
			}

			Array<std::pair<size_t, size_t>> spans;
			spans.push_back({ 0, outer.size() });
			size_t start = outer.size();

			for (const Array<Vec2>& inner : detail.m_polygon.inners())
			{
				spans.push_back({ start, inner.size() });
				start += inner.size();
			}

			Array<Float2>& vertices = detail.m_vertices;

			// Vertices that do not follow the rings one to one (never built so) are left in their order.
			if (start != vertices.size())
			{
				for (TriangleIndex& t : detail.m_indices)
				{
					std::swap(t.i1, t.i2);
				}

				return;
			}

			Array<uint16> remap(vertices.size());

			for (const auto& [first, count] : spans)
			{
				std::reverse((vertices.begin() + first), (vertices.begin() + first + count));

				for (size_t k = 0; k < count; ++k)
				{
					remap[first + k] = static_cast<uint16>(first + (count - 1 - k));
				}
			}

			for (TriangleIndex& t : detail.m_indices)
			{
				t = TriangleIndex{ remap[t.i0], remap[t.i2], remap[t.i1] };
			}
		}

		/// Scales one axis of the rectangle about origin and keeps its size non-negative.
		void ScaleAxis(double& position, double& size, const double origin, const double factor) noexcept
		{
			position = (((position - origin) * factor) + origin);
			size *= factor;

			if (size < 0.0)
			{
				position += size;
				size = -size;
			}
		}

		void ScaleAbout(PolygonDetail& detail, const Vec2 pos, const double sx, const double sy)
		{
			if (detail.m_polygon.outer().isEmpty())
			{
				return;
			}

			const Float2 posF{ pos };
			const float sxF = static_cast<float>(sx);
			const float syF = static_cast<float>(sy);
			MapPoints(
				detail,
				[&](const Vec2 p) {
					return Vec2{ (((p.x - pos.x) * sx) + pos.x), (((p.y - pos.y) * sy) + pos.y) };
				},
				[&](const Float2 v) {
					return Float2{ (((v.x - posF.x) * sxF) + posF.x), (((v.y - posF.y) * syF) + posF.y) };
				});

			RectF& r = detail.m_boundingRect;
			ScaleAxis(r.x, r.w, pos.x, sx);
			ScaleAxis(r.y, r.h, pos.y, sy);

			if ((sx * sy) < 0.0)
			{
				Unmirror(detail);
			}
		}
	}

	Polygon& Polygon::moveBy(const double x, const double y) noexcept
	{
		return moveBy(Vec2{ x, y });
	}

	Polygon& Polygon::moveBy(const Vec2 v) noexcept
	{
		if (isEmpty())
		{
			return *this;
		}

		const Float2 vF{ v };
		MapPoints(
			*m_detail, [&](const Vec2 p) { return (p + v); }, [&](const Float2 p) { return (p + vF); });
		m_detail->m_boundingRect.x += v.x;
		m_detail->m_boundingRect.y += v.y;
		return *this;
	}

	Polygon Polygon::movedBy(const double x, const double y) const&
	{
		Polygon copy{ *this };
		copy.moveBy(x, y);
		return copy;
	}

	Polygon Polygon::movedBy(const Vec2 v) const&
	{
		Polygon copy{ *this };
		copy.moveBy(v);
		return copy;
	}

	Polygon Polygon::movedBy(const Vec2 v) &&
	{
		moveBy(v);
		return Polygon{ std::move(*this) };
	}

	Polygon& Polygon::rotate(const double angle)
	{
		return rotateAt(Vec2{ 0.0, 0.0 }, angle);
	}

	Polygon& Polygon::rotateAt(const double x, const double y, const double angle)
	{
		return rotateAt(Vec2{ x, y }, angle);
	}

	Polygon& Polygon::rotateAt(const Vec2 center, const double angle)
	{
		if (isEmpty())
		{
			return *this;
		}

		const bool shifted = (center != Vec2{ 0.0, 0.0 });
		const double s = std::sin(angle);
		const double c = std::cos(angle);
		const Float2 centerF{ center };
		const float sF = static_cast<float>(s);
		const float cF = static_cast<float>(c);

		MapPoints(
			*m_detail,
			[&](Vec2 p) {
				p = (shifted ? (p - center) : p);
				p = Vec2{ ((p.x * c) - (p.y * s)), ((p.x * s) + (p.y * c)) };
				return (shifted ? (p + center) : p);
			},
			[&](Float2 v) {
				v = (shifted ? (v - centerF) : v);
				v = Float2{ ((v.x * cF) - (v.y * sF)), ((v.x * sF) + (v.y * cF)) };
				return (shifted ? (v + centerF) : v);
			});

		Refresh(*m_detail);
		return *this;
	}

	Polygon Polygon::rotated(const double angle) const
	{
		Polygon copy{ *this };
		copy.rotate(angle);
		return copy;
	}

	Polygon Polygon::rotatedAt(const double x, const double y, const double angle) const
	{
		Polygon copy{ *this };
		copy.rotateAt(x, y, angle);
		return copy;
	}

	Polygon Polygon::rotatedAt(const Vec2 center, const double angle) const
	{
		Polygon copy{ *this };
		copy.rotateAt(center, angle);
		return copy;
	}

	Polygon& Polygon::transform(const double s, const double c, const Vec2& pos)
	{
		if (isEmpty())
		{
			return *this;
		}

		const float sF = static_cast<float>(s);
		const float cF = static_cast<float>(c);
		const Float2 posF{ pos };

		MapPoints(
			*m_detail,
			[&](const Vec2 p) {
				return Vec2{ (((p.x * c) - (p.y * s)) + pos.x), (((p.y * c) + (p.x * s)) + pos.y) };
			},
			[&](const Float2 v) {
				return Float2{ (((v.x * cF) - (v.y * sF)) + posF.x), (((v.y * cF) + (v.x * sF)) + posF.y) };
			});

		Refresh(*m_detail);
		return *this;
	}

	Polygon Polygon::transformed(const double s, const double c, const Vec2& pos) const
	{
		Polygon copy{ *this };
		copy.transform(s, c, pos);
		return copy;
	}

	Polygon& Polygon::scale(const double s)
	{
		return scaleAt(Vec2{ 0.0, 0.0 }, s, s);
	}

	Polygon& Polygon::scale(const double sx, const double sy)
	{
		return scaleAt(Vec2{ 0.0, 0.0 }, sx, sy);
	}

	Polygon& Polygon::scale(const Vec2 s)
	{
		return scaleAt(Vec2{ 0.0, 0.0 }, s.x, s.y);
	}

	Polygon Polygon::scaled(const double s) const
	{
		Polygon copy{ *this };
		copy.scale(s);
		return copy;
	}

	Polygon Polygon::scaled(const double sx, const double sy) const
	{
		Polygon copy{ *this };
		copy.scale(sx, sy);
		return copy;
	}

	Polygon Polygon::scaled(const Vec2 s) const
	{
		Polygon copy{ *this };
		copy.scale(s);
		return copy;
	}

	Polygon& Polygon::scaleAt(const Vec2 pos, const double s)
	{
		return scaleAt(pos, s, s);
	}

	Polygon& Polygon::scaleAt(const Vec2 pos, const double sx, const double sy)
	{
		ScaleAbout(*m_detail, pos, sx, sy);
		return *this;
	}

	Polygon& Polygon::scaleAt(const Vec2 pos, const Vec2 s)
	{
		return scaleAt(pos, s.x, s.y);
	}

	Polygon Polygon::scaledAt(const Vec2 pos, const double s) const
	{
		Polygon copy{ *this };
		copy.scaleAt(pos, s);
		return copy;
	}

	Polygon Polygon::scaledAt(const Vec2 pos, const double sx, const double sy) const
	{
		Polygon copy{ *this };
		copy.scaleAt(pos, sx, sy);
		return copy;
	}

	Polygon Polygon::scaledAt(const Vec2 pos, const Vec2 s) const
	{
		Polygon copy{ *this };
		copy.scaleAt(pos, s);
		return copy;
	}
}
