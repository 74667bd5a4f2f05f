// The tessellator's shapes drawn through a texture's coordinates: the shadows of rectangles, circles and rounded
// rectangles, which sample the box-shadow texture, and the textured circle and particles. A shadow's soft edge is a
// band as wide as the blur, centred on the shape's outline, whose texture coordinate runs from the texture's edge
// outside to its middle (0.5) on the inner side; the texture's falloff then gives the blur, the middle full colour.
#include <cmath>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/SegmentCount.hpp"
#include "engine/render/2d/ShapeTessellator2D.hpp"
#include "engine/render/2d/ShapeTessellator2DCommon.hpp"

namespace vlk
{
	namespace
	{
		using IndexType = Vertex2D::IndexType;

		void WriteTriangle(IndexType*& p, const IndexType base, const uint32 a, const uint32 b, const uint32 c) noexcept
		{
			*p++ = static_cast<IndexType>(base + a);
			*p++ = static_cast<IndexType>(base + b);
			*p++ = static_cast<IndexType>(base + c);
		}
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildTexturedCircle(
		const Circle& circle, const FloatRect& uv, const Float4& color, const float scale) const
	{
		const Float2 center{ static_cast<float>(circle.x), static_cast<float>(circle.y) };
		const float r = static_cast<float>(circle.r);
		if (not detail::AllFinite(center.x, center.y, r, scale))
		{
			return 0;
		}
		const uint32 n = detail::FilledCircleSegmentCount(std::fabs(r) * scale);
		const auto p = request(n + 1, 3 * n);
		if (not p.pVertex)
		{
			return 0;
		}
		const Float2 centerTex{ ((uv.left + uv.right) * 0.5f), ((uv.top + uv.bottom) * 0.5f) };
		const Float2 texScale{ ((uv.right - uv.left) * 0.5f), ((uv.bottom - uv.top) * 0.5f) };
		p.pVertex[0] = { center, centerTex, color };
		for (uint32 j = 0; j < n; ++j)
		{
			const Float2 d = detail::CircleDirection(j, n);
			p.pVertex[j + 1] = { { (center.x + r * d.x), (center.y + r * d.y) },
				{ (centerTex.x + d.x * texScale.x), (centerTex.y + d.y * texScale.y) }, color };
		}
		IndexType* pIndex = p.pIndex;
		for (uint32 j = 0; (j + 1) < n; ++j)
		{
			WriteTriangle(pIndex, p.indexOffset, (j + 1), 0, (j + 2));
		}
		WriteTriangle(pIndex, p.indexOffset, n, 0, 1);
		return static_cast<IndexType>(3 * n);
	}

