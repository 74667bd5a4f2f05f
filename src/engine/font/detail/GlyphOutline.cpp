#include "engine/font/detail/GlyphOutline.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

// AGG's path flags mix two enumerations, which C++20 deprecates.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-enum-enum-conversion"
#include <agg_curves.h>
#pragma GCC diagnostic pop
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/font/FontFaceInfo.hpp"
#include "engine/font/detail/GlyphLoad.hpp"
#include "engine/geometry2d/PolygonRepair.hpp"

namespace vlk::detail
{
	namespace
	{
		/// The walk's state: the finished rings and the one under construction.
		struct RingWalk
		{
			Array<LineString> rings;

			LineString ring;

			agg::curve3_div conic;

			agg::curve4_div cubic;

			/// The box of every point met: later steps drop only points that repeat kept ones, so it stays the rings' box
			/// until a ring is removed.
			OutlineBox ink = OutlineBox::Empty();

			void append(const Vec2 p)
			{
				ring.push_back(p);
				extend(p);
			}

			void extend(const Vec2 p) noexcept
			{
				ink.minX = std::min(ink.minX, p.x);
				ink.minY = std::min(ink.minY, p.y);
				ink.maxX = std::max(ink.maxX, p.x);
				ink.maxY = std::max(ink.maxY, p.y);
			}

			RingWalk()
			{
				conic.approximation_scale(1.0);
				cubic.approximation_scale(1.0);
			}

			void closeRing()
			{
				if (ring.empty())
				{
					return;
				}
				if (ring.back() != ring.front())
				{
					ring.push_back(ring.front());
				}
				rings.push_back(std::move(ring));
				ring = LineString{};
			}

			/// Replaces the ring's last point by the whole flattening, which starts with that point.
			template <class Curve>
			void appendCurve(Curve& curve)
			{
				ring.pop_back();
				curve.rewind(0);
				double x = 0.0, y = 0.0;
				while (!agg::is_stop(curve.vertex(&x, &y)))
				{
					append(Vec2{ x, y });
				}
			}
		};

		[[nodiscard]] Vec2 Pixels(const FT_Vector* v) noexcept
		{
			return Vec2{ v->x / 64.0, v->y / 64.0 };
		}

		[[nodiscard]] RingWalk& Walk(void* user) noexcept
		{
			return *static_cast<RingWalk*>(user);
		}

		int MoveTo(const FT_Vector* to, void* user)
		{
			RingWalk& walk = Walk(user);
			walk.closeRing();
			walk.append(Pixels(to));
			return 0;
		}

		int LineTo(const FT_Vector* to, void* user)
		{
			Walk(user).append(Pixels(to));
			return 0;
		}

		int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
		{
			RingWalk& walk = Walk(user);
			if (walk.ring.empty())
			{
				return 0;
			}
			const Vec2 from = walk.ring.back(), c = Pixels(control), end = Pixels(to);
			walk.conic.init(from.x, from.y, c.x, c.y, end.x, end.y);
			walk.appendCurve(walk.conic);
			return 0;
		}

		int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
		{
			RingWalk& walk = Walk(user);
			if (walk.ring.empty())
			{
				return 0;
			}
			const Vec2 from = walk.ring.back(), c1 = Pixels(control1), c2 = Pixels(control2), end = Pixels(to);
			walk.cubic.init(from.x, from.y, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
			walk.appendCurve(walk.cubic);
			return 0;
		}

		/// A metric in 16 bits; wider values saturate instead of wrapping into a negative box.
		[[nodiscard]] int16 Saturated(const double value) noexcept
		{
			constexpr double low = std::numeric_limits<int16>::min(), high = std::numeric_limits<int16>::max();
			return static_cast<int16>(std::clamp(value, low, high));
		}
	}

	OutlineBox OutlineBox::Empty() noexcept
	{
		constexpr double inf = std::numeric_limits<double>::infinity();
		return OutlineBox{ inf, inf, -inf, -inf };
	}

