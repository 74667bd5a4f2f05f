// Line strings and splines in one window: a closed spline through six drifting points with its round buffer, a dot
// that travels along it by distance, the curve simplified and densified side by side with their points marked, a Catmull-Rom curve
// through a zigzag with the normals at its corners and the zigzag's mitred buffer, and the piece of a path between two distances.
// The window's close button ends it; with VELKOR_NONINTERACTIVE=1 it ends by itself after a few frames.
// It needs a display for its window.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}

	/// Six points round a centre, each drifting on its own slow circle.
	[[nodiscard]] Array<Vec2> DriftingPoints(const Vec2 centre, const double radius, const double time)
	{
		Array<Vec2> points;

		for (int32 i = 0; i < 6; ++i)
		{
			const double angle = (i * 1.0471975511965976);
			const double wobble = (radius * 0.25);
			const Vec2 home{ (centre.x + (radius * std::sin(angle))), (centre.y - (radius * std::cos(angle))) };
			points.push_back(home + Vec2{ (wobble * std::cos(time + i)), (wobble * std::sin((time * 1.3) + i)) });
		}

		return points;
	}

	void MarkPoints(const LineString& points, const ColorF& color)
	{
		for (const Vec2& p : points)
		{
			Circle{ p, 3 }.draw(color);
		}
	}
}

void Main()
{
	Scene::SetBackground(ColorF{ 0.12, 0.14, 0.18 });
	const LineString zigzag{ Vec2{ 440, 80 }, Vec2{ 520, 200 }, Vec2{ 600, 90 }, Vec2{ 680, 210 }, Vec2{ 760, 100 } };

	for (int frame = 0; System::Update(); ++frame)
	{
		const double time = Scene::Time();

		// The ring through the drifting points, and a dot running round it at 120 pixels a second.
		const Spline2D spline{ DriftingPoints(Vec2{ 200, 160 }, 110, time), CloseRing::Yes };
		// Its round buffer: a band 12 either side, the inside kept as a hole.
		spline.calculateRoundBuffer(12, 24, 24).draw(ColorF{ 0.3, 0.6, 1.0, 0.3 });
		spline.draw(4, Palette::Skyblue);
		const LineString curve = spline.asLineString(24);
		const double length = curve.calculateLength();
		const Vec2 dot = curve.calculatePointFromOrigin(std::fmod((time * 120), length));
		Circle{ dot, 8 }.draw(Palette::Orange);

		// The same curve thinned out (left) and filled in (right), moved apart to compare.
		const LineString thin = curve.simplified(6.0, CloseRing::Yes).moveBy(0, 280);
		thin.drawClosed(2, Palette::Lightgreen);
		MarkPoints(thin, Palette::Lime);
		const LineString dense = curve.simplified(6.0, CloseRing::Yes).densified(10.0, CloseRing::Yes).moveBy(260, 280);
		dense.drawClosed(2, Palette::Pink);
		MarkPoints(dense, Palette::Hotpink);

		// A smooth curve through the zigzag's corners, with each corner's normal.
		zigzag.calculateBuffer(10).drawFrame(1, ColorF{ 1.0, 0.5 });
		zigzag.draw(1, ColorF{ 1.0, 0.4 });
		zigzag.catmullRom(16).draw(3, Palette::Gold);

		for (size_t i = 1; (i + 1) < zigzag.size(); ++i)
		{
			Line{ zigzag[i], (zigzag[i] + (zigzag.normalAtPoint(i) * 30)) }.drawArrow(2, Vec2{ 8, 8 }, Palette::White);
		}

		// The part of the zigzag between two distances that slide along it.
		const double start = std::fmod((time * 80), zigzag.calculateLength());
		zigzag.movedBy(0, 200).extractLineString(start, 120).draw(LineStyle::RoundCap, 8, Palette::Violet);

		if (NonInteractive() && (frame == 5))
		{
			System::Exit();
		}
	}
}
