// The training field that the main scene draws under its camera: the ground, the 500 and 50 grids, and twelve figures
// at fixed places (four sets of concentric outlines, the square, emergency, figure-eight and pirouette courses with
// their helipad marks, and four S-curve lanes), in field units. Every frame draws only what the view shows: a figure
// whose bounds miss the view is skipped, and the grids cover the view alone and stop at a fixed line count, so a
// stray camera scale cannot stall a frame.
#include "app/sim/Field.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/2d/Graphics2D.hpp"

namespace Tarnwick
{
	namespace
	{
		constexpr vlk::ColorF Ground = Field::GroundColor;
		const vlk::ColorF LineColour{ Field::LineColor };
		/// Enough for the smallest camera scale at any common width; a bad scale cannot loop for ever.
		constexpr int MaxGridLines = 4096;

		[[nodiscard]] vlk::RectF Centred(const vlk::Vec2& centre, const double w, const double h) noexcept
		{
			return vlk::RectF{ centre.x - w / 2, centre.y - h / 2, w, h };
		}

		[[nodiscard]] double Radians(const double degrees) noexcept
		{
			return degrees * std::numbers::pi / 180.0;
		}

		// Starts at the multiple of step at or before the view's edge, so the lines stay fixed on
		// the field while the camera moves: with view.x = -730 and a step of 500, floor(-1.46) is
		// -2 and the first line is at -1000. Both loops share one count, so vertical lines that
		// use up the limit leave none for the horizontal ones.
		void DrawGrid(const vlk::RectF& view, const double step, const double thickness)
		{
			int lines = 0;
			for (double x = std::floor(view.x / step) * step; x < view.x + view.w && lines < MaxGridLines; x += step)
			{
				vlk::Line{ x, view.y + view.h, x, view.y }.draw(thickness, LineColour);
				++lines;
			}
			for (double y = std::floor(view.y / step) * step; y < view.y + view.h && lines < MaxGridLines; y += step)
			{
				vlk::Line{ view.x, y, view.x + view.w, y }.draw(thickness, LineColour);
				++lines;
			}
		}

		// Rectangles that only touch do not overlap: 0 to 10 against 10 to 20 gives a width of 0.
		// A zero-size rectangle never passes, so Field::Draw tests for it separately.
		[[nodiscard]] bool Overlaps(const vlk::RectF& a, const vlk::RectF& b) noexcept
		{
			const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
			const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
			return (w > 0.0) && (h > 0.0);
		}

		// Radii and line width are in figure units, which Draw multiplies by the scale of 50,
		// while boundsSide is already in field units. The bounds are not derived from the radii,
		// so changing one calls for checking the other.
		template <class Painter>
		std::shared_ptr<FieldLine> Concentric(
			const vlk::Vec2& position, std::initializer_list<double> radii, const double boundsSide, Painter painter)
		{
			auto figure = std::make_shared<FieldLine_Concentric>();
			figure->scale = 50.0;
			figure->position = position;
			figure->radii = vlk::Array<double>(radii);
			figure->lineWidth = 1.0;
			figure->bounds = Centred(position, boundsSide, boundsSide);
			figure->painter = painter;
			return figure;
		}

		template <class Course>
		std::shared_ptr<Course> Placed(const vlk::Vec2& position, const double scale)
		{
			auto course = std::make_shared<Course>();
			course->scale = scale;
			// The scale must be set first, because SetPosition multiplies the default bounds by
			// it.
			course->SetPosition(position);
			return course;
		}

		std::shared_ptr<FieldLine> Lane(
			const vlk::Vec2& position, const vlk::int32 direction, const double radius, const vlk::int32 count)
		{
			auto lane = Placed<SCurveCourse>(position, 150.0);
			// The setters follow the placing, since each rebuilds the bounds from the current
			// position and scale.
			lane->SetDirection(direction);
			lane->SetRadius(radius);
			lane->SetCount(count);
			return lane;
		}
	}

	void FieldLine_Concentric::Draw() const
	{
		for (const double r : radii)
		{
			painter(position, r * scale, lineWidth * scale, Field::LineColor);
		}
	}

