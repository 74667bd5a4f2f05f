// The tessellator's lines: a single line with its caps and dot patterns, and the line strings and polygon frames,
// which share one core. The dotted styles are drawn by their own pixel shaders from the texture coordinates written
// here; the scratch arrays are the renderer's (or this file's own, per thread), so a string allocates nothing once
// they have grown.
#include <cmath>
#include "engine/core/Error.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/SegmentCount.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/2d/ShapeTessellator2D.hpp"
#include "engine/render/2d/ShapeTessellator2DCommon.hpp"

namespace vlk
{
	namespace
	{
		using IndexType = Vertex2D::IndexType;

		Float2 Normalized(Float2 v) noexcept
		{
			return v.normalize();
		}

		Float2 Perpendicular(const Float2 v) noexcept
		{
			return { -v.y, v.x };
		}

		float Frac(const float x) noexcept
		{
			return (x - std::floor(x));
		}

		Float2 ToFloat2(const Vec2& v) noexcept
		{
			return Float2{ v };
		}

		Float2 ToFloat2(const Float2& v) noexcept
		{
			return v;
		}

		float DistanceSq(const Float2 a, const Float2 b) noexcept
		{
			return (a - b).lengthSq();
		}

		/// Unit direction from a to b, remembering the last segment: walking a string, each point's incoming
		/// segment is the previous point's outgoing one, so every segment is normalized once.
		class SegmentDirection
		{
		public:
			[[nodiscard]] Float2 operator()(const Float2 a, const Float2 b) noexcept
			{
				if (not(m_valid && (a == m_a) && (b == m_b)))
				{
					m_a = a;
					m_b = b;
					m_d = Normalized(b - a);
					m_valid = true;
				}
				return m_d;
			}

		private:
			Float2 m_a{ 0.0f, 0.0f };
			Float2 m_b{ 0.0f, 0.0f };
			Float2 m_d{ 0.0f, 0.0f };
			bool m_valid = false;
		};

		/// The side vector v of the mitred pair (c + v, c - v) at a point between p and q, from the unit directions
		/// of the incoming and outgoing segments.
		Float2 MitreVector(const Float2 p, const Float2 q, const Float2 dIn, const Float2 dOut, const float h) noexcept
		{
			const Float2 sum = (dIn + dOut);
			const Float2 m = ((sum.lengthSq() > 0.001f) ? Normalized(sum) : Normalized(q - p));
			if (m.isZero())
			{
				return (Perpendicular(dIn) * h);
			}
			// Through the chord fallback m can be nearly perpendicular to dIn: keep the mitre bounded.
			const float r = (h / m.dot(dIn));
			const float s = ((r < (-4.0f * h)) ? (-4.0f * h) : ((r > (4.0f * h)) ? (4.0f * h) : r));
			return (Perpendicular(m) * s);
		}

		/// The extra point that splits a sharp corner at c, or none. `after` is false for the first point of a ring,
		/// whose extra point precedes it in ring order.
		bool SharpCornerPoint(const Float2 c, const Float2 dIn, const Float2 dOut, const float tol, const bool after,
			Float2& extra) noexcept
		{
			const Float2 d1 = -dIn;
			const Float2 d2 = dOut;
			if (not(d1.dot(d2) > 0.55f))
			{
				return false;
			}
			const Float2 P = Normalized(dIn + d2);
			if (P.isZero())
			{
				// A full turn back has no bisector: step aside instead.
				extra = (c + Normalized(Perpendicular(dIn)) * 0.001f);
				return true;
			}
			const float s = ((d2.dot(P) >= d2.dot(-P)) ? 1.0f : -1.0f);
			extra = (after ? (c + P * (s * tol)) : (c - P * (s * tol)));
			return true;
		}
	}

