// The tessellator's round shapes: circles, ellipses and their frames, pies, circle segments and arcs with round caps.
// A filled shape is a fan around one centre vertex, so its colour runs from the centre to the rim; a frame or an
// arc is a band of quads between two radii. Sweeps are clockwise from 12 o'clock, as the drawing calls take them,
// and are clamped to one turn.
#include <algorithm>
#include <cmath>
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/SegmentCount.hpp"
#include "engine/render/2d/ShapeTessellator2D.hpp"
#include "engine/render/2d/ShapeTessellator2DCommon.hpp"

namespace vlk
{
	namespace
	{
		using IndexType = Vertex2D::IndexType;

		float ClampSweep(const float angle) noexcept
		{
			return std::clamp(angle, -detail::TwoPi, detail::TwoPi);
		}

		// Fan around vertex 0 closing back to vertex 1: (j + 1, 0, j + 2) ..., (n, 0, 1).
		void WriteClosedFan(IndexType* p, const IndexType base, const uint32 n) noexcept
		{
			for (uint32 j = 0; j + 1 < n; ++j)
			{
				*p++ = static_cast<IndexType>(base + j + 1);
				*p++ = base;
				*p++ = static_cast<IndexType>(base + j + 2);
			}
			*p++ = static_cast<IndexType>(base + n);
			*p++ = base;
			*p++ = static_cast<IndexType>(base + 1);
		}

		// Open fan from vertex 0: (0, i + 1, i + 2) for i = 0 .. count - 1.
		void WriteOpenFan(IndexType* p, const IndexType base, const uint32 count) noexcept
		{
			for (uint32 i = 0; i < count; ++i)
			{
				*p++ = base;
				*p++ = static_cast<IndexType>(base + i + 1);
				*p++ = static_cast<IndexType>(base + i + 2);
			}
		}

		// Closed band of n quads over 2n vertices (outer, inner alternating).
		void WriteClosedBand(IndexType* p, const IndexType base, const uint32 n) noexcept
		{
			const uint32 count = (2 * n);
			for (uint32 j = 0; j < n; ++j)
			{
				for (const auto i : detail::QuadIndices)
				{
					*p++ = static_cast<IndexType>(base + ((2 * j + i) % count));
				}
			}
		}

		IndexType WriteEllipse(const Vertex2DBufferPointer& p, const Float2& c, const float a, const float b,
			const Float4& innerColor, const Float4& outerColor, const uint32 n)
		{
			p.pVertex[0].pos = c;
			p.pVertex[0].color = innerColor;
			const detail::CircleDirections dir{ n };
			for (uint32 j = 0; j < n; ++j)
			{
				const Float2 d = dir[j];
				p.pVertex[j + 1].pos = { (c.x + a * d.x), (c.y + b * d.y) };
				p.pVertex[j + 1].color = outerColor;
			}
			WriteClosedFan(p.pIndex, p.indexOffset, n);
			return static_cast<IndexType>(3 * n);
		}

