#include "engine/core/engine/CTrailRenderer.hpp"
#include <algorithm>
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/render/Trail.hpp"
#include "engine/render/texture/Texture.hpp"

namespace vlk
{
	namespace
	{
		/// u of point i of n along the ribbon: the ends at 0 and 1, the second and the last but one at a quarter
		/// from them, the rest in the middle.
		[[nodiscard]] float TexcoordU(const std::size_t i, const std::size_t n) noexcept
		{
			if (i == 0)
			{
				return 0.0f;
			}
			if (i == (n - 1))
			{
				return 1.0f;
			}
			if (i == 1)
			{
				return 0.25f;
			}
			if (i == (n - 2))
			{
				return 0.75f;
			}
			return 0.5f;
		}

		/// The ribbon's direction at point i: along the segment at the ends, the mean of both segments' directions
		/// inside. A trail that stands still or turns back sums to zero, which stays (0, 0).
		[[nodiscard]] Float2 Direction(const Trail& trail, const std::size_t i, const std::size_t n) noexcept
		{
			if (i == 0)
			{
				return (trail.point(1).pos - trail.point(0).pos).normalized();
			}
			if (i == (n - 1))
			{
				return (trail.point(n - 1).pos - trail.point(n - 2).pos).normalized();
			}
			const Float2 before = (trail.point(i).pos - trail.point(i - 1).pos).normalized();
			const Float2 after = (trail.point(i + 1).pos - trail.point(i).pos).normalized();
			return (before + after).normalized();
		}
	}

	void CTrailRenderer::draw(const Trail& trail, const Optional<Texture>& texture)
	{
		const std::size_t n = trail.num_points();
		if (n < 2)
		{
			return;
		}
		const std::size_t vertexCount = (2 * n);
		reserve(vertexCount);

		const double lifeTime = trail.lifeTime();
		for (std::size_t i = 0; i < n; ++i)
		{
			const TrailPoint& point = trail.point(i);
			const double relativeAge = (point.time / lifeTime);
			const float halfWidth = static_cast<float>(trail.scale(relativeAge) * point.size);
			const Float2 d = Direction(trail, i, n);
			const Float2 offset{ (d.y * halfWidth), (-d.x * halfWidth) };
			Float4 color = point.color;
			color.w = static_cast<float>(color.w * trail.alpha(relativeAge, Vec2{ point.pos }));
			const float u = TexcoordU(i, n);

			Vertex2D& left = m_vertices[2 * i];
			Vertex2D& right = m_vertices[(2 * i) + 1];
			left.pos = (point.pos + offset);
			right.pos = (point.pos - offset);
			left.tex.x = u;
			right.tex.x = u;
			left.color = color;
			right.color = color;
		}

		// The buffers hold c - 2 triangles for c vertices, so the whole strip always fits; the cut is a guard.
		const std::size_t triangleCount = std::min((vertexCount - 2), m_triangles.size());
		if (texture)
		{
			VELKOR_ENGINE(Renderer2D)
				->addTexturedVertices(*texture, m_vertices.data(), vertexCount, m_triangles.data(), triangleCount);
		}
		else
		{
			VELKOR_ENGINE(Renderer2D)->addVertices(m_vertices.data(), vertexCount, m_triangles.data(), triangleCount);
		}
	}

	void CTrailRenderer::draw(const Trail& trail)
	{
		draw(trail, none);
	}

	void CTrailRenderer::reserve(const std::size_t vertexCount)
	{
		if (vertexCount <= m_vertices.size())
		{
			return;
		}
		std::size_t capacity = (m_vertices.size() < 256) ? 512 : (2 * m_vertices.size());
		while (capacity < vertexCount)
		{
			capacity *= 2;
		}

		m_vertices.assign(capacity, Vertex2D{});
		m_triangles.resize(capacity - 2);
		for (std::size_t k = 0; k < (capacity / 2); ++k)
		{
			m_vertices[2 * k].tex = Float2{ 0.0f, 0.0f };
			m_vertices[(2 * k) + 1].tex = Float2{ 0.0f, 1.0f };
		}
		for (std::size_t k = 0; (k + 1) < (capacity / 2); ++k)
		{
			const auto i = static_cast<uint16>(2 * k);
			m_triangles[2 * k] = TriangleIndex{ i, static_cast<uint16>(i + 2), static_cast<uint16>(i + 1) };
			m_triangles[(2 * k) + 1] =
				TriangleIndex{ static_cast<uint16>(i + 1), static_cast<uint16>(i + 2), static_cast<uint16>(i + 3) };
		}
	}
}
