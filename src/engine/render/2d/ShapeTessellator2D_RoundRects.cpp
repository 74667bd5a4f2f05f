// The tessellator's rounded rectangles (filled, with a vertical gradient, textured, and framed) and the shapes whose
// triangles the caller gives: polygons and raw vertices. Those are checked whole before the request (every point
// finite, every index below the vertex count), since an index past the shape's own vertices would draw another
// shape's or stale ones.
#include <algorithm>
#include <cmath>
#include <utility>
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/SegmentCount.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/render/2d/ShapeTessellator2D.hpp"
#include "engine/render/2d/ShapeTessellator2DCommon.hpp"

namespace vlk
{
	namespace
	{
		using IndexType = Vertex2D::IndexType;

		/// n points of a quarter circle of radius e, from (0, -e) to (e, 0).
		void FillQuarterCircle(Array<Float2>& buffer, const float e, const uint32 n)
		{
			buffer.resize(n);
			const Float2* sc = detail::CachedQuarterCircle(n);
			for (uint32 i = 0; i < n; ++i)
			{
				const auto [s, c] =
					(sc ? std::pair{ sc[i].x, sc[i].y }
						: detail::FastSinCos((detail::Pi * 0.5f) * static_cast<float>(i) / static_cast<float>(n - 1)));
				buffer[i] = { (e * s), (-e * c) };
			}
		}

		/// Colour by height between the top and the bottom colour; a zero height takes the top colour.
		Float4 ByHeight(
			const Float4& top, const Float4& bottom, const float y, const float y0, const float height) noexcept
		{
			// One colour needs no blend (and the common solid fill skips it).
			return (((height == 0.0f) || (top == bottom)) ? top : detail::Lerp(top, bottom, ((y - y0) / height)));
		}

		/// Writes the four corner arcs clockwise from the top end of the top-right corner.
		template <class Emit>
		void EmitCorners(const Array<Float2>& q, const uint32 n, const float left, const float top, const float right,
			const float bottom, const float e, const uint32 dropV, const uint32 dropH, Emit&& emit)
		{
			for (uint32 i = 0; i < (n - dropV); ++i)
			{
				emit(Float2{ (right - e) + q[i].x, (top + e) + q[i].y });
			}
			for (uint32 j = 0; j < (n - dropH); ++j)
			{
				const Float2 v = q[n - 1 - j];
				emit(Float2{ (right - e) + v.x, (bottom - e) - v.y });
			}
			for (uint32 k = 0; k < (n - dropV); ++k)
			{
				emit(Float2{ (left + e) - q[k].x, (bottom - e) - q[k].y });
			}
			for (uint32 l = 0; l < (n - dropH); ++l)
			{
				const Float2 v = q[n - 1 - l];
				emit(Float2{ (left + e) - v.x, (top + e) + v.y });
			}
		}
	}

