// The distance fields of glyphs, for the SDF and MSDF glyph caches and the icon faces: the outline becomes a
// DistanceShape, every pixel centre gets its signed distance (SDF) or three channel distances whose median is it
// (MSDF), and the values become the image the font shaders sample. A field costs a distance per pixel and edge, so
// the sides are bounded before anything is allocated and edges are skipped by their control boxes.
#include "engine/font/detail/DistanceField.hpp"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/font/FontFaceInfo.hpp"
#include "engine/font/detail/DistanceShape.hpp"
#include "engine/font/detail/GlyphLoad.hpp"
#include "engine/font/detail/GlyphRender.hpp"

namespace vlk::detail
{
	namespace
	{
		/// The winding ray runs this far above the pixel centre, so that it never meets an outline point, which
		/// lie on the 1/64 grid.
		constexpr double RayOffset = 1.0 / 4099.0;

		[[nodiscard]] float Median(const float a, const float b, const float c) noexcept
		{
			return std::max(std::min(a, b), std::min(std::max(a, b), c));
		}

		/// Walks the pixel centres of a bitmap row by row, with the winding number at each. Inside is the non-zero
		/// rule along a horizontal ray: one sorted list of the row's edge crossings, consumed as x moves right,
		/// instead of a winding count of its own for every pixel.
		template <class PixelFunc>
		void ForEachPixel(const DistanceShape& shape, const int32 width, const int32 height, const double translateX,
			const double translateY, PixelFunc&& pixel)
		{
			std::vector<std::pair<double, int>> crossings;
			for (int32 y = 0; y < height; ++y)
			{
				const double py = y + 0.5 - translateY;
				shape.rowCrossings(py + RayOffset, crossings);
				int winding = 0;
				for (const auto& c : crossings)
				{
					winding += c.second;
				}
				std::size_t next = 0;
				for (int32 x = 0; x < width; ++x)
				{
					const double px = x + 0.5 - translateX;
					while (next < crossings.size() && crossings[next].first <= px)
					{
						winding -= crossings[next].second;
						++next;
					}
					pixel(std::size_t(y) * std::size_t(width) + std::size_t(x), ShapePoint{ px, py }, winding != 0);
				}
			}
		}

		/// An edge with the box of its control points, which holds the curve: the distance to the box bounds the
		/// distance to the edge from below, so most edges are passed over at a glance.
		struct BoxedEdge
		{
			const ShapeEdge* edge;
			double left, bottom, right, top;

			[[nodiscard]] double boxDistanceSquared(const ShapePoint p) const noexcept
			{
				const double dx = std::max({ left - p.x, 0.0, p.x - right });
				const double dy = std::max({ bottom - p.y, 0.0, p.y - top });
				return dx * dx + dy * dy;
			}
		};

		[[nodiscard]] BoxedEdge Boxed(const ShapeEdge& e) noexcept
		{
			BoxedEdge b{ &e, e.p[0].x, e.p[0].y, e.p[0].x, e.p[0].y };
			for (int i = 1; i <= e.degree; ++i)
			{
				b.left = std::min(b.left, e.p[i].x);
				b.bottom = std::min(b.bottom, e.p[i].y);
				b.right = std::max(b.right, e.p[i].x);
				b.top = std::max(b.top, e.p[i].y);
			}
			return b;
		}

		/// The edges distances are taken to: the trimmed outline when contours overlap, else every edge.
		[[nodiscard]] std::vector<BoxedEdge> BoxEdges(const DistanceShape& shape)
		{
			std::vector<BoxedEdge> edges;
			if (shape.trimmed)
			{
				for (const ShapeEdge& e : shape.outlineEdges)
				{
					edges.push_back(Boxed(e));
				}
				return edges;
			}
			for (const auto& contour : shape.contours)
			{
				for (const ShapeEdge& e : contour)
				{
					edges.push_back(Boxed(e));
				}
			}
			return edges;
		}

		[[nodiscard]] double Squared(const double v) noexcept
		{
			return v * v;
		}

