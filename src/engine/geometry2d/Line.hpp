#pragma once
// The Line segment value, also what the shapes give their sides and diameters as. Its members are split over Line.cpp,
// LinePairs.cpp (through ShapeMath), LineDraw.cpp (the 2D renderer's thick lines and the Shape2D arrows) and
// image/ShapePaintingLine.cpp. Scripts bind its fields and members through script/api/line.txt, so a changed
// signature needs its row there changed too.
#include "engine/core/Optional.hpp"
#include "engine/core/YesNo.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Palette.hpp"

namespace vlk
{
	class Image;
	struct RectF;
	struct LineStyle;
	struct Bezier2;
	struct Bezier3;
	struct Rect;
	struct Circle;
	struct Ellipse;
	struct Triangle;
	struct Quad;
	struct RoundRect;
	class Polygon;
	class LineString;

	/// A line segment from begin to end.
	struct Line
	{
		Vec2 begin;

		Vec2 end;

		constexpr Line() noexcept = default;

		constexpr Line(const double x0, const double y0, const double x1, const double y1) noexcept
			: begin{ x0, y0 },
			  end{ x1, y1 }
		{}

		constexpr Line(const Vec2 _begin, const Vec2 _end) noexcept
			: begin{ _begin },
			  end{ _end }
		{}

		[[nodiscard]] friend constexpr bool operator==(const Line&, const Line&) noexcept = default;

		/// end - begin
		[[nodiscard]] constexpr Vec2 vector() const noexcept { return (end - begin); }

		[[nodiscard]] RectF boundingRect() const noexcept;

		/// Both ends moved outward by length along the direction (inward for a negative length); a line of length 0
		/// is returned unchanged.
		[[nodiscard]] Line stretched(double length) const noexcept;

		/// The point of the segment nearest to p.
		[[nodiscard]] Vec2 closest(Vec2 p) const noexcept;

		/// The sub-segment between the fractions t and t + length; a negative length gives the part that ends at t.
		[[nodiscard]] Line extractLine(double t, double length) const noexcept;

		/// The point where the two segments meet. Collinear segments that overlap give an engaged (NaN, NaN).
		[[nodiscard]] Optional<Vec2> intersectsAt(const Line& other) const noexcept;

		// Drawing: square caps and thickness 1 unless given; one colour per end. Nothing is checked before the call.

		const Line& draw(const ColorF& color = Palette::White) const;

		const Line& draw(const ColorF& colorBegin, const ColorF& colorEnd) const;

		const Line& draw(double thickness, const ColorF& color = Palette::White) const;

		const Line& draw(double thickness, const ColorF& colorBegin, const ColorF& colorEnd) const;

		const Line& draw(const LineStyle& style, double thickness, const ColorF& color = Palette::White) const;

		const Line& draw(
			const LineStyle& style, double thickness, const ColorF& colorBegin, const ColorF& colorEnd) const;

		/// The filled arrow shape from begin to end (see Shape2D::Arrow).
		const Line& drawArrow(
			double width = 1.0, const Vec2& headSize = Vec2{ 5.0, 5.0 }, const ColorF& color = Palette::White) const;

		/// The filled arrow shape with a head at both ends (see Shape2D::DoubleHeadedArrow).
		const Line& drawDoubleHeadedArrow(
			double width = 1.0, const Vec2& headSize = Vec2{ 5.0, 5.0 }, const ColorF& color = Palette::White) const;

		// Setters, measures, points and shape tests.

		constexpr Line(const Vec2 _begin, const double x1, const double y1) noexcept
			: begin{ _begin },
			  end{ x1, y1 }
		{}

		constexpr Line(const double x0, const double y0, const Vec2 _end) noexcept
			: begin{ x0, y0 },
			  end{ _end }
		{}

		constexpr Line& set(const double x0, const double y0, const double x1, const double y1) noexcept
		{
			return set(Vec2{ x0, y0 }, Vec2{ x1, y1 });
		}

		constexpr Line& set(const Vec2 _begin, const double x1, const double y1) noexcept
		{
			return set(_begin, Vec2{ x1, y1 });
		}

		constexpr Line& set(const double x0, const double y0, const Vec2 _end) noexcept
		{
			return set(Vec2{ x0, y0 }, _end);
		}

		constexpr Line& set(const Vec2 _begin, const Vec2 _end) noexcept
		{
			begin = _begin;
			end = _end;
			return *this;
		}

		constexpr Line& set(const Line& line) noexcept { return set(line.begin, line.end); }

