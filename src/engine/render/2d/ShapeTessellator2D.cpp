// The tessellator's straight-edged shapes (triangles, rectangles, rectangle frames, quads and their textured forms),
// with what the curved builders in the other ShapeTessellator2D_*.cpp files share: the segment-count rules and the
// tables of circle directions. The builders check their geometry and counts before they ask the batch for room, so a
// refused shape leaves the batch as it was; only the particles, whose room is asked for first, write a particle of
// non-finite geometry as an empty quad.
#include "engine/render/2d/ShapeTessellator2D.hpp"
#include <cmath>
#include <vector>
#include "engine/render/2d/ShapeTessellator2DCommon.hpp"

namespace vlk
{
	namespace detail
	{
		namespace
		{
			std::array<Float2, UnitCircleTableSize> MakeUnitCircleTable() noexcept
			{
				std::array<Float2, UnitCircleTableSize> table{};
				size_t k = 0;
				for (uint32 n = 6; n <= 40; ++n)
				{
					for (uint32 j = 0; j < n; ++j)
					{
						const float theta = static_cast<float>(j) * (TwoPi / static_cast<float>(n));
						table[k++] = Float2{ std::cos(theta), -std::sin(theta) };
					}
				}
				return table;
			}

			// Filled during static initialisation, before any renderer exists.
			const std::array<Float2, UnitCircleTableSize> g_unitCircleTable = MakeUnitCircleTable();

			uint32 Trunc(const float x) noexcept
			{
				return static_cast<uint32>(x);
			}
		}

		const std::array<Float2, UnitCircleTableSize>& UnitCircleTable() noexcept
		{
			return g_unitCircleTable;
		}

		namespace
		{
			struct CachedDirections
			{
				uint32 n = 0;
				std::vector<Float2> directions;
			};

			/// The entry for n, filled with direction(j) for j < n on a miss; the oldest entry makes room.
			template <class Direction>
			const Float2* Lookup(
				std::array<CachedDirections, 4>& cache, size_t& next, const uint32 n, Direction&& direction)
			{
				if (MaxCachedCircleCount < n)
				{
					return nullptr;
				}
				for (const CachedDirections& entry : cache)
				{
					if (entry.n == n)
					{
						return entry.directions.data();
					}
				}
				CachedDirections& entry = cache[next];
				next = ((next + 1) % cache.size());
				entry.directions.resize(n);
				for (uint32 j = 0; j < n; ++j)
				{
					entry.directions[j] = direction(j);
				}
				entry.n = n;
				return entry.directions.data();
			}
		}

		// Counts above 40 are too many to tabulate at start-up but repeat from frame to frame (the same circles at
		// the same zoom): each thread keeps the last four counts it asked for, replaced oldest first, so a frame of a
		// few sizes computes its sines once and a thread never locks or waits for another.
		const Float2* CachedCircleDirections(const uint32 n)
		{
			thread_local std::array<CachedDirections, 4> cache;
			thread_local size_t next = 0;
			return Lookup(cache, next, n, [n](const uint32 j) { return CircleDirection(j, n); });
		}

		const Float2* CachedQuarterCircle(const uint32 n)
		{
			thread_local std::array<CachedDirections, 4> cache;
			thread_local size_t next = 0;
			return Lookup(cache, next, n, [n](const uint32 j) {
				const auto [s, c] = FastSinCos((Pi * 0.5f) * static_cast<float>(j) / static_cast<float>(n - 1));
				return Float2{ s, c };
			});
		}

		// The segment counts follow the shape's size on screen (its size in world units times the transform's
		// scale), so a curve's chords stay close to its arc at any zoom while a small one is not cut finer than its
		// pixels: a floor for the smallest shapes, then linear in the size, capped at 255 segments. A NaN size takes
		// the floor (the comparisons are written so that it fails them).
		uint32 FilledCircleSegmentCount(const float s) noexcept
		{
			if (not(s > 5.0f))
			{
				return (2 * Trunc(std::fmax(s, 0.0f) + 3.0f));
			}
			return Trunc(std::fmin(255.0f, ((s - 5.0f) / 2.2f + 18.0f)));
		}