		/// The unsigned distance to the nearest edge; `hint`, the edge to try first, becomes the nearest one.
		[[nodiscard]] double NearestDistance(const std::vector<BoxedEdge>& edges, const ShapePoint p, std::size_t& hint)
		{
			if (edges.empty())
			{
				return 1e300;
			}
			// The previous pixel's nearest edge first, so that the bound passes over most of the others.
			double nearest = std::abs(SignedEdgeDistance(*edges[hint].edge, p).distance);
			for (std::size_t i = 0; i < edges.size(); ++i)
			{
				if (i == hint || edges[i].boxDistanceSquared(p) > Squared(nearest))
				{
					continue;
				}
				const double d = std::abs(SignedEdgeDistance(*edges[i].edge, p).distance);
				if (d < nearest)
				{
					nearest = d;
					hint = i;
				}
			}
			return nearest;
		}

		[[nodiscard]] bool SameSide(const float a, const float b) noexcept
		{
			return (a > 0.0f) == (b > 0.0f);
		}

		/// Marks pixels whose channels would make false edges between them and a neighbour under bilinear
		/// filtering: a midpoint median on the wrong side where the true distance proves the side, or medians far
		/// apart where the true distances are close.
		template <class ExactFunc>
		void MarkClashes(const int32 width, const int32 height, const std::vector<float>& sdf,
			const std::vector<float>& channels, const double range, ExactFunc&& exactAt, std::vector<uint8>& marked)
		{
			const float half = float(range / 2.0);
			const auto clampRange = [half](const float v) { return std::clamp(v, -half, half); };
			const auto medianAt = [&](const std::size_t i) {
				return Median(channels[i * 3], channels[i * 3 + 1], channels[i * 3 + 2]);
			};
			constexpr int Neighbours[4][2] = { { 1, 0 }, { 0, 1 }, { 1, 1 }, { -1, 1 } };
			for (int32 y = 0; y < height; ++y)
			{
				for (int32 x = 0; x < width; ++x)
				{
					const std::size_t a = std::size_t(y) * width + x;
					for (const auto& n : Neighbours)
					{
						const int32 nx = x + n[0], ny = y + n[1];
						if (nx < 0 || nx >= width || ny >= height)
						{
							continue;
						}
						const std::size_t b = std::size_t(ny) * width + nx;
						bool clash = false;
						if (SameSide(sdf[a], sdf[b]))
						{
							const float halfStep = (n[0] != 0 && n[1] != 0) ? 0.7072f : 0.5f;
							const float bound = std::max(std::abs(sdf[a]), std::abs(sdf[b])) - halfStep;
							if (bound > 0.1f)
							{
								const float mid = Median((channels[a * 3] + channels[b * 3]) * 0.5f,
									(channels[a * 3 + 1] + channels[b * 3 + 1]) * 0.5f,
									(channels[a * 3 + 2] + channels[b * 3 + 2]) * 0.5f);
								clash = (mid != 0.0f) && !SameSide(mid, sdf[a]);
							}
						}
						if (!clash)
						{
							// Where the channels disagree, the median between two pixels is no blend of theirs;
							// the true distance at that point tells a sharp corner from a false edge.
							const float mid = Median((channels[a * 3] + channels[b * 3]) * 0.5f,
								(channels[a * 3 + 1] + channels[b * 3 + 1]) * 0.5f,
								(channels[a * 3 + 2] + channels[b * 3 + 2]) * 0.5f);
							const float blend = (medianAt(a) + medianAt(b)) * 0.5f;
							if (std::abs(mid - blend) > 0.05f && std::abs(mid) < half)
							{
								const float exact = exactAt(x + 0.5 + n[0] * 0.5, y + 0.5 + n[1] * 0.5);
								clash = !SameSide(mid, exact) && std::abs(exact) > 0.05f;
							}
						}
						if (!clash)
						{
							const float medianStep = std::abs(clampRange(medianAt(a)) - clampRange(medianAt(b)));
							const float trueStep = std::abs(clampRange(sdf[a]) - clampRange(sdf[b]));
							clash = medianStep > trueStep + 1.5f;
						}
						if (clash)
						{
							marked[a] = marked[b] = 1;
						}
					}
				}
			}
		}

