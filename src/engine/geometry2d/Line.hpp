#pragma once
#include "engine/core/Optional.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/YesNo.hpp"
#include "engine/image/Palette.hpp"

namespace vlk
{
	class Image;
	struct RectF;
	struct LineStyle;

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