		[[nodiscard]] constexpr Line movedBy(const double dx, const double dy) const noexcept
		{
			return movedBy(Vec2{ dx, dy });
		}

		[[nodiscard]] constexpr Line movedBy(const Vec2 d) const noexcept { return Line{ (begin + d), (end + d) }; }

		constexpr Line& moveBy(const double dx, const double dy) noexcept { return (*this = movedBy(dx, dy)); }

		constexpr Line& moveBy(const Vec2 d) noexcept { return (*this = movedBy(d)); }

		/// begin moved back by lengthBegin and end forward by lengthEnd along the direction (negative shortens); a
		/// line of length 0 is returned unchanged.
		[[nodiscard]] Line stretched(double lengthBegin, double lengthEnd) const noexcept;

		/// (d.y, -d.x) normalised, (0, 0) for a line of length 0.
		[[nodiscard]] Vec2 normal() const noexcept;

		[[nodiscard]] constexpr Line reversed() const noexcept { return Line{ end, begin }; }

		constexpr Line& reverse() noexcept { return (*this = reversed()); }

		/// begin and end differ (a NaN coordinate counts as different).
		[[nodiscard]] constexpr bool hasLength() const noexcept { return (begin != end); }

		[[nodiscard]] double length() const noexcept { return vector().length(); }

		[[nodiscard]] constexpr double lengthSq() const noexcept { return vector().lengthSq(); }

		/// begin for 0, end for 1; std::out_of_range for other indices.
		[[nodiscard]] Vec2& p(size_t index);

		[[nodiscard]] const Vec2& p(size_t index) const;

		[[nodiscard]] Vec2 point(size_t index) const;

		/// begin + d t; t is not clamped.
		[[nodiscard]] constexpr Vec2 position(const double t) const noexcept { return (begin + (vector() * t)); }

		[[nodiscard]] constexpr Vec2 center() const noexcept { return ((begin + end) * 0.5); }

		/// a + (b - a) t for each of the four coordinates.
		[[nodiscard]] constexpr Line lerp(const Line& other, const double t) const noexcept
		{
			return Line{ begin.lerp(other.begin, t), end.lerp(other.end, t) };
		}

		/// 64-bit FNV-1a over the bytes of the four coordinates.
		[[nodiscard]] uint64 hash() const noexcept;

		/// Points count when closer than 1 to the segment.
		[[nodiscard]] bool intersects(const Point& other) const noexcept;
		[[nodiscard]] bool intersects(const Vec2& other) const noexcept;
		[[nodiscard]] bool intersects(const Line& other) const noexcept;
		[[nodiscard]] bool intersects(const Bezier2& other) const;
		[[nodiscard]] bool intersects(const Bezier3& other) const;
		[[nodiscard]] bool intersects(const Rect& other) const noexcept;
		[[nodiscard]] bool intersects(const RectF& other) const noexcept;
		[[nodiscard]] bool intersects(const Circle& other) const noexcept;
		[[nodiscard]] bool intersects(const Ellipse& other) const noexcept;
		[[nodiscard]] bool intersects(const Triangle& other) const noexcept;
		[[nodiscard]] bool intersects(const Quad& other) const noexcept;
		[[nodiscard]] bool intersects(const RoundRect& other) const noexcept;
		[[nodiscard]] bool intersects(const Polygon& other) const noexcept;
		[[nodiscard]] bool intersects(const LineString& other) const noexcept;

		// Painting into an Image, the ends truncated to whole pixels; nothing for a thickness of 0 or less, a
		// non-finite end or one beyond +-32767. paint blends each covered pixel once (r, g, b by the colour's alpha,
		// the pixel's alpha kept); overwrite draws with OpenCV (all four bytes), and a thickness OpenCV refuses
		// leaves the image as it is and logs one fail line.

		const Line& paint(Image& image, const Color& color) const;

		const Line& paint(Image& image, int32 thickness, const Color& color) const;

		const Line& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const Line& overwrite(
			Image& image, int32 thickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		/// The arrow shape (see Shape2D::Arrow) as a polygon, painted or overwritten (antialiased).
		const Line& paintArrow(Image& image, double width, const Vec2& headSize, const Color& color) const;

		const Line& overwriteArrow(Image& image, double width, const Vec2& headSize, const Color& color) const;

		const Line& paintDoubleHeadedArrow(Image& image, double width, const Vec2& headSize, const Color& color) const;

		const Line& overwriteDoubleHeadedArrow(
			Image& image, double width, const Vec2& headSize, const Color& color) const;
	};
}