	// Keeps only the size of the old bounds: at scale 120, 21 x 13 becomes 2520 x 1560. A second
	// call would multiply that again, so a figure is placed once.
	void FieldLine_ScaledShape::SetPosition(const vlk::Vec2& p)
	{
		position = p;
		bounds = Centred(p, bounds.w * scale, bounds.h * scale);
	}

	// The rectangle shrinks by half a line width on each side, so the line's outer edge lands on
	// the given size: for 18 x 10 and a = 1 the line runs along 17 x 9 and covers 16 x 8 to 18 x
	// 10, times scale.
	void FieldLine_ScaledShape::DrawFrame(
		const vlk::Vec2& size, const double a, const double b, const vlk::Color& colour) const
	{
		Centred(position, (size.x - a) * scale, (size.y - a) * scale).drawFrame(a * b, vlk::ColorF{ colour });
	}

	// The centre c is in figure units relative to position, and k, not the scale member, turns
	// them into field units.
	void FieldLine_ScaledShape::DrawHelipadMark(
		const vlk::Vec2& c, const double k, const double t, const vlk::Color& colour) const
	{
		const vlk::ColorF lineColour{ colour };
		const auto at = [&](const double x, const double y) { return position + vlk::Vec2{ x, y } * k; };
		vlk::Line{ at(c.x - 0.4, c.y), at(c.x + 0.4, c.y) }.draw(k * t, lineColour);
		vlk::Line{ at(c.x - 0.4, c.y - 0.6), at(c.x - 0.4, c.y + 0.6) }.draw(k * t, lineColour);
		vlk::Line{ at(c.x + 0.4, c.y - 0.6), at(c.x + 0.4, c.y + 0.6) }.draw(k * t, lineColour);
	}

	SquareCourse::SquareCourse()
	{
		bounds = vlk::RectF{ -10.5, -6.5, 21.0, 13.0 };
	}

	// The order matters: the ground patch hides the grids under the course, and the
	// ground-coloured circle cuts a hole in the 10 x 2 bar for the mark.
	void SquareCourse::Draw() const
	{
		const double k = scale;
		Centred(position, 21 * k, 13 * k).draw(Ground);
		DrawFrame(vlk::Vec2{ 18.0, 10.0 }, 1.0, k, Field::LineColor);
		Centred(position, 10 * k, 2 * k).draw(LineColour);
		vlk::Circle{ position, k }.draw(Ground);
		DrawHelipadMark(vlk::Vec2{ 0.0, 0.0 }, k, 0.1, Field::LineColor);
		for (const vlk::Vec2 dot : { vlk::Vec2{ 0.0, 2.5 }, vlk::Vec2{ -6.5, 2.5 }, vlk::Vec2{ 6.5, 2.5 },
				 vlk::Vec2{ -6.5, -2.5 }, vlk::Vec2{ 6.5, -2.5 } })
		{
			vlk::Circle{ position + dot * k, 0.3 * k }.draw(LineColour);
		}
	}

	EmergencyCourse::EmergencyCourse()
	{
		bounds = vlk::RectF{ -10.5, -4.0, 21.0, 8.0 };
	}

	// The pad's centre at y = -2.5 lies on the edge of the frame line, which covers -2.5 to -1.5.
	// Drawn after the frame, the pad's fill breaks that line.
	void EmergencyCourse::Draw() const
	{
		const double k = scale;
		Centred(position, 21 * k, 8 * k).draw(Ground);
		DrawFrame(vlk::Vec2{ 18.0, 5.0 }, 1.0, k, Field::LineColor);
		// The fill covers the inner half of the outline.
		const vlk::Circle pad{ position + vlk::Vec2{ 0.0, -2.5 } * k, k };
		pad.drawFrame(0.1 * k, LineColour);
		pad.draw(Ground);
		DrawHelipadMark(vlk::Vec2{ 0.0, -2.5 }, k, 0.1, Field::LineColor);
		for (const vlk::Vec2 dot : { vlk::Vec2{ 0.0, 0.0 }, vlk::Vec2{ -6.5, 0.0 }, vlk::Vec2{ 6.5, 0.0 } })
		{
			vlk::Circle{ position + dot * k, 0.3 * k }.draw(LineColour);
		}
	}