	// A line is one quad, lengthened by half the thickness at each end for a square cap and for the dotted styles
	// with a cap. For the dotted styles the texture coordinates carry the pattern: u runs along the line in
	// thicknesses, starting where the dot offset puts it (square dots repeat every 3, round dots every 2), and v is
	// the square dots' edge softness (one pixel as a fraction of the thickness) or the side across a round dot.
	// Aligned round dots stretch u so that the run ends on a whole dot. Round caps are two half discs added as pies.
	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildLine(const LineStyle& style, const Float2& begin,
		const Float2& end, const float thickness, const Float4 (&colors)[2], const float scale) const
	{
		if ((not(thickness > 0.0f)) || (not detail::AllFinite(begin.x, begin.y, end.x, end.y, thickness, scale)))
		{
			return 0;
		}
		if ((not style.hasCap) && (style.isRound || style.isDotted))
		{
			return 0;
		}

		const float h = (thickness * 0.5f);
		const Float2 delta = (end - begin);
		const float length = delta.length();
		const Float2 u = ((length == 0.0f) ? Float2{ 0.0f, 0.0f } : (delta / length));
		const Float2 n = (Perpendicular(u) * h);
		const bool extended = (style.hasCap && (style.isDotted || (not style.isRound)));
		const Float2 f = (extended ? (u * h) : Float2{ 0.0f, 0.0f });
		const bool roundCaps = style.hasRoundCap();

		uint32 capN = 0;
		if (roundCaps)
		{
			capN = detail::CircleArcSegmentCount((h * scale), detail::Pi);
			if ((6 + 2 * (3 * capN - 3)) > MaxRequestCount)
			{
				return 0;
			}
		}

		uint32 total = 0;
		if (const auto p = request(4, 6); p.pVertex)
		{
			const Float2 b = (begin - f);
			const Float2 e = (end + f);
			p.pVertex[0].pos = (b + n);
			p.pVertex[1].pos = (b - n);
			p.pVertex[2].pos = (e + n);
			p.pVertex[3].pos = (e - n);
			p.pVertex[0].color = p.pVertex[1].color = colors[0];
			p.pVertex[2].color = p.pVertex[3].color = colors[1];

			if (style.hasSquareDot())
			{
				const float u0 = (3.0f * (1.0f - Frac(static_cast<float>(style.dotOffset) / (3.0f * thickness))));
				const float w = std::fmin(1.0f, (1.0f / (thickness * scale)));
				const float u1 = (u0 + length / thickness);
				p.pVertex[0].tex = p.pVertex[1].tex = { u0, w };
				p.pVertex[2].tex = p.pVertex[3].tex = { u1, w };
			}
			else if (style.hasRoundDot())
			{
				float u0, A;
				if (style.hasAlignedDot)
				{
					u0 = 0.5f;
					A = (length / thickness + 2.0f - std::fmod((length / thickness - 1.0f), 2.0f));
				}
				else
				{
					u0 = (2.0f * (1.0f - Frac(static_cast<float>(style.dotOffset) * 0.5f / thickness)));
					A = (length / thickness);
				}
				p.pVertex[0].tex = { u0, 1.0f };
				p.pVertex[1].tex = { u0, -1.0f };
				p.pVertex[2].tex = { (u0 + A), 1.0f };
				p.pVertex[3].tex = { (u0 + A), -1.0f };
			}

			detail::WriteQuadIndices(p.pIndex, p.indexOffset, 0);
			total += 6;
		}

		if (roundCaps)
		{
			// Half discs through the back of each end; a zero-length line becomes a full dot.
			const float a = std::atan2(n.x, -n.y);
			total += BuildCirclePie(begin, h, a, detail::Pi, colors[0], colors[0], scale);
			total += BuildCirclePie(end, h, (a + detail::Pi), detail::Pi, colors[1], colors[1], scale);
		}

		return static_cast<IndexType>(total);
	}