		[[nodiscard]] bool FitsImage(const DistanceBitmap& bitmap, const int32 channels) noexcept
		{
			return bitmap.channels == channels && bitmap.width > 0 && bitmap.height > 0 &&
				bitmap.width <= MaxGlyphImageSide && bitmap.height <= MaxGlyphImageSide &&
				bitmap.values.size() == std::size_t(bitmap.width) * std::size_t(bitmap.height) * std::size_t(channels);
		}

		[[nodiscard]] uint8 ToByte(const float value) noexcept
		{
			const float scaled = value * 256.0f;
			if (!(scaled > 0.0f))
			{
				return 0;
			}
			return (scaled >= 255.0f) ? uint8(255) : uint8(scaled);
		}

		struct FieldSetup
		{
			GlyphMetrics metrics;

			DistanceShape shape;

			/// Zero when there is nothing to generate (no edges, or a side beyond the limit).
			int32 width = 0;

			int32 height = 0;

			double translateX = 0.0;

			double translateY = 0.0;
		};

		[[nodiscard]] bool PrepareField(FT_FaceRec_* face, const GlyphIndex glyphIndex, const int32 buffer,
			const FontFaceInfo& info, const bool colour, FieldSetup& setup)
		{
			if (!face || !LoadOutlineGlyph(face, glyphIndex, info.style))
			{
				return false;
			}
			const FT_GlyphSlot slot = face->glyph;
			if (slot->format != FT_GLYPH_FORMAT_OUTLINE || !ShapeFromOutline(slot->outline, setup.shape))
			{
				return false;
			}
			GlyphMetrics& m = setup.metrics;
			m.glyphIndex = glyphIndex;
			m.ascender = info.ascender;
			m.descender = info.descender;
			m.xAdvance = slot->metrics.horiAdvance / 64.0;
			m.yAdvance = slot->metrics.vertAdvance / 64.0;
			if (!setup.shape.hasEdges())
			{
				// Metrics alone; the index stays so that a cache keeps the advance of a space.
				return true;
			}
			const int32 padding = std::max(buffer, 0);
			m.buffer = padding;
			if (colour)
			{
				setup.shape.normalize();
				setup.shape.colorEdges(3.0);
				setup.shape.trimOverlaps();
			}
			const ShapeBound bound = setup.shape.bound();
			const int32 left = RoundGlyphEdge(bound.left), bottom = RoundGlyphEdge(bound.bottom);
			const int32 right = RoundGlyphEdge(bound.right), top = RoundGlyphEdge(bound.top);
			m.left = int16(left);
			m.top = int16(top);
			m.width = int16(right - left);
			m.height = int16(top - bottom);
			// Sides are checked before anything is allocated: a huge buffer gives metrics and no image, and so
			// does an ink box beyond what the size can need (the field costs per pixel and edge; renders say so,
			// measures stay silent).
			const int64 w = int64(right) - left + 2 * int64(padding);
			const int64 h = int64(top) - bottom + 2 * int64(padding);
			if (colour && !GlyphInkWithinBound(face, glyphIndex, info, int64(right) - left, int64(top) - bottom))
			{
				return true;
			}
			if (w > 0 && h > 0 && w <= MaxGlyphImageSide && h <= MaxGlyphImageSide)
			{
				setup.width = int32(w);
				setup.height = int32(h);
				setup.translateX = double(padding) - left;
				setup.translateY = double(padding) - bottom;
			}
			return true;
		}
	}

	namespace
	{
		using Generator = DistanceBitmap (*)(const DistanceShape&, int32, int32, double, double, double);

		template <class Result>
		[[nodiscard]] Result RenderField(FT_FaceRec_* face, const GlyphIndex glyphIndex, const int32 buffer,
			const FontFaceInfo& info, const Generator generate, const double range,
			Image (*convert)(const DistanceBitmap&))
		{
			FieldSetup setup;
			if (!PrepareField(face, glyphIndex, buffer, info, true, setup))
			{
				return {};
			}
			Result result;
			static_cast<GlyphMetrics&>(result) = setup.metrics;
			if (setup.width > 0)
			{
				result.image = convert(
					generate(setup.shape, setup.width, setup.height, setup.translateX, setup.translateY, range));
			}
			return result;
		}
	}