	// A rounded rectangle is convex, so its outline is drawn as one fan from its first point: one quarter circle,
	// computed once, is mirrored into the four corners. The radius is clamped to half the shorter side; where it
	// reaches half a side, two corner arcs meet and their shared end would repeat, so one of each meeting pair is left
	// out (a repeated point makes a triangle of no area). Colours and texture coordinates follow the position.
	ShapeTessellator2D::IndexType ShapeTessellator2D::buildRoundRectCore(Array<Float2>& buffer, const FloatRect& rect,
		const float w, const float h, const float r, const Float4& top, const Float4& bottom, const FloatRect* uv,
		const float scale) const
	{
		if (not(detail::IsFinite(rect) && detail::AllFinite(w, h, r, scale)))
		{
			return 0;
		}
		const float e = std::fmin(std::fmin((w * 0.5f), (h * 0.5f)), std::fmax(r, 0.0f));
		const uint32 n = detail::CornerPointCount(static_cast<double>(e * scale));
		FillQuarterCircle(buffer, e, n);
		const uint32 dropV = ((e == (h * 0.5f)) ? 1 : 0);
		const uint32 dropH = ((e == (w * 0.5f)) ? 1 : 0);
		const uint32 N = (4 * n - 2 * dropV - 2 * dropH);
		const auto p = request(N, 3 * N - 6);
		if (not p.pVertex)
		{
			return 0;
		}

		Vertex2D* v = p.pVertex;
		EmitCorners(buffer, n, rect.left, rect.top, rect.right, rect.bottom, e, dropV, dropH, [&](const Float2 pos) {
			v->pos = pos;
			v->color = ByHeight(top, bottom, pos.y, rect.top, h);
			if (uv)
			{
				v->tex = { ((w == 0.0f) ? uv->left : (uv->left + (pos.x - rect.left) * (uv->right - uv->left) / w)),
					((h == 0.0f) ? uv->top : (uv->top + (pos.y - rect.top) * (uv->bottom - uv->top) / h)) };
			}
			++v;
		});

		IndexType* pIndex = p.pIndex;
		for (uint32 m = 0; (m + 2) < N; ++m)
		{
			*pIndex++ = p.indexOffset;
			*pIndex++ = static_cast<IndexType>(p.indexOffset + m + 1);
			*pIndex++ = static_cast<IndexType>(p.indexOffset + m + 2);
		}
		return static_cast<IndexType>(3 * N - 6);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildRoundRect_VerticalGradient(Array<Float2>& buffer,
		const FloatRect& rect, const float w, const float h, const float r, const Float4& topColor,
		const Float4& bottomColor, const float scale) const
	{
		return buildRoundRectCore(buffer, rect, w, h, r, topColor, bottomColor, nullptr, scale);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildRoundRect(Array<Float2>& buffer, const FloatRect& rect,
		const float w, const float h, const float r, const Float4& color, const float scale) const
	{
		return buildRoundRectCore(buffer, rect, w, h, r, color, color, nullptr, scale);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildTexturedRoundRect(Array<Float2>& buffer,
		const FloatRect& rect, const float w, const float h, const float r, const FloatRect& uv, const Float4& color,
		const float scale) const
	{
		return buildRoundRectCore(buffer, rect, w, h, r, color, color, &uv, scale);
	}

	// A frame is two rings with the same number of points, the outer corners' and the inner ones' (the same quarter
	// circle scaled to the inner radius), joined point to point by a band of quads. The point count follows the
	// outer radius alone, so that the two rings pair up whatever the inner radius.
	ShapeTessellator2D::IndexType ShapeTessellator2D::buildRoundRectFrameCore(Array<Float2>& buffer,
		const RoundRect& outer, const RoundRect& inner, const Float4& top, const Float4& bottom,
		const float scale) const
	{
		const float ox = static_cast<float>(outer.x), oy = static_cast<float>(outer.y),
					ow = static_cast<float>(outer.w), oh = static_cast<float>(outer.h), R = static_cast<float>(outer.r);
		const float ix = static_cast<float>(inner.x), iy = static_cast<float>(inner.y),
					iw = static_cast<float>(inner.w), ih = static_cast<float>(inner.h),
					ri = static_cast<float>(inner.r);
		if (not detail::AllFinite(ox, oy, ow, oh, R, ix, iy, iw, ih, ri, scale))
		{
			return 0;
		}
		const uint32 n = detail::CornerPointCount(static_cast<double>(R * scale));
		const auto p = request(8 * n, 24 * n);
		if (not p.pVertex)
		{
			return 0;
		}

		FillQuarterCircle(buffer, R, n);
		Vertex2D* v = p.pVertex;
		const auto emit = [&](const Float2 pos) {
			v->pos = pos;
			v->color = ByHeight(top, bottom, pos.y, oy, oh);
			++v;
		};
		EmitCorners(buffer, n, ox, oy, (ox + ow), (oy + oh), R, 0, 0, emit);

		// The inner ring reuses the quarter circle scaled to its radius (an outer radius of 0 scales it by 0).
		const float k = ((R == 0.0f) ? 0.0f : (ri / R));
		for (auto& q : buffer)
		{
			q *= k;
		}
		EmitCorners(buffer, n, ix, iy, (ix + iw), (iy + ih), ri, 0, 0, emit);

		const uint32 ring = (4 * n);
		IndexType* pIndex = p.pIndex;
		for (uint32 q = 0; q < ring; ++q)
		{
			const uint32 q1 = ((q + 1) % ring);
			const IndexType idx[6] = { IndexType(q), IndexType(q1), IndexType(ring + q), IndexType(ring + q),
				IndexType(q1), IndexType(ring + q1) };
			for (const IndexType i : idx)
			{
				*pIndex++ = static_cast<IndexType>(p.indexOffset + i);
			}
		}
		return static_cast<IndexType>(24 * n);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildRoundRectFrame_VerticalGradient(Array<Float2>& buffer,
		const RoundRect& outer, const RoundRect& inner, const Float4& topColor, const Float4& bottomColor,
		const float scale) const
	{
		return buildRoundRectFrameCore(buffer, outer, inner, topColor, bottomColor, scale);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildRoundRectFrame(Array<Float2>& buffer, const RoundRect& outer,
		const RoundRect& inner, const Float4& color, const float scale) const
	{
		return buildRoundRectFrameCore(buffer, outer, inner, color, color, scale);
	}

	namespace
	{
		/// Every index below the vertex count: an index past it would read another shape's or stale vertices.
		bool IndicesInRange(const TriangleIndex* triangles, const size_t count, const size_t vertexCount) noexcept
		{
			for (size_t i = 0; i < count; ++i)
			{
				const TriangleIndex& t = triangles[i];
				if ((vertexCount <= t.i0) || (vertexCount <= t.i1) || (vertexCount <= t.i2))
				{
					return false;
				}
			}
			return true;
		}

		bool PointsFinite(const Float2* points, const size_t count) noexcept
		{
			float sum = 0.0f;
			for (size_t i = 0; i < count; ++i)
			{
				sum += ((points[i].x - points[i].x) + (points[i].y - points[i].y));
			}
			return (sum == 0.0f);
		}

		void WriteTriangleIndices(
			IndexType* p, const IndexType base, const TriangleIndex* triangles, const size_t count) noexcept
		{
			for (size_t i = 0; i < count; ++i)
			{
				*p++ = static_cast<IndexType>(base + triangles[i].i0);
				*p++ = static_cast<IndexType>(base + triangles[i].i1);
				*p++ = static_cast<IndexType>(base + triangles[i].i2);
			}
		}

		bool PolygonAccepted(const Float2* vertices, const size_t vertexCount, const TriangleIndex* triangles,
			const size_t triangleCount) noexcept
		{
			return (vertexCount && triangleCount && (vertexCount <= ShapeTessellator2D::MaxRequestCount) &&
				((3 * triangleCount) <= ShapeTessellator2D::MaxRequestCount) && PointsFinite(vertices, vertexCount) &&
				IndicesInRange(triangles, triangleCount, vertexCount));
		}
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildVertices(const Vertex2D* vertices, const size_t vertexCount,
		const TriangleIndex* triangles, const size_t triangleCount) const
	{
		if ((not vertices) || (not triangles) || (vertexCount == 0) || (triangleCount == 0) ||
			(ShapeTessellator2D::MaxRequestCount < vertexCount) ||
			(ShapeTessellator2D::MaxRequestCount < (3 * triangleCount)) ||
			(not IndicesInRange(triangles, triangleCount, vertexCount)))
		{
			return 0;
		}
		float sum = 0.0f;
		for (size_t i = 0; i < vertexCount; ++i)
		{
			sum += ((vertices[i].pos.x - vertices[i].pos.x) + (vertices[i].pos.y - vertices[i].pos.y));
		}
		if (sum != 0.0f)
		{
			return 0;
		}
		const auto p = request(static_cast<uint32>(vertexCount), static_cast<uint32>(3 * triangleCount));
		if (not p.pVertex)
		{
			return 0;
		}
		std::copy_n(vertices, vertexCount, p.pVertex);
		WriteTriangleIndices(p.pIndex, p.indexOffset, triangles, triangleCount);
		return static_cast<IndexType>(3 * triangleCount);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildPolygon(const Array<Float2>& vertices,
		const Array<TriangleIndex>& triangles, const Optional<Float2>& offset, const Float4& color) const
	{
		if ((not PolygonAccepted(vertices.data(), vertices.size(), triangles.data(), triangles.size())) ||
			(offset && (not detail::IsFinite(*offset))))
		{
			return 0;
		}
		const auto p = request(static_cast<uint32>(vertices.size()), static_cast<uint32>(3 * triangles.size()));
		if (not p.pVertex)
		{
			return 0;
		}
		const Float2 shift = (offset ? *offset : Float2{ 0.0f, 0.0f });
		for (size_t i = 0; i < vertices.size(); ++i)
		{
			p.pVertex[i].pos = (vertices[i] + shift);
			p.pVertex[i].color = color;
		}
		WriteTriangleIndices(p.pIndex, p.indexOffset, triangles.data(), triangles.size());
		return static_cast<IndexType>(3 * triangles.size());
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildPolygonTransformed(const Array<Float2>& vertices,
		const Array<TriangleIndex>& triangles, const float s, const float c, const Float2& offset,
		const Float4& color) const
	{
		if ((not PolygonAccepted(vertices.data(), vertices.size(), triangles.data(), triangles.size())) ||
			(not detail::AllFinite(s, c, offset.x, offset.y)))
		{
			return 0;
		}
		const auto p = request(static_cast<uint32>(vertices.size()), static_cast<uint32>(3 * triangles.size()));
		if (not p.pVertex)
		{
			return 0;
		}
		for (size_t i = 0; i < vertices.size(); ++i)
		{
			const Float2 v = vertices[i];
			p.pVertex[i].pos = { (v.x * c - v.y * s + offset.x), (v.x * s + v.y * c + offset.y) };
			p.pVertex[i].color = color;
		}
		WriteTriangleIndices(p.pIndex, p.indexOffset, triangles.data(), triangles.size());
		return static_cast<IndexType>(3 * triangles.size());
	}
}