	// A line string is one strip of quads, a pair of vertices (c + v, c - v) at every point, rather than one quad per
	// segment: the segments then meet without gaps and without overlaps, which a translucent colour would show as
	// darker joins. Three passes over one scratch array. Cleaning drops each point that nearly repeats the last kept
	// one (a repeated point has no direction). Joins: a corner whose arms meet at less than about 57 degrees gets an
	// extra point a tiny step away, which splits its turn between two joins, so that neither mitre becomes a long
	// spike. Vertices: each join's pair lies along the bisector of its two segments, its length kept within four
	// half-thicknesses; an open string's ends are square to their segment, pushed out by half the thickness for a
	// square cap, and round caps are pies. The counts, caps included, are checked before the strip's request, so a
	// string too long for one 16-bit draw is refused whole.
	template <class Point>
	ShapeTessellator2D::IndexType ShapeTessellator2D::buildLineStringCore(Array<Float2>& buffer,
		Array<Float4>* colorBuffer, const Point* points, const ColorF* colors, const size_t size, const Float4& color,
		const LineStringParams& params) const
	{
		const Optional<Float2>& offset = *params.offset;
		const float h = (params.thickness * 0.5f);
		const float tol = (0.01f / params.scale);
		if (offset && (not detail::IsFinite(*offset)))
		{
			return 0;
		}

		// The cleaned points, then the join list, in one array sized for the most there can be (every point kept,
		// each with an extra corner point); it is cut to what was written on the way out.
		buffer.resize(3 * size);
		Float2* const points2 = buffer.data();
		Float4* const colors4 = (colorBuffer ? (colorBuffer->resize(3 * size), colorBuffer->data()) : nullptr);
		size_t used = 0;
		struct Trim
		{
			Array<Float2>& buffer;
			Array<Float4>* colorBuffer;
			const size_t& used;

			~Trim()
			{
				buffer.resize(used);
				if (colorBuffer)
				{
					colorBuffer->resize(used);
				}
			}
		} trim{ buffer, colorBuffer, used };

		// Cleaning: points closer than the tolerance to the last kept point are dropped.
		const auto keep = [&](const size_t i, const Float2 pos) {
			points2[used] = pos;
			if (colors4)
			{
				colors4[used] = colors[i].toFloat4();
			}
			++used;
		};
		for (size_t i = 0; i < size; ++i)
		{
			const Float2 pos = ToFloat2(points[i]);
			if (not detail::IsFinite(pos))
			{
				return 0;
			}
			if (i == 0)
			{
				keep(i, pos);
			}
			else if ((i + 1) < size)
			{
				if (not(DistanceSq(pos, points2[used - 1]) < tol))
				{
					keep(i, pos);
				}
			}
			else if (params.closed || params.toleranceForLast)
			{
				if (DistanceSq(pos, points2[used - 1]) >= tol)
				{
					keep(i, pos);
				}
			}
			else if (not(pos == points2[used - 1]))
			{
				keep(i, pos);
			}
		}
		if (params.closed && (DistanceSq(points2[used - 1], points2[0]) <= tol))
		{
			--used;
		}
		const size_t m = used;
		if (m < 2)
		{
			return 0;
		}

		// The join list follows the cleaned points.
		const auto pushJoin = [&](const Float2 pos, const size_t cleanedIndex) {
			points2[used] = pos;
			if (colors4)
			{
				colors4[used] = colors4[cleanedIndex];
			}
			++used;
		};
		Float2 firstExtra;
		bool hasFirstExtra = false;
		SegmentDirection direction;
		for (size_t i = 0; i < m; ++i)
		{
			const Float2 c = points2[i];
			const bool interior = (params.closed || ((0 < i) && ((i + 1) < m)));
			pushJoin(c, i);
			if ((not interior) || params.keepSharpCorners)
			{
				continue;
			}
			const Float2 p = points2[(i == 0) ? (m - 1) : (i - 1)];
			const Float2 q = points2[((i + 1) == m) ? 0 : (i + 1)];
			Float2 extra;
			const Float2 dIn = direction(p, c);
			if (SharpCornerPoint(c, dIn, direction(c, q), tol, (i != 0), extra))
			{
				if (i == 0)
				{
					firstExtra = extra;
					hasFirstExtra = true;
				}
				else
				{
					pushJoin(extra, i);
				}
			}
		}
		if (hasFirstExtra)
		{
			pushJoin(firstExtra, 0);
		}

		const Float2* joins = (points2 + m);
		const Float4* joinColors = (colors4 ? (colors4 + m) : nullptr);
		const uint32 k = static_cast<uint32>(used - m);
		const uint32 vertexCount = (2 * k);
		const uint32 indexCount = (params.closed ? (6 * k) : (6 * (k - 1)));
		const uint32 capN = (params.roundCap ? detail::CircleArcSegmentCount((h * params.scale), detail::Pi) : 0);
		const uint32 capIndices = (params.roundCap ? (2 * (3 * capN - 3)) : 0);
		if ((vertexCount > MaxRequestCount) || ((indexCount + capIndices) > MaxRequestCount))
		{
			return 0;
		}

		uint32 total = 0;
		Float2 firstN{ 0.0f, 0.0f };
		Float2 lastN{ 0.0f, 0.0f };
		if (const auto p = request(vertexCount, indexCount); p.pVertex)
		{
			const Float2 shift = (offset ? *offset : Float2{ 0.0f, 0.0f });
			const auto writePair = [&](const uint32 j, const Float2 c, const Float2 v) {
				p.pVertex[2 * j].pos = (c + v + shift);
				p.pVertex[2 * j + 1].pos = (c - v + shift);
				p.pVertex[2 * j].color = p.pVertex[2 * j + 1].color = (joinColors ? joinColors[j] : color);
			};

			SegmentDirection joinDirection;
			for (uint32 j = 0; j < k; ++j)
			{
				const Float2 c = joins[j];
				if ((not params.closed) && ((j == 0) || ((j + 1) == k)))
				{
					const Float2 d =
						((j == 0) ? joinDirection(joins[0], joins[1]) : joinDirection(joins[k - 2], joins[k - 1]));
					const Float2 n = (Perpendicular(d) * h);
					const Float2 cap = (params.squareCap ? (d * ((j == 0) ? -h : h)) : Float2{ 0.0f, 0.0f });
					writePair(j, (c + cap), n);
					((j == 0) ? firstN : lastN) = n;
				}
				else
				{
					const Float2 prev = joins[(j == 0) ? (k - 1) : (j - 1)];
					const Float2 next = joins[((j + 1) == k) ? 0 : (j + 1)];
					const Float2 dIn = joinDirection(prev, c);
					writePair(j, c, MitreVector(prev, next, dIn, joinDirection(c, next), h));
				}
			}

			// Quad j joins pairs j and j + 1; only a ring's last quad wraps to the first pair.
			IndexType* pIndex = p.pIndex;
			const uint32 straight = (k - 1);
			for (uint32 j = 0; j < straight; ++j)
			{
				pIndex = detail::WriteQuadIndices(pIndex, p.indexOffset, (2 * j));
			}
			if (params.closed)
			{
				for (const auto i : detail::QuadIndices)
				{
					const uint32 v = (2 * straight + i);
					*pIndex++ = static_cast<IndexType>(p.indexOffset + ((v < vertexCount) ? v : (v - vertexCount)));
				}
			}
			total += indexCount;
		}
		else if (params.roundCap)
		{
			// The caps still face the end segments.
			firstN = (Perpendicular(Normalized(joins[1] - joins[0])) * h);
			lastN = (Perpendicular(Normalized(joins[k - 1] - joins[k - 2])) * h);
		}

		if (params.roundCap)
		{
			const Float2 shift = (offset ? *offset : Float2{ 0.0f, 0.0f });
			const float a0 = std::atan2(firstN.x, -firstN.y);
			const float a1 = (std::atan2(lastN.x, -lastN.y) + detail::Pi);
			total += BuildCirclePie((ToFloat2(points[0]) + shift), h, a0, detail::Pi, color, color, params.scale);
			total +=
				BuildCirclePie((ToFloat2(points[size - 1]) + shift), h, a1, detail::Pi, color, color, params.scale);
		}

		return static_cast<IndexType>(total);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildLineString(Array<Float2>& buffer, const LineStyle& style,
		const Vec2* points, const size_t size, const Optional<Float2>& offset, const float thickness,
		const bool keepSharpCorners, const Float4& color, const bool closed, const float scale) const
	{
		if ((size < 2) || (MaxLineStringPoints < size) || (not(thickness > 0.0f)) || (not points))
		{
			return 0;
		}

		LineStringParams params;
		params.offset = &offset;
		params.thickness = thickness;
		params.keepSharpCorners = keepSharpCorners;
		params.closed = closed;
		params.scale = scale;

		if (not closed)
		{
			if (style.hasSquareCap())
			{
				params.squareCap = true;
			}
			else if (style.hasRoundCap())
			{
				params.roundCap = true;
			}
			else if (not style.hasNoCap())
			{
				throw NotImplementedError{ U"LineString does not support dotted line style yet" };
			}
		}

		if (not detail::AllFinite(thickness, scale))
		{
			return 0;
		}
		return buildLineStringCore(buffer, nullptr, points, static_cast<const ColorF*>(nullptr), size, color, params);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildLineStringFromPoints(const Vec2* points,
		const ColorF* colors, const size_t size, const Optional<Float2>& offset, const float thickness,
		const bool keepSharpCorners, const bool closed, const float scale) const
	{
		if ((size < 2) || (MaxLineStringPoints < size) || (not(thickness > 0.0f)) || (not points) || (not colors) ||
			(not detail::AllFinite(thickness, scale)))
		{
			return 0;
		}

		LineStringParams params;
		params.offset = &offset;
		params.thickness = thickness;
		params.keepSharpCorners = keepSharpCorners;
		params.closed = closed;
		params.squareCap = (not closed);
		params.toleranceForLast = true;
		params.scale = scale;

		// This form keeps a colour per point, beside the points; the renderer gives it no scratch, so it keeps its
		// own per thread (a builder never calls another line string builder).
		thread_local Array<Float2> buffer;
		thread_local Array<Float4> colorBuffer;
		return buildLineStringCore(buffer, &colorBuffer, points, colors, size, Float4{}, params);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildPolygonFrame(Array<Float2>& buffer, const Float2* points,
		const size_t size, const float thickness, const Float4& color, const float scale) const
	{
		if ((size < 3) || (MaxLineStringPoints < size) || (not(thickness > 0.0f)) || (not points) ||
			(not detail::AllFinite(thickness, scale)))
		{
			return 0;
		}

		const Optional<Float2> noOffset;
		LineStringParams params;
		params.offset = &noOffset;
		params.thickness = thickness;
		params.closed = true;
		params.scale = scale;
		return buildLineStringCore(buffer, nullptr, points, static_cast<const ColorF*>(nullptr), size, color, params);
	}
}