	// A nine-slice over a 4 x 4 grid of vertices: the corners sample the texture's corners and the edges its sides,
	// so one texture serves every size and blur. An unfilled shadow keeps the index count of a filled one and
	// collapses its centre cell to a single vertex, so that both forms make the same request.
	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildRectShadow(
		const FloatRect& rect, const float blur, const Float4& color, const bool fill) const
	{
		if (not(detail::IsFinite(rect) && detail::AllFinite(blur)))
		{
			return 0;
		}
		const auto p = request(16, 54);
		if (not p.pVertex)
		{
			return 0;
		}
		const float h = (blur * 0.5f);
		const float xs[4] = { (rect.left - h), (rect.left + h), (rect.right - h), (rect.right + h) };
		const float ys[4] = { (rect.top - h), (rect.top + h), (rect.bottom - h), (rect.bottom + h) };
		constexpr float ts[4] = { 0.0f, 0.5f, 0.5f, 1.0f };
		for (uint32 r = 0; r < 4; ++r)
		{
			for (uint32 c = 0; c < 4; ++c)
			{
				p.pVertex[4 * r + c] = { { xs[c], ys[r] }, { ts[c], ts[r] }, color };
			}
		}
		IndexType* pIndex = p.pIndex;
		for (uint32 r = 0; r < 3; ++r)
		{
			for (uint32 c = 0; c < 3; ++c)
			{
				const uint32 v = (4 * r + c);
				if ((not fill) && (r == 1) && (c == 1))
				{
					// The centre cell collapses to one index: the inside stays empty.
					for (uint32 i = 0; i < 6; ++i)
					{
						*pIndex++ = static_cast<IndexType>(p.indexOffset + v);
					}
					continue;
				}
				WriteTriangle(pIndex, p.indexOffset, v, (v + 1), (v + 4));
				WriteTriangle(pIndex, p.indexOffset, (v + 4), (v + 1), (v + 5));
			}
		}
		return 54;
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildCircleShadow(
		const Circle& circle, const float blur, const Float4& color, const float scale) const
	{
		const Float2 center{ static_cast<float>(circle.x), static_cast<float>(circle.y) };
		const float r = std::fabs(static_cast<float>(circle.r));
		if (not detail::AllFinite(center.x, center.y, r, blur, scale))
		{
			return 0;
		}
		const float h = (blur * 0.5f);
		const float Ro = (r + h);
		const float Ri = (r - h);
		const uint32 n = detail::FilledCircleSegmentCount(Ro * scale);
		const auto p = request(2 * n + 1, 9 * n);
		if (not p.pVertex)
		{
			return 0;
		}
		for (uint32 j = 0; j < n; ++j)
		{
			const Float2 d = detail::CircleDirection(j, n);
			p.pVertex[j] = { { (center.x + Ro * d.x), (center.y + Ro * d.y) }, { 0.0f, 0.5f }, color };
			p.pVertex[n + j] = { { (center.x + Ri * d.x), (center.y + Ri * d.y) }, { 0.5f, 0.5f }, color };
		}
		p.pVertex[2 * n] = { center, { 0.5f, 0.5f }, color };
		IndexType* pIndex = p.pIndex;
		for (uint32 j = 0; j < n; ++j)
		{
			const uint32 j1 = ((j + 1) % n);
			WriteTriangle(pIndex, p.indexOffset, j, j1, (n + j));
			WriteTriangle(pIndex, p.indexOffset, (n + j), j1, (n + j1));
			WriteTriangle(pIndex, p.indexOffset, (n + j), (n + j1), (2 * n));
		}
		return static_cast<IndexType>(9 * n);
	}

	// Each corner is an arc at the blur's outer edge, an arc at its inner edge and the corner's centre: a band between
	// the arcs and a fan from the inner arc to the centre. Straight pieces bridge the band and the fan to the next
	// corner's, and the four centres close the middle with two triangles when the shadow is filled; unfilled, those
	// six indices collapse onto one vertex, as in the rectangle's shadow.
	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildRoundRectShadow(
		const RoundRect& rect, const float blur, const Float4& color, const float scale, const bool fill) const
	{
		const float x = static_cast<float>(rect.x), y = static_cast<float>(rect.y), w = static_cast<float>(rect.w),
					h = static_cast<float>(rect.h), r = static_cast<float>(rect.r);
		if (not detail::AllFinite(x, y, w, h, r, blur, scale))
		{
			return 0;
		}
		const float k = (blur * 0.5f);
		const float Ro = (r + k);
		const float Ri = std::fmax(0.0f, (r - k));
		const uint32 n = detail::CornerPointCount(static_cast<double>(Ro * scale));
		const auto p = request(8 * n + 4, 36 * n + 18);
		if (not p.pVertex)
		{
			return 0;
		}

		const Float2 centers[4] = { { (x + r), (y + r) }, { (x + w - r), (y + r) }, { (x + w - r), (y + h - r) },
			{ (x + r), (y + h - r) } };
		const float starts[4] = { -detail::Pi, (-detail::Pi * 0.5f), 0.0f, (detail::Pi * 0.5f) };
		const float step = ((detail::Pi * 0.5f) / static_cast<float>(n - 1));
		const uint32 G = (2 * n + 1);
		for (uint32 corner = 0; corner < 4; ++corner)
		{
			Vertex2D* v = (p.pVertex + corner * G);
			const Float2 c = centers[corner];
			for (uint32 j = 0; j < n; ++j)
			{
				const auto [s, co] = detail::FastSinCos(starts[corner] + static_cast<float>(j) * step);
				v[j] = { { (c.x + Ro * co), (c.y + Ro * s) }, { 0.0f, 0.5f }, color };
				v[n + j] = { { (c.x + Ri * co), (c.y + Ri * s) }, { 0.5f, 0.5f }, color };
			}
			v[2 * n] = { c, { 0.5f, 0.5f }, color };
		}

		IndexType* pIndex = p.pIndex;
		const auto outer = [&](const uint32 corner, const uint32 j) { return (corner * G + j); };
		const auto inner = [&](const uint32 corner, const uint32 j) { return (corner * G + n + j); };
		const auto centre = [&](const uint32 corner) { return (corner * G + 2 * n); };
		for (uint32 corner = 0; corner < 4; ++corner)
		{
			for (uint32 j = 0; (j + 1) < n; ++j)
			{
				WriteTriangle(pIndex, p.indexOffset, outer(corner, j), outer(corner, j + 1), inner(corner, j));
				WriteTriangle(pIndex, p.indexOffset, inner(corner, j), outer(corner, j + 1), inner(corner, j + 1));
				WriteTriangle(pIndex, p.indexOffset, inner(corner, j), inner(corner, j + 1), centre(corner));
			}
			const uint32 next = ((corner + 1) % 4);
			WriteTriangle(pIndex, p.indexOffset, outer(corner, n - 1), outer(next, 0), inner(corner, n - 1));
			WriteTriangle(pIndex, p.indexOffset, inner(corner, n - 1), outer(next, 0), inner(next, 0));
			WriteTriangle(pIndex, p.indexOffset, inner(corner, n - 1), inner(next, 0), centre(corner));
			WriteTriangle(pIndex, p.indexOffset, centre(corner), inner(next, 0), centre(next));
		}
		if (fill)
		{
			WriteTriangle(pIndex, p.indexOffset, centre(0), centre(1), centre(3));
			WriteTriangle(pIndex, p.indexOffset, centre(3), centre(1), centre(2));
		}
		else
		{
			for (uint32 i = 0; i < 6; ++i)
			{
				*pIndex++ = static_cast<IndexType>(p.indexOffset + centre(0));
			}
		}
		return static_cast<IndexType>(36 * n + 18);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildTexturedParticles(const Array<Particle2D>& particles,
		const ParticleSizeFunction& sizeFunc, const ParticleColorFunction& colorFunc) const
	{
		const size_t m = particles.size();
		if ((m == 0) || ((6 * m) > MaxRequestCount) || (not sizeFunc) || (not colorFunc))
		{
			return 0;
		}
		const auto p = request(static_cast<uint32>(4 * m), static_cast<uint32>(6 * m));
		if (not p.pVertex)
		{
			return 0;
		}
		for (size_t i = 0; i < m; ++i)
		{
			const Particle2D& particle = particles[i];
			const float s = (sizeFunc(particle.startSize, particle.param0, particle.param1) * 0.5f);
			const Float4 color = colorFunc(particle.startColor, particle.param0, particle.param1);
			const auto [sn, cs] = detail::FastSinCos(particle.rotation);
			const float a = (sn * s);
			const float b = (cs * s);
			Vertex2D* v = (p.pVertex + 4 * i);
			const Float2 c = particle.pos;
			if (detail::AllFinite(c.x, c.y, a, b))
			{
				v[0] = { { (c.x + a - b), (c.y - a - b) }, { 0.0f, 0.0f }, color };
				v[1] = { { (c.x + a + b), (c.y + a - b) }, { 1.0f, 0.0f }, color };
				v[2] = { { (c.x - a - b), (c.y + b - a) }, { 0.0f, 1.0f }, color };
				v[3] = { { (c.x + b - a), (c.y + a + b) }, { 1.0f, 1.0f }, color };
			}
			else
			{
				// The room is already requested: a particle with non-finite geometry becomes an empty quad.
				for (uint32 k = 0; k < 4; ++k)
				{
					v[k] = { { 0.0f, 0.0f }, { 0.0f, 0.0f }, color };
				}
			}
			detail::WriteQuadIndices((p.pIndex + 6 * i), p.indexOffset, static_cast<uint32>(4 * i));
		}
		return static_cast<IndexType>(6 * m);
	}
}
