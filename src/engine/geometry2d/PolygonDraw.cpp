/*
 * Draws a polygon in three ways through the renderer that detail::ShapeRenderer() returns: filled
 * from the stored triangles, as a frame along the rings, or as the edges of each triangle. The
 * public overloads choose an offset and hand the polygon's PolygonDetail to one of three helpers,
 * except drawTransformed(), which calls the renderer itself. With a null renderer nothing is
 * drawn. The overloads without a position return the polygon, so that calls can be chained.
 */
#include "engine/geometry2d/FastSinCos.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"
#include "engine/geometry2d/detail/ShapeRenderer.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk
{
	namespace
	{
		// Hands over the stored vertex and index arrays unchanged with the offset beside them, so
		// drawing at another position needs no moved copy here.
		void Fill(const PolygonDetail& detail, const Optional<Float2>& offset, const ColorF& color)
		{
			if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
			{
				renderer->addPolygon(detail.m_vertices, detail.m_indices, offset, color.toFloat4());
			}
		}

		void Frame(
			const PolygonDetail& detail, const Optional<Float2>& offset, const double thickness, const ColorF& color)
		{
			const Array<Vec2>& outer = detail.m_polygon.outer();
			IVelkorRenderer2D* renderer = detail::ShapeRenderer();

			if (outer.isEmpty() || (renderer == nullptr))
			{
				return;
			}

			const float width = static_cast<float>(thickness);
			const Float4 color4 = color.toFloat4();
			renderer->addLineString(LineStyle::Default, outer.data(), outer.size(), offset, width, false, color4, true);

			// Each hole goes out as a line string of its own, so no line joins it to the outline.
			for (const Array<Vec2>& inner : detail.m_polygon.inners())
			{
				renderer->addLineString(
					LineStyle::Default, inner.data(), inner.size(), offset, width, false, color4, true);
			}
		}

		void Wireframe(const PolygonDetail& detail, const Float2 offset, const double thickness, const ColorF& color)
		{
			IVelkorRenderer2D* renderer = detail::ShapeRenderer();

			if (detail.m_polygon.outer().isEmpty() || (renderer == nullptr))
			{
				return;
			}

			const float width = static_cast<float>(thickness);
			const Float4 color4 = color.toFloat4();
			const Array<Float2>& v = detail.m_vertices;

			for (const TriangleIndex& t : detail.m_indices)
			{
				// addPolygonFrame() is given no offset, so it is added to each corner here. That
				// is why this helper takes a plain Float2 where the other two take an Optional.
				const Float2 corners[3] = { (v[t.i0] + offset), (v[t.i1] + offset), (v[t.i2] + offset) };
				// An edge shared by two triangles is sent twice, once with each of them.
				renderer->addPolygonFrame(corners, 3, width, color4);
			}
		}
	}

	const Polygon& Polygon::draw(const ColorF& color) const
	{
		Fill(*m_detail, none, color);
		return *this;
	}

	void Polygon::draw(const double x, const double y, const ColorF& color) const
	{
		draw(Vec2{ x, y }, color);
	}

	void Polygon::draw(const Vec2& pos, const ColorF& color) const
	{
		Fill(*m_detail, Float2{ pos }, color);
	}

	void Polygon::drawTransformed(const double angle, const Vec2& pos, const ColorF& color) const
	{
		const auto [s, c] = detail::FastSinCos(angle);
		drawTransformed(static_cast<double>(s), static_cast<double>(c), pos, color);
	}

	// Takes the sine and cosine ready made, so a caller that draws several polygons at one angle
	// can work them out once.
	void Polygon::drawTransformed(const double s, const double c, const Vec2& pos, const ColorF& color) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			renderer->addPolygonTransformed(m_detail->m_vertices, m_detail->m_indices, static_cast<float>(s),
				static_cast<float>(c), Float2{ pos }, color.toFloat4());
		}
	}

	const Polygon& Polygon::drawFrame(const double thickness, const ColorF& color) const
	{
		Frame(*m_detail, none, thickness, color);
		return *this;
	}

	void Polygon::drawFrame(const double x, const double y, const double thickness, const ColorF& color) const
	{
		drawFrame(Vec2{ x, y }, thickness, color);
	}

	void Polygon::drawFrame(const Vec2& pos, const double thickness, const ColorF& color) const
	{
		Frame(*m_detail, Float2{ pos }, thickness, color);
	}

	const Polygon& Polygon::drawWireframe(const double thickness, const ColorF& color) const
	{
		// A zero offset stands in for none, as Wireframe() adds its offset in every case.
		Wireframe(*m_detail, Float2{}, thickness, color);
		return *this;
	}

	void Polygon::drawWireframe(const double x, const double y, const double thickness, const ColorF& color) const
	{
		drawWireframe(Vec2{ x, y }, thickness, color);
	}

	void Polygon::drawWireframe(const Vec2& pos, const double thickness, const ColorF& color) const
	{
		Wireframe(*m_detail, Float2{ pos }, thickness, color);
	}
}