	// No default bounds are set for this course, so they stay zero-size and it is drawn whatever
	// the view.
	void FigureEightCourse::Draw() const
	{
		const double k = scale;
		Centred(position, 18 * k, 13 * k).draw(Ground);
		DrawFrame(vlk::Vec2{ 15.0, 10.0 }, 1.0, k, Field::LineColor);
		vlk::Circle{ position, k }.drawFrame(0.1 * k, LineColour);
		DrawHelipadMark(vlk::Vec2{ 0.0, 0.0 }, k, 0.1, Field::LineColor);
		vlk::Circle{ position + vlk::Vec2{ -2.5, 0.0 } * k, k }.draw(LineColour);
		vlk::Circle{ position + vlk::Vec2{ 2.5, 0.0 } * k, k }.draw(LineColour);
	}

	// Never skipped either, for want of default bounds. The thick ring covers 1.25 to 1.75 units
	// from the centre and the thin one 0.95 to 1.05, with ground between them.
	void PirouetteHoveringCourse::Draw() const
	{
		const double k = scale;
		Centred(position, 10 * k, 10 * k).draw(Ground);
		vlk::Circle{ position, 1.5 * k }.drawFrame(0.5 * k, LineColour);
		vlk::Circle{ position, k }.drawFrame(0.1 * k, LineColour);
		DrawHelipadMark(vlk::Vec2{ 0.0, 0.0 }, k, 0.1, Field::LineColor);
	}

	SCurveCourse::SCurveCourse()
	{
		bounds = vlk::RectF{ -5.0, -5.0, 100.0, 10.0 };
	}

	void SCurveCourse::SetDirection(const vlk::int32 value)
	{
		direction = value;
		updateBounds();
	}

	void SCurveCourse::SetRadius(const double value)
	{
		radius = value;
		updateBounds();
	}

	void SCurveCourse::SetCount(const vlk::int32 value)
	{
		count = value;
		updateBounds();
	}

	// Computes the bounds afresh in field units, so the setters may run in any order and
	// repeatedly. Radius 5, scale 150 and count 5 give a side of 1500 and a length of 15000. That
	// allows 4 radii a segment, while the arcs advance only about 2.83, so the box is longer than
	// the lane.
	void SCurveCourse::updateBounds()
	{
		const double side = 2.0 * radius * scale;
		const double length = 2.0 * count * side;
		bounds = vlk::RectF{ position.x - radius * scale, position.y - radius * scale, side, side };
		if (direction == 1)
		{
			bounds.w = length;
		}
		else
		{
			bounds.h = length;
		}
	}

	void SCurveCourse::Draw() const
	{
		const double k = scale;
		// Both a centre's distance from the lane's axis and half the chord of a quarter arc, so
		// the arcs meet on the axis. For radius 5 it is about 3.54, and a segment advances 4 * a,
		// about 14.14 units.
		const double a = radius * std::numbers::sqrt2 / 2;
		const double t = 0.2 * k;
		// Draws both edges of the lane round one centre. Neighbouring centres are 2 * radius
		// apart, on opposite sides of the axis, so at a joint the inner edge of one arc runs into
		// the outer edge of the next.
		const auto arc = [&](const vlk::Vec2& centre, const double startDegrees) {
			// The inner line before the outer one.
			for (const double r : { radius - 0.8, radius + 0.8 })
			{
				vlk::Circle{ position + centre * k, r * k }.drawArc(
					Radians(startDegrees), Radians(90.0), t, t, LineColour);
			}
		};
		for (vlk::int32 i = 0; i < count; ++i)
		{
			const double u = i * 4.0 * a;
			if (direction == 1)
			{
				arc(vlk::Vec2{ u, -a }, 135.0);
				arc(vlk::Vec2{ u + 2.0 * a, a }, 315.0);
			}
			else
			{
				arc(vlk::Vec2{ -a, u }, 45.0);
				arc(vlk::Vec2{ a, u + 2.0 * a }, 225.0);
			}
		}
	}

