// Glyph outlines as rings of points, behind the fonts' outline and polygon queries: FreeType's outline is walked,
// each conic and cubic flattened by AGG's adaptive subdivision at a one-pixel scale, the repeats dropped, and the
// rings moved into the ink box with y down (PostScript outlines reversed to run as TrueType's do). The polygons are
// those rings through the engine's ring repair. The glyph must already be loaded in the face's slot.
#include "engine/font/detail/GlyphOutline.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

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
		/// The walk's points, every ring after the other, and where each ring starts. Kept per thread, so that the
		/// walk allocates only the rings it hands out.
		struct RingWalk
		{
			std::vector<Vec2> points;

			std::vector<std::size_t> starts;

			agg::curve3_div conic;

			agg::curve4_div cubic;

			/// The box of the points kept.
			OutlineBox ink = OutlineBox::Empty();

			RingWalk()
			{
				conic.approximation_scale(1.0);
				cubic.approximation_scale(1.0);
			}

			/// Ready for the next glyph; storage beyond what common glyphs need goes back.
			void reset()
			{
				constexpr std::size_t kept = 1 << 14;
				if (points.capacity() > kept)
				{
					std::vector<Vec2>{}.swap(points);
				}
				if (starts.capacity() > kept)
				{
					std::vector<std::size_t>{}.swap(starts);
				}
				points.clear();
				starts.clear();
				ink = OutlineBox::Empty();
			}

			[[nodiscard]] bool ringHasPoints() const noexcept
			{
				return !starts.empty() && (points.size() > starts.back());
			}

			void append(const Vec2 p)
			{
				if (starts.empty())
				{
					starts.push_back(0);
				}
				points.push_back(p);
			}

			void extend(const Vec2 p) noexcept
			{
				ink.minX = std::min(ink.minX, p.x);
				ink.minY = std::min(ink.minY, p.y);
				ink.maxX = std::max(ink.maxX, p.x);
				ink.maxY = std::max(ink.maxY, p.y);
			}

			/// Ends the ring under construction with its first point, unless it ends there already.
			void closeRing()
			{
				if (ringHasPoints() && (points.back() != points[starts.back()]))
				{
					points.push_back(points[starts.back()]);
				}
			}

			/// Replaces the ring's last point by the whole flattening, which starts with that point.
			template <class Curve>
			void appendCurve(Curve& curve)
			{
				points.pop_back();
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
			if (walk.ringHasPoints())
			{
				walk.starts.push_back(walk.points.size());
			}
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
			if (!walk.ringHasPoints())
			{
				return 0;
			}
			const Vec2 from = walk.points.back(), c = Pixels(control), end = Pixels(to);
			walk.conic.init(from.x, from.y, c.x, c.y, end.x, end.y);
			walk.appendCurve(walk.conic);
			return 0;
		}

		int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
		{
			RingWalk& walk = Walk(user);
			if (!walk.ringHasPoints())
			{
				return 0;
			}
			const Vec2 from = walk.points.back(), c1 = Pixels(control1), c2 = Pixels(control2), end = Pixels(to);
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
		thread_local RingWalk walk;
		walk.reset();
		if (FT_Outline_Decompose(&outline, &funcs, &walk) != 0)
		{
			return {};
		}
		walk.closeRing();
		if (walk.starts.empty())
		{
			return {};
		}
		walk.starts.push_back(walk.points.size());

		// Each ring without consecutive repeats and, when open, without its repeated first point, moved down
		// over the points already dropped; starts[k] becomes where ring k now begins, ends[k] where it ends.
		std::vector<Vec2>& points = walk.points;
		std::size_t written = 0;
		// The box before the ring in hand, to forget a ring that is dropped.
		OutlineBox anchorless = walk.ink;
		Array<std::pair<std::size_t, std::size_t>> kept;
		kept.reserve(walk.starts.size() - 1);
		for (std::size_t k = 0; k + 1 < walk.starts.size(); ++k)
		{
			const std::size_t begin = written;
			for (std::size_t i = walk.starts[k]; i < walk.starts[k + 1]; ++i)
			{
				if ((written == begin) || (points[i] != points[written - 1]))
				{
					points[written++] = points[i];
					// A repeated first point that is dropped below lies in the box already.
					walk.extend(points[i]);
				}
			}
			if (!closeRing && (written > begin) && (points[written - 1] == points[begin]))
			{
				--written;
			}
			// A one-point contour (an anchor) is left without points when open; no caller wants a ring without
			// a first point.
			if (written == begin)
			{
				// Its one point stays out of the box.
				walk.ink = anchorless;
				continue;
			}
			anchorless = walk.ink;
			kept.push_back({ begin, written });
		}
		if (kept.empty())
		{
			return {};
		}

		// Every ring flipped into the ink box and, for PostScript outlines, reversed to run as TrueType outlines
		// do. An open ring has lost its repeated first point already: reversing the closed ring and then dropping
		// its last point keeps the first point first and reverses the rest.
		const bool reversed = (FT_Outline_Get_Orientation(&outline) == FT_ORIENTATION_POSTSCRIPT);
		const OutlineBox& ink = walk.ink;
		const auto flip = [&ink](const Vec2& p) { return Vec2{ p.x - ink.minX, ink.maxY - p.y }; };
		Array<LineString> rings;
		rings.reserve(kept.size());
		for (const auto& [begin, end] : kept)
		{
			LineString& ring = rings.emplace_back();
			ring.reserve(end - begin);
			if (!reversed)
			{
				for (std::size_t i = begin; i < end; ++i)
				{
					ring.push_back(flip(points[i]));
				}
				continue;
			}
			std::size_t last = end;
			if (!closeRing)
			{
				ring.push_back(flip(points[begin]));
			}
			else
			{
				++last;
			}
			for (std::size_t i = last - 1; i > begin; --i)
			{
				ring.push_back(flip(points[i - (closeRing ? 1 : 0)]));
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