	// The exact field: the distance to the nearest edge, signed by the winding rule. The edges are searched whole
	// for every pixel, starting from the previous pixel's nearest, whose distance lets the control-box bound pass
	// over nearly every other edge.
	DistanceBitmap GenerateSDF(const DistanceShape& shape, const int32 width, const int32 height,
		const double translateX, const double translateY, const double range)
	{
		DistanceBitmap out;
		if (width <= 0 || height <= 0)
		{
			return out;
		}
		out.width = width;
		out.height = height;
		out.channels = 1;
		out.values.resize(std::size_t(width) * std::size_t(height));
		const std::vector<BoxedEdge> edges = BoxEdges(shape);
		std::size_t hint = 0;
		ForEachPixel(shape, width, height, translateX, translateY,
			[&](const std::size_t index, const ShapePoint p, const bool inside) {
				const double nearest = NearestDistance(edges, p, hint);
				const double d = inside ? nearest : -nearest;
				out.values[index] = float(d / range + 0.5);
			});
		return out;
	}

	// Chlumsky's multi-channel distance field. The edges are coloured (DistanceShape::colorEdges) so that the two
	// edges at a sharp corner share only one of the three channels; each channel holds the pseudo-distance to the
	// nearest edge of its colour, the distance to the edge's tangent line past its ends, so that at a corner the
	// channels keep both edges straight and their median rebuilds the corner a one-channel field rounds off. The
	// true distance is kept beside the channels: the winding rule sets each pixel's side, and after the pass the
	// error correction (MarkClashes) gives the true distance to every pixel whose channels would interpolate into a
	// false edge, again while a correction makes new clashes, for at most four passes.
	DistanceBitmap GenerateMSDF(const DistanceShape& shape, const int32 width, const int32 height,
		const double translateX, const double translateY, const double range)
	{
		DistanceBitmap out;
		if (width <= 0 || height <= 0)
		{
			return out;
		}
		const std::size_t count = std::size_t(width) * std::size_t(height);
		std::vector<float> sdf(count);
		std::vector<float> channels(count * 3);
		const std::vector<BoxedEdge> edges = BoxEdges(shape);
		std::size_t hints[4] = { 0, 0, 0, 0 };
		ForEachPixel(shape, width, height, translateX, translateY,
			[&](const std::size_t index, const ShapePoint p, const bool inside) {
				EdgeDistance nearest;
				EdgeDistance best[3];
				const ShapeEdge* bestEdge[3] = { nullptr, nullptr, nullptr };
				const auto consider = [&](const std::size_t i) {
					const ShapeEdge& edge = *edges[i].edge;
					const EdgeDistance d = SignedEdgeDistance(edge, p);
					if (d.closerThan(nearest))
					{
						nearest = d;
						hints[3] = i;
					}
					for (int c = 0; c < 3; ++c)
					{
						if ((edge.color & (1 << c)) && d.closerThan(best[c]))
						{
							best[c] = d;
							bestEdge[c] = &edge;
							hints[c] = i;
						}
					}
				};
				std::size_t first[4];
				std::copy(std::begin(hints), std::end(hints), first);
				for (int h = 0; h < 4 && !edges.empty(); ++h)
				{
					if (std::find(first, first + h, first[h]) == first + h)
					{
						consider(first[h]);
					}
				}
				for (std::size_t i = 0; i < edges.size(); ++i)
				{
					if (std::find(std::begin(first), std::end(first), i) != std::end(first))
					{
						continue;
					}
					// An edge counts while it may be nearer than the nearest so far, overall or in its channels.
					const uint8 color = edges[i].edge->color;
					double reach = std::abs(nearest.distance);
					for (int c = 0; c < 3; ++c)
					{
						if (color & (1 << c))
						{
							reach = std::max(reach, std::abs(best[c].distance));
						}
					}
					if (edges[i].boxDistanceSquared(p) <= Squared(reach))
					{
						consider(i);
					}
				}
				const float trueDistance = float(inside ? std::abs(nearest.distance) : -std::abs(nearest.distance));
				sdf[index] = trueDistance;
				float* ch = &channels[index * 3];
				for (int c = 0; c < 3; ++c)
				{
					ch[c] = bestEdge[c] ? float(PseudoDistance(*bestEdge[c], best[c], p)) : trueDistance;
				}
				// The winding rule decides the side; channels of a contour wound the other way are turned round.
				const float median = Median(ch[0], ch[1], ch[2]);
				if (median != 0.0f && (median > 0.0f) != inside)
				{
					ch[0] = -ch[0];
					ch[1] = -ch[1];
					ch[2] = -ch[2];
				}
			});

		std::vector<uint8> marked(count, 0);
		std::vector<std::pair<double, int>> scratch;
		const auto exactAt = [&](const double x, const double y) {
			const ShapePoint p{ x - translateX, y - translateY };
			std::size_t start = 0;
			const double nearest = NearestDistance(edges, p, start);
			return float((shape.windingAt(p, scratch) != 0) ? nearest : -nearest);
		};
		// A corrected pixel can make a new clash with its neighbours: repeat while that happens.
		for (int pass = 0; pass < 4; ++pass)
		{
			const std::size_t before = std::size_t(std::count(marked.begin(), marked.end(), uint8(1)));
			MarkClashes(width, height, sdf, channels, range, exactAt, marked);
			if (std::size_t(std::count(marked.begin(), marked.end(), uint8(1))) == before)
			{
				break;
			}
			for (std::size_t i = 0; i < count; ++i)
			{
				if (marked[i])
				{
					channels[i * 3] = channels[i * 3 + 1] = channels[i * 3 + 2] = sdf[i];
				}
			}
		}
		out.width = width;
		out.height = height;
		out.channels = 3;
		out.values.resize(count * 3);
		for (std::size_t i = 0; i < count; ++i)
		{
			for (int c = 0; c < 3; ++c)
			{
				const float d = marked[i] ? sdf[i] : channels[i * 3 + c];
				out.values[i * 3 + c] = float(d / range + 0.5);
			}
		}
		return out;
	}

