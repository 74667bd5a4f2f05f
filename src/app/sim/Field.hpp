#pragma once
#include <functional>
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"

namespace vlk
{
	class Camera2D;
}

namespace Tarnwick
{
	/// One figure painted on the field.
	struct FieldLine
	{
		/// Centre or start of the figure.
		vlk::Vec2 position{ 0.0, 0.0 };
		/// Skips the figure when it lies outside the view; a zero-size rectangle is always drawn.
		vlk::RectF bounds{ 0.0, 0.0, 0.0, 0.0 };
		/// Field units per figure unit.
		double scale = 1.0;

		virtual ~FieldLine() = default;

		/// Draws under the current transform.
		virtual void Draw() const = 0;
	};

	/// Concentric outlines drawn by a painter (centre, size, thickness, colour).
	struct FieldLine_Concentric : FieldLine
	{
		std::function<void(const vlk::Vec2&, double, double, const vlk::Color&)> painter =
			[](const vlk::Vec2&, double, double, const vlk::Color&) {};
		vlk::Array<double> radii;
		double lineWidth = 100.0;

		void Draw() const override;
	};

	/// The courses: figures in units of `scale` around `position`.
	struct FieldLine_ScaledShape : FieldLine
	{
		/// Moves the figure and scales its default bounds once, centred on `p`.
		void SetPosition(const vlk::Vec2& p);

		/// The outline of a (w - a) x (h - a) rectangle (times scale) with a line of a x b, centred on the edge.
		void DrawFrame(const vlk::Vec2& size, double a, double b, const vlk::Color& colour) const;

		/// An H of three lines of thickness k x t around c.
		void DrawHelipadMark(const vlk::Vec2& c, double k, double t, const vlk::Color& colour) const;
	};

	struct SquareCourse : FieldLine_ScaledShape
	{
		SquareCourse();
		void Draw() const override;
	};

	struct EmergencyCourse : FieldLine_ScaledShape
	{
		EmergencyCourse();
		void Draw() const override;
	};

	struct FigureEightCourse : FieldLine_ScaledShape
	{
		void Draw() const override;
	};

	struct PirouetteHoveringCourse : FieldLine_ScaledShape
	{
		void Draw() const override;
	};

	/// A lane of alternating quarter arcs.
	struct SCurveCourse : FieldLine_ScaledShape
	{
		/// 1: along +x; any other value along +y.
		vlk::int32 direction = 1;
		double radius = 5.0;
		/// S segments.
		vlk::int32 count = 5;

		SCurveCourse();

		void SetDirection(vlk::int32 value);
		void SetRadius(double value);
		void SetCount(vlk::int32 value);
		void Draw() const override;

	private:
		void updateBounds();
	};

	/// The ground, its two grids and the twelve training figures.
	struct Field
	{
		/// In drawing order.
		vlk::Array<std::shared_ptr<FieldLine>> lines;

		Field();

		/// The view of the camera: ground, the 500 and 50 grids, then every figure that overlaps it.
		void Draw(const vlk::Camera2D& camera) const;

		static constexpr vlk::ColorF GroundColor{ 0.8, 0.8, 0.7, 1.0 };
		static constexpr vlk::Color LineColor{ 235, 235, 235, 255 };
	};
}
