#pragma once
// The LineString polyline, the engine's Array<Vec2> with geometry on top. Its members are split over LineString.cpp,
// LineStringPath.cpp (walks along it), LineStringPairs.cpp, LineStringBuffer.cpp and Buffer.cpp (buffers,
// simplification and densification over the geometry library), LineStringDraw.cpp and image/ShapePaintingLine.cpp.
// Scripts reach it through script/api/linestring.txt and its hand wrappers, which follow each signature.
#include <utility>
#include "engine/core/Array.hpp"
#include "engine/core/YesNo.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Palette.hpp"

namespace vlk
{
	class Image;
	struct Bezier2;
	struct Bezier3;
	struct Rect;
	struct Circle;
	struct Ellipse;
	struct Triangle;
	struct Quad;
	struct RoundRect;
	struct FormatBuffer;
	struct Line;
	struct LineStyle;
	class Polygon;
	struct RectF;
	class Spline2D;

	/// The engine's polyline: an ordered list of points with the whole sequence interface of the array.
	/// Open or closed is not stored; operations that care take a CloseRing flag. Closed means one more segment, from
	/// the last point back to the first, which is not repeated.
	class LineString : public Array<Vec2>
	{
	public:
		using base_type = Array<Vec2>;

		using base_type::base_type;

		LineString() = default;

		LineString(const base_type& points)
			: base_type(points)
		{}

		LineString(base_type&& points) noexcept
			: base_type(std::move(points))
		{}

		explicit LineString(const Array<Point>& points)
			: base_type(points.begin(), points.end())
		{}

		LineString& operator=(const Array<Point>& points);

		LineString& operator=(const base_type& points);

		LineString& operator=(base_type&& points) noexcept;

		/// Reuses the storage when it is large enough.
		void assign(const Array<Point>& points);

		void assign(const base_type& points);

		using base_type::assign;

		/// The documented limit of the sequence interface; growth itself stops at the array's own, smaller limit.
		[[nodiscard]] static constexpr size_t max_size() noexcept { return 1152921504606846975; }

		LineString& operator<<(const Vec2& point);

		void swap(LineString& other) noexcept { base_type::swap(other); }

		[[nodiscard]] size_t num_points() const noexcept { return size(); }

		/// 0 below 2 points, else size() - 1, plus 1 when closed.
		[[nodiscard]] size_t num_lines(CloseRing closeRing = CloseRing::No) const noexcept;

		/// Segment i; the closing one ends at point 0. Throws std::out_of_range past the last segment.
		[[nodiscard]] Line line(size_t index, CloseRing closeRing = CloseRing::No) const;

		/// Sum of the segment lengths, 0 below 2 points.
		[[nodiscard]] double calculateLength(CloseRing closeRing = CloseRing::No) const noexcept;

		/// The point at a distance along the line: point 0 for a distance <= 0; past the end the last point (open) or
		/// point 0 (closed). Throws std::out_of_range when empty.
		[[nodiscard]] Vec2 calculatePointFromOrigin(double distance, CloseRing closeRing = CloseRing::No) const;

		/// The piece between distanceFromOrigin and distanceFromOrigin + length, always in the line's own direction.
		/// An open line clamps the range to its length; a closed one wraps it and may go round twice.
		[[nodiscard]] LineString extractLineString(
			double distanceFromOrigin, double length, CloseRing closeRing = CloseRing::No) const;

		/// Catmull-Rom curve through the points, interpolation points per segment: (n - 1) * k + 1 points open,
		/// n * k + 1 closed (ending on point 0 again). Below 2 points or k < 2 a copy; throws std::length_error
		/// above 16,777,216 points.
		[[nodiscard]] LineString catmullRom(int32 interpolation = 24) const;

		[[nodiscard]] LineString catmullRom(CloseRing closeRing, int32 interpolation = 24) const;

		/// (d.y, -d.x) of the unit segment vector; NaN below 2 points. Throws std::out_of_range past the last segment.
		[[nodiscard]] Vec2 normalAtLine(size_t index, CloseRing closeRing = CloseRing::No) const;

		/// The normal bisecting the two segments at the point; NaN below 2 points. Throws std::out_of_range past the
		/// last point.
		[[nodiscard]] Vec2 normalAtPoint(size_t index, CloseRing closeRing = CloseRing::No) const;

		/// (min x, min y, max x - min x, max y - min y); zeros when empty.
		[[nodiscard]] RectF computeBoundingRect() const noexcept;

		// Shape pairs; under 2 points a line string meets nothing. A point meets it closer than 1 unit.

		[[nodiscard]] bool intersects(const Point& other) const;
		[[nodiscard]] bool intersects(const Vec2& other) const;
		[[nodiscard]] bool intersects(const Line& other) const;
		[[nodiscard]] bool intersects(const Bezier2& other) const;
		[[nodiscard]] bool intersects(const Bezier3& other) const;
		[[nodiscard]] bool intersects(const Rect& other) const;
		[[nodiscard]] bool intersects(const RectF& other) const;
		[[nodiscard]] bool intersects(const Circle& other) const;
		[[nodiscard]] bool intersects(const Ellipse& other) const;
		[[nodiscard]] bool intersects(const Triangle& other) const;
		[[nodiscard]] bool intersects(const Quad& other) const;
		[[nodiscard]] bool intersects(const RoundRect& other) const;
		[[nodiscard]] bool intersects(const Polygon& other) const;
		[[nodiscard]] bool intersects(const LineString& other) const;