		uint32 CircleFrameSegmentCount(const float s) noexcept
		{
			if (not(s > 1.0f))
			{
				return 6;
			}
			if (s <= 8.0f)
			{
				return std::max(8u, Trunc(2.0f * s));
			}
			return Trunc(std::fmin(255.0f, ((s - 8.0f) / 2.2f + 16.0f)));
		}

		uint32 FilledEllipseSegmentCount(const float s) noexcept
		{
			return Trunc(std::fmin(255.0f, std::fmax(6.0f, (0.225f * s + 18.0f))));
		}
	}

	namespace
	{
		using IndexType = Vertex2D::IndexType;

		IndexType WriteTriangle(
			const Vertex2DBufferPointer& p, const Float2 (&points)[3], const Float4* colors, const bool perVertex)
		{
			for (uint32 i = 0; i < 3; ++i)
			{
				p.pVertex[i].pos = points[i];
				p.pVertex[i].color = colors[perVertex ? i : 0];
				p.pIndex[i] = static_cast<IndexType>(p.indexOffset + i);
			}
			return 3;
		}

		// Vertex order of a rectangle or quad: top-left, top-right, bottom-left, bottom-right.
		IndexType WriteQuad(
			const Vertex2DBufferPointer& p, const Float2 (&pos)[4], const Float4 (&colors)[4], const FloatRect* uv)
		{
			for (uint32 i = 0; i < 4; ++i)
			{
				p.pVertex[i].pos = pos[i];
				p.pVertex[i].color = colors[i];
			}
			if (uv)
			{
				p.pVertex[0].tex = { uv->left, uv->top };
				p.pVertex[1].tex = { uv->right, uv->top };
				p.pVertex[2].tex = { uv->left, uv->bottom };
				p.pVertex[3].tex = { uv->right, uv->bottom };
			}
			detail::WriteQuadIndices(p.pIndex, p.indexOffset, 0);
			return 6;
		}

		IndexType WriteRect(
			const Vertex2DBufferPointer& p, const FloatRect& rect, const Float4 (&colors)[4], const FloatRect* uv)
		{
			const Float2 pos[4] = { { rect.left, rect.top }, { rect.right, rect.top }, { rect.left, rect.bottom },
				{ rect.right, rect.bottom } };
			// Colours arrive clockwise from the top-left; vertices 2 and 3 are bottom-left and bottom-right.
			return WriteQuad(p, pos, { colors[0], colors[1], colors[3], colors[2] }, uv);
		}

