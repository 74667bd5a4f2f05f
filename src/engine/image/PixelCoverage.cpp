// The pixel sets behind the shape painters' paint forms (ShapePainting*.cpp), which blend each pixel once. The
// rasterisation follows OpenCV's drawing routines (lines, thick lines, convex and general polygons) with every pixel
// write replaced by appending its index, so that painting and overwriting a shape cover the same pixels; the tests
// hold it to OpenCV on random shapes. Coordinates are 16.16 fixed point; products that can pass 32 bits are taken
// in 64 bits, and the clipping products in 128 bits.
#include "engine/image/PixelCoverage.hpp"
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace vlk::detail
{
	namespace
	{
		constexpr int64 XYShift = 16;
		constexpr int64 XYOne = int64{ 1 } << XYShift;

		struct Point64
		{
			int64 x;
			int64 y;
		};

		[[nodiscard]] constexpr bool InRange(const int64 v) noexcept
		{
			return (-MaxCoverageCoordinate <= v) && (v <= MaxCoverageCoordinate);
		}

		[[nodiscard]] constexpr bool InRange(const Point p) noexcept
		{
			return InRange(p.x) && InRange(p.y);
		}

		[[nodiscard]] bool AllInRange(const std::span<const Point> points) noexcept
		{
			return std::all_of(points.begin(), points.end(), [](const Point p) { return InRange(p); });
		}

		/// Room for `extra` more indices, growing by half the capacity when full.
		void Reserve(Array<uint32>& out, const std::size_t extra)
		{
			const std::size_t needed = out.size() + extra;
			if (needed > out.capacity())
			{
				out.reserve(std::max(needed, out.capacity() + out.capacity() / 2));
			}
		}

		/// Row y, columns x1..x2, already clipped to the image.
		void AppendSpan(Array<uint32>& out, const int64 y, const int64 x1, const int64 x2, const int32 width)
		{
			if (x2 < x1)
			{
				return;
			}
			const std::size_t count = static_cast<std::size_t>(x2 - x1 + 1);
			Reserve(out, count);
			const uint32 start = (static_cast<uint32>(y) * static_cast<uint32>(width) + static_cast<uint32>(x1));
			// Written in place: a long span in one go instead of one growth check per index.
			const std::size_t at = out.size();
			out.resize(at + count);
			uint32* const span = (out.data() + at);
			for (std::size_t k = 0; k < count; ++k)
			{
				span[k] = (start + static_cast<uint32>(k));
			}
		}

		void AppendPixel(Array<uint32>& out, const int64 x, const int64 y, const int32 width, const int32 height)
		{
			if ((0 <= x) && (x < width) && (0 <= y) && (y < height))
			{
				Reserve(out, 1);
				out.push_back(static_cast<uint32>(y) * static_cast<uint32>(width) + static_cast<uint32>(x));
			}
		}

		/// Cohen-Sutherland outcode clipping of a segment to [0, right] x [0, bottom]; false when nothing remains.
		/// The outcodes' trivial accept and reject come first; a crossing end moves to the horizontal edge, then to
		/// the vertical one. That is OpenCV's order, and it decides to which pixel a clipped end rounds.
		[[nodiscard]] bool ClipLine(const int64 right, const int64 bottom, Point64& p1, Point64& p2) noexcept
		{
			if ((right < 0) || (bottom < 0))
			{
				return false;
			}
			int64& x1 = p1.x;
			int64& y1 = p1.y;
			int64& x2 = p2.x;
			int64& y2 = p2.y;
			int c1 = (x1 < 0) + (x1 > right) * 2 + (y1 < 0) * 4 + (y1 > bottom) * 8;
			int c2 = (x2 < 0) + (x2 > right) * 2 + (y2 < 0) * 4 + (y2 > bottom) * 8;
			if (((c1 & c2) == 0) && ((c1 | c2) != 0))
			{
				if (c1 & 12)
				{
					const int64 a = (c1 < 8) ? 0 : bottom;
					x1 += static_cast<int64>(static_cast<__int128>(a - y1) * (x2 - x1) / (y2 - y1));
					y1 = a;
					c1 = (x1 < 0) + (x1 > right) * 2;
				}
				if (c2 & 12)
				{
					const int64 a = (c2 < 8) ? 0 : bottom;
					x2 += static_cast<int64>(static_cast<__int128>(a - y2) * (x2 - x1) / (y2 - y1));
					y2 = a;
					c2 = (x2 < 0) + (x2 > right) * 2;
				}
				if (((c1 & c2) == 0) && ((c1 | c2) != 0))
				{
					if (c1)
					{
						const int64 a = (c1 == 1) ? 0 : right;
						y1 += static_cast<int64>(static_cast<__int128>(a - x1) * (y2 - y1) / (x2 - x1));
						x1 = a;
						c1 = 0;
					}
					if (c2)
					{
						const int64 a = (c2 == 1) ? 0 : right;
						y2 += static_cast<int64>(static_cast<__int128>(a - x2) * (y2 - y1) / (x2 - x1));
						x2 = a;
						c2 = 0;
					}
				}
			}
			return ((c1 | c2) == 0);
		}

		/// The 8-connected line iterator, left end first: Bresenham's algorithm with OpenCV's error term, stepping
		/// the major axis every pixel and the minor one when the error turns negative. The ends are swapped so that
		/// x always grows, and so a line and its reverse cover the same pixels.
		void ThinLine(Array<uint32>& out, Point64 a, Point64 b, const int32 width, const int32 height)
		{
			if ((width <= 0) || (height <= 0))
			{
				return;
			}
			const bool outside = (a.x < 0) || (a.x >= width) || (b.x < 0) || (b.x >= width) || (a.y < 0) ||
				(a.y >= height) || (b.y < 0) || (b.y >= height);
			if (outside && !ClipLine(width - 1, height - 1, a, b))
			{
				return;
			}
			if (b.x < a.x)
			{
				std::swap(a, b);
			}
			const int64 dx = (b.x - a.x);
			const int64 stepY = (b.y < a.y) ? -1 : 1;
			const int64 dy = (b.y - a.y) * stepY;
			const bool vertical = (dy > dx);
			const int64 major = vertical ? dy : dx;
			const int64 minor = vertical ? dx : dy;
			int64 err = major - 2 * minor;
			int64 x = a.x;
			int64 y = a.y;
			Reserve(out, static_cast<std::size_t>(major + 1));
			for (int64 i = 0; i <= major; ++i)
			{
				AppendPixel(out, x, y, width, height);
				if (err < 0)
				{
					err += 2 * major - 2 * minor;
					x += 1;
					y += stepY;
				}
				else
				{
					err -= 2 * minor;
					if (vertical)
					{
						y += stepY;
					}
					else
					{
						x += 1;
					}
				}
			}
		}

		/// The filled midpoint (Bresenham) circle: one octant is walked with an integer error term, and each step
		/// adds the four horizontal spans that its mirror points bound. A circle wholly inside the image skips the
		/// clipping of every span.
		void FilledCircle(
			Array<uint32>& out, const int64 cx, const int64 cy, const int64 radius, const int32 w, const int32 h)
		{
			if ((radius < 0) || (w <= 0) || (h <= 0))
			{
				return;
			}
			int64 err = 0;
			int64 dx = radius;
			int64 dy = 0;
			int64 plus = 1;
			int64 minus = (radius * 2) - 1;
			const bool inside = (cx >= radius) && (cx < w - radius) && (cy >= radius) && (cy < h - radius);
			while (dx >= dy)
			{
				const int64 y11 = cy - dy, y12 = cy + dy, y21 = cy - dx, y22 = cy + dx;
				int64 x11 = cx - dx, x12 = cx + dx, x21 = cx - dy, x22 = cx + dy;
				if (inside)
				{
					AppendSpan(out, y11, x11, x12, w);
					AppendSpan(out, y12, x11, x12, w);
					AppendSpan(out, y21, x21, x22, w);
					AppendSpan(out, y22, x21, x22, w);
				}
				else if ((x11 < w) && (x12 >= 0) && (y21 < h) && (y22 >= 0))
				{
					x11 = std::max<int64>(x11, 0);
					x12 = std::min<int64>(x12, w - 1);
					if ((0 <= y11) && (y11 < h))
					{
						AppendSpan(out, y11, x11, x12, w);
					}
					if ((0 <= y12) && (y12 < h))
					{
						AppendSpan(out, y12, x11, x12, w);
					}
					if ((x21 < w) && (x22 >= 0))
					{
						x21 = std::max<int64>(x21, 0);
						x22 = std::min<int64>(x22, w - 1);
						if ((0 <= y21) && (y21 < h))
						{
							AppendSpan(out, y21, x21, x22, w);
						}
						if ((0 <= y22) && (y22 < h))
						{
							AppendSpan(out, y22, x21, x22, w);
						}
					}
				}
				++dy;
				err += plus;
				plus += 2;
				if (err > 0)
				{
					err -= minus;
					--dx;
					minus -= 2;
				}
			}
		}

		/// A segment between two 16.16 points, stepped along its longer axis (a fixed-point DDA): the shorter axis
		/// advances by a fixed 16.16 slope and rounds to its pixel at each step. The far end is appended on its own,
		/// as OpenCV does, so that its pixel is covered whatever the stepping's rounding.
		void FixedPointSegment(Array<uint32>& out, Point64 p, Point64 q, const int32 width, const int32 height)
		{
			if (!ClipLine((int64{ width } << XYShift) - 1, (int64{ height } << XYShift) - 1, p, q))
			{
				return;
			}
			const int64 ax = std::abs(q.x - p.x);
			const int64 ay = std::abs(q.y - p.y);
			int64 stepX = XYOne;
			int64 stepY = XYOne;
			int64 count = 0;
			const bool alongX = (ax > ay);
			if (alongX)
			{
				if (q.x < p.x)
				{
					std::swap(p, q);
				}
				stepY = ((q.y - p.y) * XYOne) / (ax | 1);
				count = (q.x - p.x) >> XYShift;
			}
			else
			{
				if (q.y < p.y)
				{
					std::swap(p, q);
				}
				stepX = ((q.x - p.x) * XYOne) / (ay | 1);
				count = (q.y - p.y) >> XYShift;
			}
			AppendPixel(out, (q.x + XYOne / 2) >> XYShift, (q.y + XYOne / 2) >> XYShift, width, height);
			p.x += XYOne / 2;
			p.y += XYOne / 2;
			if (alongX)
			{
				int64 x = (p.x >> XYShift);
				for (int64 i = 0; i <= count; ++i, ++x, p.y += stepY)
				{
					AppendPixel(out, x, p.y >> XYShift, width, height);
				}
			}
			else
			{
				int64 y = (p.y >> XYShift);
				for (int64 i = 0; i <= count; ++i, ++y, p.x += stepX)
				{
					AppendPixel(out, p.x >> XYShift, y, width, height);
				}
			}
		}

		/// Points with `shift` fractional bits. OpenCV's convex fill: the outline is drawn first, then both vertex
		/// chains are walked down from the top vertex, each edge's x advanced by a 16.16 slope, and every row gets the
		/// span between the two chains. The outline pass is what covers flat bottom edges and thin slivers, which
		/// the spans alone can miss.
		void ConvexPolygon(Array<uint32>& out, const Point64* v, const int32 n, const int32 shift, const int32 width,
			const int32 height)
		{
			if ((n <= 0) || (width <= 0) || (height <= 0))
			{
				return;
			}
			const int64 delta = (shift > 0) ? (int64{ 1 } << (shift - 1)) : 0;
			const int64 scale = (XYShift - shift);

			int32 imin = 0;
			int64 xmin = v[0].x, xmax = v[0].x, ymin = v[0].y, ymax = v[0].y;
			Point64 p0{ v[n - 1].x << scale, v[n - 1].y << scale };
			for (int32 i = 0; i < n; ++i)
			{
				const Point64 p = v[i];
				if (p.y < ymin)
				{
					ymin = p.y;
					imin = i;
				}
				ymax = std::max(ymax, p.y);
				xmax = std::max(xmax, p.x);
				xmin = std::min(xmin, p.x);
				const Point64 scaled{ p.x << scale, p.y << scale };
				if (shift == 0)
				{
					// Whole-pixel corners take the integer line walk.
					ThinLine(out, { p0.x >> XYShift, p0.y >> XYShift }, { p.x, p.y }, width, height);
				}
				else
				{
					FixedPointSegment(out, p0, scaled, width, height);
				}
				p0 = scaled;
			}

			xmin = (xmin + delta) >> shift;
			xmax = (xmax + delta) >> shift;
			ymin = (ymin + delta) >> shift;
			ymax = (ymax + delta) >> shift;
			if ((n < 3) || (xmax < 0) || (ymax < 0) || (xmin >= width) || (ymin >= height))
			{
				return;
			}
			ymax = std::min<int64>(ymax, height - 1);

			struct Edge
			{
				int32 idx;
				int32 di;
				int64 x;
				int64 dx;
				int64 ye;
			};
			Edge edge[2] = { { imin, 1, -XYOne, 0, ymin }, { imin, n - 1, -XYOne, 0, ymin } };
			// Both chains share one budget of vertex steps: four, a quad's edges, which is the most any caller passes
			// (triangles, quads, a thick segment's quad). A polygon of more corners stops filling when it runs out.
			int32 budget = 4;
			int64 y = ymin;
			do
			{
				for (Edge& e : edge)
				{
					if (y < e.ye)
					{
						continue;
					}
					int32 idx0 = e.idx;
					int32 idx = idx0 + e.di;
					if (idx >= n)
					{
						idx -= n;
					}
					while (budget-- > 0)
					{
						const int64 ty = (v[idx].y + delta) >> shift;
						if (ty > y)
						{
							const int64 xs = (v[idx0].x << scale);
							const int64 xe = (v[idx].x << scale);
							e.ye = ty;
							e.dx = ((xe - xs) * 2 + (ty - y)) / (2 * (ty - y));
							e.x = xs;
							e.idx = idx;
							break;
						}
						idx0 = idx;
						idx += e.di;
						if (idx >= n)
						{
							idx -= n;
						}
					}
				}
				if (budget < 0)
				{
					break;
				}
				if (y >= 0)
				{
					const bool swapped = (edge[0].x > edge[1].x);
					const Edge& left = edge[swapped ? 1 : 0];
					const Edge& right = edge[swapped ? 0 : 1];
					int64 x1 = (left.x + XYOne / 2) >> XYShift;
					int64 x2 = (right.x + XYOne / 2) >> XYShift;
					if ((x2 >= 0) && (x1 < width))
					{
						x1 = std::max<int64>(x1, 0);
						x2 = std::min<int64>(x2, width - 1);
						AppendSpan(out, y, x1, x2, width);
					}
				}
				edge[0].x += edge[0].dx;
				edge[1].x += edge[1].dx;
			} while (++y <= ymax);
		}

		void ThickSegment(Array<uint32>& out, const Point p0, const Point p1, const int32 thickness, const uint32 flags,
			const int32 width, const int32 height)
		{
			if (thickness <= 1)
			{
				ThinLine(out, { p0.x, p0.y }, { p1.x, p1.y }, width, height);
				return;
			}
			const Point64 a{ int64{ p0.x } << XYShift, int64{ p0.y } << XYShift };
			const Point64 b{ int64{ p1.x } << XYShift, int64{ p1.y } << XYShift };
			const double dx = (a.x - b.x) / double(XYOne);
			const double dy = (b.y - a.y) / double(XYOne);
			const double r2 = (dx * dx + dy * dy);
			if (std::fabs(r2) > DBL_EPSILON)
			{
				const double k = (double(thickness) * 32768.0 + ((thickness & 1) ? 32768.0 : 0.0)) / std::sqrt(r2);
				const int64 dpx = static_cast<int64>(std::nearbyint(dy * k));
				const int64 dpy = static_cast<int64>(std::nearbyint(dx * k));
				const Point64 quad[4] = { { a.x + dpx, a.y + dpy }, { a.x - dpx, a.y - dpy }, { b.x - dpx, b.y - dpy },
					{ b.x + dpx, b.y + dpy } };
				ConvexPolygon(out, quad, 4, int32(XYShift), width, height);
			}
			const int64 radius = (int64{ thickness } * 32768 + 32768) >> XYShift;
			if (flags & 1)
			{
				FilledCircle(out, p0.x, p0.y, radius, width, height);
			}
			if (flags & 2)
			{
				FilledCircle(out, p1.x, p1.y, radius, width, height);
			}
		}

		void Polyline(Array<uint32>& out, const std::span<const Point> points, const int32 thickness, const int32 width,
			const int32 height)
		{
			if (points.size() < 2)
			{
				return;
			}
			for (std::size_t i = 1; i < points.size(); ++i)
			{
				ThickSegment(out, points[i - 1], points[i], thickness, ((i == 1) ? 3u : 2u), width, height);
			}
		}

		struct PolyEdge
		{
			int64 y0;
			int64 y1;
			int64 x;
			int64 dx;
			PolyEdge* next;
		};

		/// OpenCV's general polygon fill, a scanline fill with an active edge list: the edges sorted by their top
		/// row, each row merges the edges that start there into the list (kept in x order), drops those that end,
		/// and fills between alternate pairs, which is the even-odd rule, so holes need no orientation. The list is
		/// put back in x order by adjacent exchanges after every row: edges cross rarely, so one pass nearly always
		/// suffices and costs less than a sort.
		void FillEdges(Array<uint32>& out, std::vector<PolyEdge>& edges, const int32 width, const int32 height)
		{
			const std::size_t total = edges.size();
			if (total < 2)
			{
				return;
			}
			int64 ymin = INT64_MAX, ymax = INT64_MIN, xmin = INT64_MAX, xmax = INT64_MIN;
			for (const PolyEdge& e : edges)
			{
				// The x where the edge ends counts too: a polygon whose upper vertices all lie left of the image
				// can still reach into it.
				const int64 endX = e.x + (e.y1 - e.y0) * e.dx;
				ymin = std::min(ymin, e.y0);
				ymax = std::max(ymax, e.y1);
				xmin = std::min({ xmin, e.x, endX });
				xmax = std::max({ xmax, e.x, endX });
			}
			if ((ymax < 0) || (ymin >= height) || (xmax < 0) || (xmin >= (int64{ width } << XYShift)))
			{
				return;
			}
			std::sort(edges.begin(), edges.end(), [](const PolyEdge& a, const PolyEdge& b) {
				if (a.y0 != b.y0)
				{
					return (a.y0 < b.y0);
				}
				if (a.x != b.x)
				{
					return (a.x < b.x);
				}
				return (a.dx < b.dx);
			});
			// The closing edge: no row reaches it. Space for it was reserved, so the pointers stay valid.
			edges.push_back({ INT_MAX, INT_MAX, 0, 0, nullptr });

			PolyEdge head{ 0, 0, 0, 0, nullptr };
			std::size_t i = 0;
			PolyEdge* e = &edges[0];
			ymax = std::min<int64>(ymax, height);
			for (int64 y = e->y0; y < ymax; ++y)
			{
				bool draw = false;
				PolyEdge* prelast = &head;
				PolyEdge* last = head.next;
				while (last || (e->y0 == y))
				{
					if (last && (last->y1 == y))
					{
						prelast->next = last->next;
						last = last->next;
						continue;
					}
					PolyEdge* keepPrelast = prelast;
					if (last && ((e->y0 > y) || (last->x < e->x)))
					{
						prelast = last;
						last = last->next;
					}
					else if (i < total)
					{
						prelast->next = e;
						e->next = last;
						prelast = e;
						e = &edges[++i];
					}
					else
					{
						break;
					}
					if (draw)
					{
						if (y >= 0)
						{
							const int64 lo = std::min(keepPrelast->x, prelast->x);
							const int64 hi = std::max(keepPrelast->x, prelast->x);
							int64 x1 = (lo + XYOne - 1) >> XYShift;
							int64 x2 = hi >> XYShift;
							if ((x1 < width) && (x2 >= 0))
							{
								x1 = std::max<int64>(x1, 0);
								x2 = std::min<int64>(x2, width - 1);
								AppendSpan(out, y, x1, x2, width);
							}
						}
						keepPrelast->x += keepPrelast->dx;
						prelast->x += prelast->dx;
					}
					draw = !draw;
				}

				// Adjacent exchanges until the active list is in x order.
				bool exchanged = true;
				while (exchanged)
				{
					exchanged = false;
					PolyEdge* before = &head;
					PolyEdge* current = head.next;
					while (current && current->next)
					{
						PolyEdge* following = current->next;
						if (current->x > following->x)
						{
							before->next = following;
							current->next = following->next;
							following->next = current;
							before = following;
							exchanged = true;
						}
						else
						{
							before = current;
							current = following;
						}
					}
				}
			}
		}
	}

	void CollectThinLine(Array<uint32>& out, const Point p0, const Point p1, const int32 width, const int32 height)
	{
		if (InRange(p0) && InRange(p1))
		{
			ThinLine(out, { p0.x, p0.y }, { p1.x, p1.y }, width, height);
		}
	}

	void CollectFilledCircle(
		Array<uint32>& out, const Point center, const int32 radius, const int32 width, const int32 height)
	{
		if (InRange(center) && (radius <= MaxCoverageCoordinate))
		{
			FilledCircle(out, center.x, center.y, radius, width, height);
		}
	}

	void CollectThickSegment(Array<uint32>& out, const Point p0, const Point p1, const int32 thickness,
		const uint32 capFlags, const int32 width, const int32 height)
	{
		if (InRange(p0) && InRange(p1) && (thickness <= MaxCoverageCoordinate))
		{
			ThickSegment(out, p0, p1, thickness, capFlags, width, height);
		}
	}

	void CollectConvexPolygon(Array<uint32>& out, const std::span<const Point> points, const int32 shift,
		const int32 width, const int32 height)
	{
		if ((shift != 0) && (shift != int32(XYShift)))
		{
			return;
		}
		std::vector<Point64> v;
		v.reserve(points.size());
		for (const Point p : points)
		{
			// With 16 fractional bits the range applies to the pixel part.
			if (!InRange(p.x >> shift) || !InRange(p.y >> shift))
			{
				return;
			}
			v.push_back({ p.x, p.y });
		}
		ConvexPolygon(out, v.data(), static_cast<int32>(v.size()), shift, width, height);
	}

	void CollectPolygonWithHoles(
		Array<uint32>& out, const std::span<const Array<Point>> contours, const int32 width, const int32 height)
	{
		std::size_t vertices = 0;
		for (const Array<Point>& contour : contours)
		{
			if (!AllInRange(contour.asVector()))
			{
				return;
			}
			vertices += contour.size();
		}
		std::vector<PolyEdge> edges;
		edges.reserve(vertices + 1);
		for (const Array<Point>& contour : contours)
		{
			if (contour.isEmpty())
			{
				continue;
			}
			Point previous = contour.back();
			for (const Point current : contour)
			{
				ThinLine(out, { previous.x, previous.y }, { current.x, current.y }, width, height);
				if (previous.y != current.y)
				{
					const Point upper = (previous.y < current.y) ? previous : current;
					const Point lower = (previous.y < current.y) ? current : previous;
					const int64 dx = ((int64{ current.x } << XYShift) - (int64{ previous.x } << XYShift)) /
						(int64{ current.y } - previous.y);
					edges.push_back({ upper.y, lower.y, int64{ upper.x } << XYShift, dx, nullptr });
				}
				previous = current;
			}
		}
		FillEdges(out, edges, width, height);
	}

	void FinishCoverage(Array<uint32>& list)
	{
		std::sort(list.begin(), list.end());
		list.erase(std::unique(list.begin(), list.end()), list.end());
	}

	Array<uint32> ThinLineCoverage(const Point p0, const Point p1, const int32 width, const int32 height)
	{
		Array<uint32> out;
		CollectThinLine(out, p0, p1, width, height);
		FinishCoverage(out);
		return out;
	}

	Array<uint32> FilledCircleCoverage(const Point center, const int32 radius, const int32 width, const int32 height)
	{
		Array<uint32> out;
		CollectFilledCircle(out, center, radius, width, height);
		FinishCoverage(out);
		return out;
	}

	Array<uint32> LineCoverage(
		const Point p0, const Point p1, const int32 thickness, const int32 width, const int32 height)
	{
		const Point points[2] = { p0, p1 };
		return LineStringCoverage(points, thickness, false, width, height);
	}

	Array<uint32> LineStringCoverage(const std::span<const Point> points, const int32 thickness, const bool closed,
		const int32 width, const int32 height)
	{
		Array<uint32> out;
		if (points.empty() || !AllInRange(points) || (thickness > MaxCoverageCoordinate))
		{
			return out;
		}
		if (closed)
		{
			std::vector<Point> ring(points.begin(), points.end());
			ring.push_back(points.front());
			Polyline(out, ring, thickness, width, height);
		}
		else
		{
			Polyline(out, points, thickness, width, height);
		}
		FinishCoverage(out);
		return out;
	}

	Array<uint32> TriangleCoverage(const Point (&corners)[3], const int32 width, const int32 height)
	{
		Array<uint32> out;
		CollectConvexPolygon(out, corners, 0, width, height);
		FinishCoverage(out);
		return out;
	}

	Array<uint32> QuadCoverage(const Point (&corners)[4], const int32 width, const int32 height)
	{
		Array<uint32> out;
		CollectConvexPolygon(out, corners, 0, width, height);
		FinishCoverage(out);
		return out;
	}

	Array<uint32> PolygonCoverage(const std::span<const Array<Point>> contours, const int32 width, const int32 height)
	{
		Array<uint32> out;
		CollectPolygonWithHoles(out, contours, width, height);
		FinishCoverage(out);
		return out;
	}
}
