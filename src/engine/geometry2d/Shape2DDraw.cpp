/*
 * Passes a shape's stored vertices to the 2D renderer as filled triangles, one outline or an
 * outline per triangle. When there is no renderer, nothing is drawn. The shape itself comes back
 * either way, so calls can be chained.
 */
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/geometry2d/detail/ShapeRenderer.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk
{
	const Shape2D& Shape2D::draw(const ColorF& color) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			renderer->addPolygon(m_vertices, m_indices, none, color.toFloat4());
		}

		return *this;
	}

	const Shape2D& Shape2D::drawFrame(const double thickness, const ColorF& color) const
	{
		if (IVelkorRenderer2D* renderer = detail::ShapeRenderer())
		{
			renderer->addPolygonFrame(
				m_vertices.data(), m_vertices.size(), static_cast<float>(thickness), color.toFloat4());
		}

		return *this;
	}

	const Shape2D& Shape2D::drawWireframe(const double thickness, const ColorF& color) const
	{
		IVelkorRenderer2D* renderer = detail::ShapeRenderer();

		if (renderer == nullptr)
		{
			return *this;
		}

		// Thickness and colour are the same for all triangles, so they are converted once before
		// the loop.
		const float t = static_cast<float>(thickness);
		const Float4 c = color.toFloat4();
		const size_t vertexCount = m_vertices.size();

		for (const TriangleIndex& triangle : m_indices)
		{
			// A shape built from arrays by hand may name vertices it does not have; such a triangle is skipped.
			if ((vertexCount <= triangle.i0) || (vertexCount <= triangle.i1) || (vertexCount <= triangle.i2))
			{
				continue;
			}

			// Each triangle goes out as its own ring of three, so an edge shared by two triangles
			// is submitted twice.
			const Float2 points[3] = { m_vertices[triangle.i0], m_vertices[triangle.i1], m_vertices[triangle.i2] };
			renderer->addPolygonFrame(points, 3, t, c);
		}

		return *this;
	}
}