		IndexType WriteRectFrame(
			const Vertex2DBufferPointer& p, const FloatRect& r, const float t, const Float4 (&colors)[8])
		{
			const Float2 pos[8] = { { r.left - t, r.top - t }, { r.left, r.top }, { r.left - t, r.bottom + t },
				{ r.left, r.bottom }, { r.right + t, r.top - t }, { r.right, r.top }, { r.right + t, r.bottom + t },
				{ r.right, r.bottom } };
			for (uint32 i = 0; i < 8; ++i)
			{
				p.pVertex[i].pos = pos[i];
				p.pVertex[i].color = colors[i];
			}
			for (uint32 i = 0; i < 24; ++i)
			{
				p.pIndex[i] = static_cast<IndexType>(p.indexOffset + detail::RectFrameIndices[i]);
			}
			return 24;
		}
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildTriangle_Colors3(
		const Float2 (&points)[3], const Float4 (&colors)[3]) const
	{
		if (not(detail::IsFinite(points[0]) && detail::IsFinite(points[1]) && detail::IsFinite(points[2])))
		{
			return 0;
		}
		const auto p = request(3, 3);
		return (p.pVertex ? WriteTriangle(p, points, colors, true) : 0);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildTriangle(
		const Float2 (&points)[3], const Float4& color) const
	{
		if (not(detail::IsFinite(points[0]) && detail::IsFinite(points[1]) && detail::IsFinite(points[2])))
		{
			return 0;
		}
		const auto p = request(3, 3);
		return (p.pVertex ? WriteTriangle(p, points, &color, false) : 0);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildRect_Colors4(
		const FloatRect& rect, const Float4 (&colors)[4]) const
	{
		if (not detail::IsFinite(rect))
		{
			return 0;
		}
		const auto p = request(4, 6);
		return (p.pVertex ? WriteRect(p, rect, colors, nullptr) : 0);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildRect(const FloatRect& rect, const Float4& color) const
	{
		// The most frequent shape: written directly, without the four-colour copies.
		if (not detail::IsFinite(rect))
		{
			return 0;
		}
		const auto p = request(4, 6);
		if (not p.pVertex)
		{
			return 0;
		}
		Vertex2D* v = p.pVertex;
		v[0].pos = { rect.left, rect.top };
		v[1].pos = { rect.right, rect.top };
		v[2].pos = { rect.left, rect.bottom };
		v[3].pos = { rect.right, rect.bottom };
		v[0].color = v[1].color = v[2].color = v[3].color = color;
		detail::WriteQuadIndices(p.pIndex, p.indexOffset, 0);
		return 6;
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildRectFrame(
		const FloatRect& rect, const float t, const Float4& innerColor, const Float4& outerColor) const
	{
		if (not(detail::IsFinite(rect) && detail::AllFinite(t)))
		{
			return 0;
		}
		const auto p = request(8, 24);
		if (not p.pVertex)
		{
			return 0;
		}
		const Float4 colors[8] = { outerColor, innerColor, outerColor, innerColor, outerColor, innerColor, outerColor,
			innerColor };
		return WriteRectFrame(p, rect, t, colors);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildRectFrame_VerticalGradient(
		const FloatRect& rect, const float t, const Float4& topColor, const Float4& bottomColor) const
	{
		if (not(detail::IsFinite(rect) && detail::AllFinite(t)))
		{
			return 0;
		}
		const auto p = request(8, 24);
		if (not p.pVertex)
		{
			return 0;
		}
		// k is not clamped: the outer corners carry colours beyond the two given ones.
		const float height = (rect.bottom - rect.top);
		const auto at = [&](const float y) {
			return ((height == 0.0f) ? topColor : detail::Lerp(topColor, bottomColor, ((y - rect.top) / height)));
		};
		const Float4 outerTop = at(rect.top - t);
		const Float4 innerTop = at(rect.top);
		const Float4 outerBottom = at(rect.bottom + t);
		const Float4 innerBottom = at(rect.bottom);
		const Float4 colors[8] = { outerTop, innerTop, outerBottom, innerBottom, outerTop, innerTop, outerBottom,
			innerBottom };
		return WriteRectFrame(p, rect, t, colors);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildQuad_Colors4(
		const FloatQuad& quad, const Float4 (&colors)[4]) const
	{
		if (not detail::IsFinite(quad))
		{
			return 0;
		}
		const auto p = request(4, 6);
		if (not p.pVertex)
		{
			return 0;
		}
		const Float2 pos[4] = { quad.p0, quad.p1, quad.p3, quad.p2 };
		return WriteQuad(p, pos, { colors[0], colors[1], colors[3], colors[2] }, nullptr);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildQuad(const FloatQuad& quad, const Float4& color) const
	{
		return BuildQuad_Colors4(quad, { color, color, color, color });
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildTexturedRect_Colors4(
		const FloatRect& rect, const FloatRect& uv, const Float4 (&colors)[4]) const
	{
		if (not detail::IsFinite(rect))
		{
			return 0;
		}
		const auto p = request(4, 6);
		return (p.pVertex ? WriteRect(p, rect, colors, &uv) : 0);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildTexturedRect(
		const FloatRect& rect, const FloatRect& uv, const Float4& color) const
	{
		return BuildTexturedRect_Colors4(rect, uv, { color, color, color, color });
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildTexturedQuad(
		const FloatQuad& quad, const FloatRect& uv, const Float4& color) const
	{
		if (not detail::IsFinite(quad))
		{
			return 0;
		}
		const auto p = request(4, 6);
		if (not p.pVertex)
		{
			return 0;
		}
		const Float2 pos[4] = { quad.p0, quad.p1, quad.p3, quad.p2 };
		return WriteQuad(p, pos, { color, color, color, color }, &uv);
	}
}