	Array<LineString> GetOutlines(FT_FaceRec_* face, OutlineBox& box, const bool closeRing)
	{
		if (!face || !face->glyph || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
		{
			return {};
		}
		FT_Outline& outline = face->glyph->outline;
		static constexpr FT_Outline_Funcs funcs{ &MoveTo, &LineTo, &ConicTo, &CubicTo, 0, 0 };
		RingWalk walk;
		walk.rings.reserve(std::size_t(std::max<int>(outline.n_contours, 0)));
		if (FT_Outline_Decompose(&outline, &funcs, &walk) != 0)
		{
			return {};
		}
		walk.closeRing();
		Array<LineString> rings = std::move(walk.rings);
		if (rings.empty())
		{
			return {};
		}

		for (LineString& ring : rings)
		{
			ring.erase(std::unique(ring.begin(), ring.end()), ring.end());
		}
		const bool reversed = (FT_Outline_Get_Orientation(&outline) == FT_ORIENTATION_POSTSCRIPT);
		if (!closeRing)
		{
			for (LineString& ring : rings)
			{
				if (!ring.empty() && ring.back() == ring.front())
				{
					ring.pop_back();
				}
			}
			// A one-point contour (an anchor) is left without points; no caller wants a ring without a first point.
			const auto kept =
				std::remove_if(rings.begin(), rings.end(), [](const LineString& ring) { return ring.empty(); });
			if (kept != rings.end())
			{
				rings.erase(kept, rings.end());
				if (rings.empty())
				{
					return {};
				}
				// The box is of the points kept.
				walk.ink = OutlineBox::Empty();
				for (const LineString& ring : rings)
				{
					for (const Vec2& p : ring)
					{
						walk.extend(p);
					}
				}
			}
		}

		// One pass flips every ring into the ink box and, for PostScript outlines, reverses it to run as TrueType
		// outlines do. An open ring has lost the repeated first point already: reversing the closed ring and then
		// dropping its last point keeps the first point first and reverses the rest.
		const OutlineBox& ink = walk.ink;
		const auto flip = [&ink](Vec2& p) { p = Vec2{ p.x - ink.minX, ink.maxY - p.y }; };
		for (LineString& ring : rings)
		{
			std::size_t i = 0, j = ring.size();
			if (reversed && !closeRing)
			{
				flip(ring[i++]);
			}
			if (reversed)
			{
				for (; i + 1 < j; ++i, --j)
				{
					flip(ring[i]);
					flip(ring[j - 1]);
					std::swap(ring[i], ring[j - 1]);
				}
			}
			for (; i < j; ++i)
			{
				flip(ring[i]);
			}
		}
		// std::round takes halves away from zero.
		box = OutlineBox{ std::round(ink.minX), std::round(ink.minY), std::round(ink.maxX), std::round(ink.maxY) };
		return rings;
	}

	GlyphOutline RenderOutlineGlyph(
		FT_FaceRec_* face, const GlyphIndex glyphIndex, const bool closeRing, const FontFaceInfo& info)
	{
		if (!face || !LoadOutlineGlyph(face, glyphIndex, info.style) || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
		{
			return {};
		}
		GlyphOutline result;
		OutlineBox box = OutlineBox::Empty();
		result.rings = GetOutlines(face, box, closeRing);
		result.glyphIndex = glyphIndex;
		result.buffer = 0;
		if (!result.rings.empty())
		{
			result.left = Saturated(box.minX);
			result.top = Saturated(box.maxY);
			result.width = Saturated(box.maxX - box.minX);
			result.height = Saturated(box.maxY - box.minY);
		}
		result.ascender = info.ascender;
		result.descender = info.descender;
		result.xAdvance = face->glyph->metrics.horiAdvance / 64.0;
		result.yAdvance = face->glyph->metrics.vertAdvance / 64.0;
		return result;
	}

	GlyphPolygons OutlineToPolygons(GlyphOutline&& outline)
	{
		GlyphPolygons result;
		static_cast<GlyphMetrics&>(result) = static_cast<const GlyphMetrics&>(outline);
		Array<Array<Vec2>> rings;
		rings.reserve(outline.rings.size());
		for (LineString& ring : outline.rings)
		{
			rings.push_back(std::move(static_cast<Array<Vec2>&>(ring)));
		}
		result.polygons = ShapeMath::RingsToPolygons(rings);
		return result;
	}
}