	Field::Field()
	{
		lines.reserve(12);
		// The largest circle has a radius of 39 * 50 = 1950; half of its 50 thick line takes it to
		// 1975, within the 2000 that the bounds reach.
		lines.push_back(Concentric(vlk::Vec2{ 0.0, 0.0 }, { 3, 9, 15, 27, 39 }, 80.0 * 50.0,
			[](const vlk::Vec2& c, const double q, const double thickness, const vlk::Color& colour) {
				vlk::Circle{ c, q }.drawFrame(thickness, vlk::ColorF{ colour });
			}));
		lines.push_back(Concentric(vlk::Vec2{ 3000.0, 0.0 }, { 21, 28 }, 55.0 * 50.0,
			[](const vlk::Vec2& c, const double q, const double thickness, const vlk::Color& colour) {
				// 0.866 as drawn, not the exact sine of 60 degrees.
				vlk::Triangle{
					vlk::Vec2{ c.x + q, c.y }, vlk::Vec2{ c.x - 0.5 * q, c.y + 0.866 * q },
					vlk::Vec2{ c.x - 0.5 * q, c.y - 0.866 * q }
				}.drawFrame(thickness, vlk::ColorF{ colour });
			}));
		lines.push_back(Concentric(vlk::Vec2{ 3000.0, -2500.0 }, { 25, 32 }, 90.0 * 50.0,
			[](const vlk::Vec2& c, const double q, const double thickness, const vlk::Color& colour) {
				// Here q is the full side, not a radius: 25 gives a square of 1250.
				Centred(c, q, q).drawFrame(thickness, vlk::ColorF{ colour });
			}));
		lines.push_back(Concentric(vlk::Vec2{ 7000.0, 0.0 }, { 22, 27 }, 4500.0,
			[](const vlk::Vec2& c, const double q, const double thickness, const vlk::Color& colour) {
				vlk::Shape2D::Pentagon(q, c, 0.0).drawFrame(thickness, vlk::ColorF{ colour });
			}));
		lines.push_back(Placed<SquareCourse>(vlk::Vec2{ -3500.0, 0.0 }, 120.0));
		lines.push_back(Placed<EmergencyCourse>(vlk::Vec2{ -3500.0, -2000.0 }, 120.0));
		lines.push_back(Placed<FigureEightCourse>(vlk::Vec2{ -3500.0, 2000.0 }, 120.0));
		lines.push_back(Placed<PirouetteHoveringCourse>(vlk::Vec2{ 0.0, -3000.0 }, 120.0));
		lines.push_back(Lane(vlk::Vec2{ 0.0, 2500.0 }, 1, 5.0, 5));
		lines.push_back(Lane(vlk::Vec2{ 0.0, 4000.0 }, 1, 20.0, 2));
		lines.push_back(Lane(vlk::Vec2{ -5500.0, -4000.0 }, 0, 5.0, 5));
		lines.push_back(Lane(vlk::Vec2{ -7000.0, -4000.0 }, 0, 20.0, 2));
	}

	void Field::Draw(const vlk::Camera2D& camera) const
	{
		const double s = camera.getScale();
		// The negated comparison also catches NaN.
		if (!(s > 0.0) || !std::isfinite(s))
		{
			// No view to step a grid across: only the ground.
			vlk::RectF{ -1e7, -1e7, 2e7, 2e7 }.draw(Ground);
			return;
		}
		const vlk::Point target = vlk::Graphics2D::GetRenderTargetSize();
		const vlk::Vec2 c = camera.getCenter();
		// A target 1280 wide at scale 0.5 shows 2560 field units, 1280 on each side of the centre.
		const vlk::RectF view{ c.x - target.x / 2.0 / s, c.y - target.y / 2.0 / s, target.x / s, target.y / s };
		view.draw(Ground);
		DrawGrid(view, 500.0, 6.0);
		DrawGrid(view, 50.0, 2.0);
		for (const std::shared_ptr<FieldLine>& figure : lines)
		{
			const vlk::RectF& b = figure->bounds;
			if ((b.w == 0.0 && b.h == 0.0) || Overlaps(b, view))
			{
				figure->Draw();
			}
		}
	}
}
