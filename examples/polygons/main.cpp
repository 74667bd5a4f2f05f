// Polygons with holes: a plate with holes cut by addHole, a self-crossing bow tie repaired into its two lobes, a
// letter O made from two rings as a glyph outline is, and a polygon turning every frame, drawn filled, framed and as
// its triangle wireframe. The polygon under the mouse lights up; the holes do not count as inside.
// The window's close button ends it; with VELKOR_NONINTERACTIVE=1 it ends by itself after a few frames.
// It needs a display for its window.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}

	/// A ring of n points clockwise on screen (an outline), or counter-clockwise (a counter).
	[[nodiscard]] Array<Vec2> CircleRing(const Vec2 center, const double radius, const int n, const bool clockwise)
	{
		Array<Vec2> ring;
		for (int i = 0; i < n; ++i)
		{
			const double t = (((clockwise ? 2.0 : -2.0) * std::numbers::pi * i) / n);
			ring.push_back(center + Vec2{ (radius * std::sin(t)), (-radius * std::cos(t)) });
		}
		return ring;
	}

	/// Filled, lighter under the mouse, with its outline and holes framed.
	void DrawHighlighted(const Polygon& polygon, const ColorF& color)
	{
		polygon.draw(polygon.mouseOver() ? color.lerp(Palette::White, 0.4) : color);
		polygon.drawFrame(2, Palette::White);
	}
}

void Main()
{
	Scene::SetBackground(ColorF{ 0.12, 0.14, 0.18 });

	// A plate with three holes, each from a shape.
	Polygon plate = RectF{ 40, 40, 220, 160 }.rounded(20, 20, 20, 20);
	plate.addHole(Circle{ 100, 120, 30 });
	plate.addHole(RectF{ 160, 80, 60, 40 });
	plate.addHole(Triangle{ 160, 150, 220, 150, 190, 185 });

	// A bow tie crosses itself, so the constructor refuses it; the repair gives its two lobes.
	const Array<Vec2> bowTie{ Vec2{ 320, 60 }, Vec2{ 480, 60 }, Vec2{ 320, 200 }, Vec2{ 480, 200 } };
	const Array<Polygon> lobes = ShapeMath::BuildCorrectedPolygons(bowTie, {});

	// A glyph-like O: a clockwise outline and a counter-clockwise counter become one polygon with a hole.
	const Array<Polygon> letter = ShapeMath::RingsToPolygons(
		{ CircleRing(Vec2{ 620, 130 }, 80, 48, true), CircleRing(Vec2{ 620, 130 }, 45, 32, false) });

	// The turning polygon: a star with a hole, rotated in place about its centre each frame.
	Array<Vec2> starRing;
	for (int i = 0; i < 10; ++i)
	{
		const double t = ((std::numbers::pi * i) / 5);
		const double r = (((i % 2) == 0) ? 90.0 : 40.0);
		starRing.push_back(Vec2{ (400 + (r * std::sin(t))), (400 - (r * std::cos(t))) });
	}
	Polygon spinner{ starRing };
	spinner.addHole(Circle{ 400, 400, 25 });

	std::printf("plate: %zu holes\n", plate.num_holes());
	std::printf("bow tie: %zu lobes\n", lobes.size());
	std::printf("letter O: %zu polygon, %zu hole\n", letter.size(), (letter.isEmpty() ? 0 : letter[0].num_holes()));

	for (int frame = 0; System::Update(); ++frame)
	{
		DrawHighlighted(plate, Palette::Steelblue);

		for (const Polygon& lobe : lobes)
		{
			DrawHighlighted(lobe, Palette::Orange);
		}

		for (const Polygon& part : letter)
		{
			DrawHighlighted(part, Palette::Seagreen);
		}

		spinner.rotateAt(Vec2{ 400, 400 }, (Scene::DeltaTime() * 0.8));
		spinner.draw(spinner.mouseOver() ? Palette::Gold : Palette::Goldenrod);
		spinner.drawWireframe(1, ColorF{ 0.0, 0.4 });
		spinner.drawFrame(3, Palette::White);
		// The same polygon drawn again through the renderer's rotation, without changing it.
		spinner.drawTransformed((Scene::Time() * -0.5), Vec2{ 250, 0 }, ColorF{ 1.0, 0.3 });

		if (NonInteractive() && (frame == 5))
		{
			System::Exit();
		}
	}
}