	Image DistanceToImage(const DistanceBitmap& bitmap)
	{
		if (!FitsImage(bitmap, 1))
		{
			return {};
		}
		Image image{ std::size_t(bitmap.width), std::size_t(bitmap.height), Color{ 255, 255, 255, 255 } };
		for (int32 r = 0; r < bitmap.height; ++r)
		{
			const float* row = &bitmap.values[std::size_t(bitmap.height - 1 - r) * bitmap.width];
			Color* out = image[r];
			for (int32 x = 0; x < bitmap.width; ++x)
			{
				out[x].a = ToByte(row[x]);
			}
		}
		return image;
	}

	Image DistanceRGBToImage(const DistanceBitmap& bitmap)
	{
		if (!FitsImage(bitmap, 3))
		{
			return {};
		}
		Image image{ std::size_t(bitmap.width), std::size_t(bitmap.height), Color{ 0, 0, 0, 255 } };
		for (int32 r = 0; r < bitmap.height; ++r)
		{
			const float* row = &bitmap.values[std::size_t(bitmap.height - 1 - r) * bitmap.width * 3];
			Color* out = image[r];
			for (int32 x = 0; x < bitmap.width; ++x)
			{
				out[x].r = ToByte(row[x * 3]);
				out[x].g = ToByte(row[x * 3 + 1]);
				out[x].b = ToByte(row[x * 3 + 2]);
			}
		}
		return image;
	}

	GlyphSDF RenderSDFGlyph(
		FT_FaceRec_* face, const GlyphIndex glyphIndex, const int32 buffer, const FontFaceInfo& info)
	{
		return RenderField<GlyphSDF>(face, glyphIndex, buffer, info, &GenerateSDF, SDFRange, &DistanceToImage);
	}

	GlyphMSDF RenderMSDFGlyph(
		FT_FaceRec_* face, const GlyphIndex glyphIndex, const int32 buffer, const FontFaceInfo& info)
	{
		return RenderField<GlyphMSDF>(face, glyphIndex, buffer, info, &GenerateMSDF, MSDFRange, &DistanceRGBToImage);
	}

	bool DistanceGlyphMetrics(FT_FaceRec_* face, const GlyphIndex glyphIndex, const int32 buffer,
		const FontFaceInfo& info, GlyphMetrics& metrics)
	{
		FieldSetup setup;
		const bool loaded = PrepareField(face, glyphIndex, buffer, info, false, setup);
		metrics = loaded ? setup.metrics : GlyphMetrics{};
		return loaded;
	}
}