		IndexType WriteEllipseFrame(const Vertex2DBufferPointer& p, const Float2& c, const float a, const float b,
			const float t, const Float4& innerColor, const Float4& outerColor, const uint32 n)
		{
			const float A = (a + t);
			const float B = (b + t);
			const detail::CircleDirections dir{ n };
			for (uint32 j = 0; j < n; ++j)
			{
				const Float2 d = dir[j];
				p.pVertex[2 * j].pos = { (c.x + A * d.x), (c.y + B * d.y) };
				p.pVertex[2 * j].color = outerColor;
				p.pVertex[2 * j + 1].pos = { (c.x + a * d.x), (c.y + b * d.y) };
				p.pVertex[2 * j + 1].color = innerColor;
			}
			WriteClosedBand(p.pIndex, p.indexOffset, n);
			return static_cast<IndexType>(6 * n);
		}
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildCircle(const Float2& center, const float r,
		const Float4& innerColor, const Float4& outerColor, const float scale) const
	{
		if (not detail::AllFinite(center.x, center.y, r, scale))
		{
			return 0;
		}
		const uint32 n = detail::FilledCircleSegmentCount(std::fabs(r) * scale);
		const auto p = request(n + 1, 3 * n);
		return (p.pVertex ? WriteEllipse(p, center, r, r, innerColor, outerColor, n) : 0);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildCircleFrame(const Float2& center, const float rInner,
		const float t, const Float4& innerColor, const Float4& outerColor, const float scale) const
	{
		if (not detail::AllFinite(center.x, center.y, rInner, t, scale))
		{
			return 0;
		}
		const uint32 n = detail::CircleFrameSegmentCount((rInner + t) * scale);
		const auto p = request(2 * n, 6 * n);
		return (p.pVertex ? WriteEllipseFrame(p, center, rInner, rInner, t, innerColor, outerColor, n) : 0);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildEllipse(const Float2& center, const float a, const float b,
		const Float4& innerColor, const Float4& outerColor, const float scale) const
	{
		if (not detail::AllFinite(center.x, center.y, a, b, scale))
		{
			return 0;
		}
		const uint32 n = detail::FilledEllipseSegmentCount(std::fmax(std::fabs(a), std::fabs(b)) * scale);
		const auto p = request(n + 1, 3 * n);
		return (p.pVertex ? WriteEllipse(p, center, a, b, innerColor, outerColor, n) : 0);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildEllipseFrame(const Float2& center, const float aInner,
		const float bInner, const float t, const Float4& innerColor, const Float4& outerColor, const float scale) const
	{
		if (not detail::AllFinite(center.x, center.y, aInner, bInner, t, scale))
		{
			return 0;
		}
		const uint32 n =
			detail::CircleFrameSegmentCount(std::fmax(std::fabs(aInner + t), std::fabs(bInner + t)) * scale);
		const auto p = request(2 * n, 6 * n);
		return (p.pVertex ? WriteEllipseFrame(p, center, aInner, bInner, t, innerColor, outerColor, n) : 0);
	}

	namespace
	{
		// The fan of a pie or circle segment: vertex 0 (centre or chord midpoint), then n rim points from a0'.
		IndexType WriteArcFan(const Vertex2DBufferPointer& p, const Float2& center, const float r,
			const float startAngle, const float w, const Float2& first, const Float4& firstColor,
			const Float4& rimColor, const uint32 n)
		{
			// A negative sweep is drawn as the positive sweep that ends at the start angle.
			const float a0 = (startAngle + std::fmin(w, 0.0f));
			const float step = (std::fabs(w) / static_cast<float>(n - 1));
			p.pVertex[0].pos = first;
			p.pVertex[0].color = firstColor;
			for (uint32 i = 0; i < n; ++i)
			{
				const Float2 d = detail::ClockDirection(a0 + static_cast<float>(i) * step);
				p.pVertex[i + 1].pos = { (center.x + r * d.x), (center.y + r * d.y) };
				p.pVertex[i + 1].color = rimColor;
			}
			WriteOpenFan(p.pIndex, p.indexOffset, n - 1);
			return static_cast<IndexType>(3 * n - 3);
		}
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildCirclePie(const Float2& center, const float r,
		const float startAngle, const float angle, const Float4& innerColor, const Float4& outerColor,
		const float scale) const
	{
		if ((angle == 0.0f) || (not detail::AllFinite(center.x, center.y, r, startAngle, angle, scale)))
		{
			return 0;
		}
		const float w = ClampSweep(angle);
		const uint32 n = detail::CircleArcSegmentCount((r * scale), w);
		const auto p = request(n + 1, 3 * n - 3);
		return (p.pVertex ? WriteArcFan(p, center, r, startAngle, w, center, innerColor, outerColor, n) : 0);
	}

	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildCircleSegment(const Float2& center, const float r,
		const float startAngle, const float angle, const Float4& color, const float scale) const
	{
		if ((angle == 0.0f) || (not detail::AllFinite(center.x, center.y, r, startAngle, angle, scale)))
		{
			return 0;
		}
		const float w = ClampSweep(angle);
		const uint32 n = detail::CircleArcSegmentCount((r * scale), w);
		const auto p = request(n + 1, 3 * n - 3);
		if (not p.pVertex)
		{
			return 0;
		}
		// Vertex 0 is the midpoint of the chord (unclamped start, clamped sweep).
		const Float2 d0 = detail::ClockDirection(startAngle);
		const Float2 d1 = detail::ClockDirection(startAngle + w);
		const Float2 mid{ (center.x + r * (d0.x + d1.x) * 0.5f), (center.y + r * (d0.y + d1.y) * 0.5f) };
		return WriteArcFan(p, center, r, startAngle, w, mid, color, color, n);
	}

	// A round cap is a half-circle fan on the arc's midline, from its inner edge over the end to its outer edge. Each
	// rim point takes the colour of where it lies across the thickness (half of one plus the cosine of its angle), so
	// the body's gradient from the inner to the outer colour runs on through the cap without a seam.
	ShapeTessellator2D::IndexType ShapeTessellator2D::buildArcRoundCap(const Float2& center, const float r,
		const float startAngle, const Float4& firstColor, const Float4& lastColor, const uint32 n) const
	{
		const auto p = request(n, 3 * n - 6);
		if (not p.pVertex)
		{
			return 0;
		}
		const double last = static_cast<double>(n - 1);
		for (uint32 i = 0; i < n; ++i)
		{
			const Float2 d =
				detail::ClockDirection(startAngle + static_cast<float>(i) * (detail::Pi / static_cast<float>(n - 1)));
			p.pVertex[i].pos = { (center.x + r * d.x), (center.y + r * d.y) };
			if (i == 0)
			{
				p.pVertex[i].color = firstColor;
			}
			else if (i == (n - 1))
			{
				p.pVertex[i].color = lastColor;
			}
			else if ((2 * i) == (n - 1))
			{
				p.pVertex[i].color = detail::Lerp(firstColor, lastColor, 0.5f);
			}
			else
			{
				// The colour runs across the thickness as on the arc body.
				const float c = static_cast<float>(0.5 + 0.5 * std::cos(i * 3.141592653589793 / last));
				p.pVertex[i].color = detail::Lerp(lastColor, firstColor, c);
			}
		}
		WriteOpenFan(p.pIndex, p.indexOffset, n - 2);
		return static_cast<IndexType>(3 * n - 6);
	}

	// An arc is up to three pieces: the body, a band of n quads between the inner and the outer radius, and a round
	// cap at each end. Their counts are checked together before any request, so that an arc whose caps would not fit
	// one 16-bit draw is refused whole rather than drawn without its ends; each piece then makes its own request, as
	// every builder does, and a piece the batch has no room for is left out.
	ShapeTessellator2D::IndexType ShapeTessellator2D::BuildCircleArc(const LineStyle& style, const Float2& center,
		const float rInner, const float startAngle, const float angle, const float t, const Float4& innerColor,
		const Float4& outerColor, const float scale) const
	{
		if (not detail::AllFinite(center.x, center.y, rInner, startAngle, angle, t, scale))
		{
			return 0;
		}
		const float w = ClampSweep(angle);
		const float R = (rInner + t);
		const bool hasBody = (angle != 0.0f);
		const bool hasCaps = style.hasRoundCap();
		const uint32 n = (hasBody ? detail::CircleArcSegmentCount((R * scale), w) : 0);
		const float h = (t * 0.5f);
		const uint32 capN = (hasCaps ? detail::CircleArcSegmentCount((h * scale), detail::Pi) : 0);

		// The pieces are refused together when their sum would not fit one 16-bit draw.
		const uint32 bodyIndices = (hasBody ? (6 * n - 6) : 0);
		const uint32 capIndices = (hasCaps ? (3 * capN - 6) : 0);
		if ((bodyIndices + 2 * capIndices) > MaxRequestCount)
		{
			return 0;
		}

		uint32 total = 0;
		if (hasBody)
		{
			if (const auto p = request(2 * n, bodyIndices); p.pVertex)
			{
				const float a0 = (startAngle + std::fmin(w, 0.0f));
				const float step = (std::fabs(w) / static_cast<float>(n - 1));
				for (uint32 i = 0; i < n; ++i)
				{
					const Float2 d = detail::ClockDirection(a0 + static_cast<float>(i) * step);
					p.pVertex[2 * i].pos = { (center.x + rInner * d.x), (center.y + rInner * d.y) };
					p.pVertex[2 * i].color = innerColor;
					p.pVertex[2 * i + 1].pos = { (center.x + R * d.x), (center.y + R * d.y) };
					p.pVertex[2 * i + 1].color = outerColor;
				}
				IndexType* pIndex = p.pIndex;
				for (uint32 i = 0; (i + 1) < n; ++i)
				{
					pIndex = detail::WriteQuadIndices(pIndex, p.indexOffset, 2 * i);
				}
				total += bodyIndices;
			}
		}

		if (hasCaps)
		{
			const float m = (rInner + h);
			const Float2 dA = detail::ClockDirection(startAngle);
			const Float2 dB = detail::ClockDirection(startAngle + w);
			total += buildArcRoundCap({ (center.x + m * dA.x), (center.y + m * dA.y) }, h, (startAngle + detail::Pi),
				innerColor, outerColor, capN);
			total += buildArcRoundCap(
				{ (center.x + m * dB.x), (center.y + m * dB.y) }, h, (startAngle + w), outerColor, innerColor, capN);
		}

		return static_cast<IndexType>(total);
	}
}