		/// The spline through the points with tension 0.
		[[nodiscard]] Spline2D asSpline(CloseRing closeRing = CloseRing::No) const;

		[[nodiscard]] LineString movedBy(double x, double y) const;

		[[nodiscard]] LineString movedBy(Vec2 v) const;

		LineString& moveBy(double x, double y) noexcept;

		LineString& moveBy(Vec2 v) noexcept;

		[[nodiscard]] LineString scaled(double s) const;

		[[nodiscard]] LineString scaled(double sx, double sy) const;

		[[nodiscard]] LineString scaled(Vec2 s) const;

		LineString& scale(double s) noexcept;

		LineString& scale(double sx, double sy) noexcept;

		LineString& scale(Vec2 s) noexcept;

		[[nodiscard]] LineString scaledAt(Vec2 pos, double s) const;

		[[nodiscard]] LineString scaledAt(Vec2 pos, double sx, double sy) const;

		[[nodiscard]] LineString scaledAt(Vec2 pos, Vec2 s) const;

		LineString& scaleAt(Vec2 pos, double s) noexcept;

		LineString& scaleAt(Vec2 pos, double sx, double sy) noexcept;

		LineString& scaleAt(Vec2 pos, Vec2 s) noexcept;

		/// Every point set to v.
		LineString& fill(const Vec2& v) noexcept;

		LineString& reverse() noexcept;

		/// Keeps the first point and every point that differs exactly from the one kept before it.
		LineString& removeConsecutiveDuplicates() noexcept;

		LineString& append(const Array<Vec2>& points);

		/// The area within distance of the open chain: mitre joins (limit 5), flat ends, a square for a single point.
		/// The quality is not used. One polygon with its holes, or the empty polygon (empty line, non-finite input,
		/// a result in several pieces or refused by the polygon check).
		[[nodiscard]] Polygon calculateBuffer(double distance, int32 quality = 24) const;

		/// As calculateBuffer, with a join at the first point too (3 points or more).
		[[nodiscard]] Polygon calculateBufferClosed(double distance, int32 quality = 24) const;

		/// Round joins of max(quality, 4) points per circle; round ends only when the first and last points differ.
		[[nodiscard]] Polygon calculateRoundBuffer(double distance, int32 quality = 24) const;

		[[nodiscard]] Polygon calculateRoundBufferClosed(double distance, int32 quality = 24) const;

		/// Douglas-Peucker at maxDistance; a negative distance keeps the points. A closed line also simplifies its
		/// closing side and stays open.
		[[nodiscard]] LineString simplified(double maxDistance = 2.0, CloseRing closeRing = CloseRing::No) const;

		/// Every segment cut into equal parts no longer than maxDistance. Throws
		/// boost::geometry::invalid_input_exception for maxDistance <= 0 or NaN and std::length_error above 16,777,216
		/// points; a line with a non-finite point comes back as a copy.
		[[nodiscard]] LineString densified(double maxDistance = 2.0, CloseRing closeRing = CloseRing::No) const;

		/// The open chain, square-capped and 1 thick unless given; the renderer draws nothing below 2 points.
		const LineString& draw(const ColorF& color = Palette::White) const;

		const LineString& draw(double thickness, const ColorF& color = Palette::White) const;

		const LineString& draw(const LineStyle& style, double thickness, const ColorF& color = Palette::White) const;

		/// The closed ring; nothing for fewer than 2 points, and a last point equal to the first is not repeated.
		const LineString& drawClosed(const ColorF& color = Palette::White) const;

		const LineString& drawClosed(double thickness, const ColorF& color = Palette::White) const;

		const LineString& drawClosed(
			const LineStyle& style, double thickness, const ColorF& color = Palette::White) const;

		// Painting into an Image, the points truncated to whole pixels; nothing for an empty line, a non-finite
		// point or one beyond +-32767. paint blends each covered pixel once, also where segments overlap (r, g, b by
		// the colour's alpha, the pixel's alpha kept; a thickness of 1 or less gives one-pixel lines); overwrite
		// draws with OpenCV (all four bytes), and a thickness OpenCV refuses (negative, above 32767) leaves the
		// image as it is and logs one fail line. The closed forms add the segment back to the first point.

		const LineString& paint(Image& image, const Color& color) const;

		const LineString& paint(Image& image, int32 thickness, const Color& color) const;

		const LineString& paintClosed(Image& image, const Color& color) const;

		const LineString& paintClosed(Image& image, int32 thickness, const Color& color) const;

		const LineString& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const LineString& overwrite(
			Image& image, int32 thickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const LineString& overwriteClosed(
			Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const LineString& overwriteClosed(
			Image& image, int32 thickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;
	};

	inline void swap(LineString& a, LineString& b) noexcept
	{
		a.swap(b);
	}

	/// "{(x, y), (x, y)}" with the buffer's decimal places; "{}" when empty.
	void FormatValueInto(FormatBuffer& buffer, const LineString& value);
}
