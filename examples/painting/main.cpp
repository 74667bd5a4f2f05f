// Shapes painted straight into images on the processor, without the renderer: a red disc overwritten onto black
// (saved as circle.png), and one picture of every shape's paint and overwrite forms (saved as shapes.png).
//   example-painting [folder]
// The files go to the given folder, or to the current one.
#include <cstdio>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	void Show(const String& line)
	{
		std::puts(line.toUTF8().c_str());
	}

	[[nodiscard]] Image Shapes()
	{
		Image image{ 320, 240, Color{ 24, 28, 40 } };

		// Filled shapes: "paint" blends by the colour's alpha and keeps the pixel's alpha, "overwrite" replaces all
		// four bytes (with antialiased edges unless asked otherwise).
		Rect{ 10, 10, 60, 40 }.overwrite(image, Color{ 200, 60, 60 });
		Rect{ 40, 30, 60, 40 }.paint(image, Color{ 60, 200, 90, 128 });
		Circle{ 150, 40, 28 }.overwrite(image, Color{ 240, 200, 60 });
		Circle{ 175, 55, 22 }.paint(image, Color{ 60, 120, 240, 140 }, Antialiased::No);
		Ellipse{ 260, 40, 45, 22 }.paint(image, Color{ 250, 250, 250, 100 });
		Triangle{ Vec2{ 20, 160 }, Vec2{ 70, 90 }, Vec2{ 110, 170 } }.overwrite(image, Color{ 90, 200, 220 });
		Quad{ Vec2{ 130, 100 }, Vec2{ 200, 95 }, Vec2{ 190, 160 }, Vec2{ 140, 170 } }.paint(
			image, Color{ 220, 120, 250, 160 });
		RoundRect{ 220, 90, 80, 60, 14 }.overwrite(image, Color{ 120, 90, 200 });

		// A polygon with a hole, placed by an offset; the hole stays as it was.
		const Polygon ring{ Array<Vec2>{ { 0, 0 }, { 60, 0 }, { 60, 50 }, { 0, 50 } },
			Array<Array<Vec2>>{ Array<Vec2>{ { 20, 15 }, { 20, 35 }, { 40, 35 }, { 40, 15 } } } };
		ring.paint(image, Vec2{ 240, 175 }, Color{ 250, 160, 60, 200 });

		// Frames and strokes.
		Rect{ 10, 185, 70, 45 }.overwriteFrame(image, 2, 2, Color{ 250, 250, 250 });
		Circle{ 130, 205, 22 }.overwriteFrame(image, 3, 1, Color{ 60, 220, 120 });
		Quad{ Vec2{ 170, 185 }, Vec2{ 225, 190 }, Vec2{ 215, 230 }, Vec2{ 165, 225 } }.paintFrame(
			image, 3, Color{ 250, 80, 80, 180 });
		const LineString zigzag{ { 10, 80 }, { 40, 60 }, { 70, 80 }, { 100, 60 }, { 130, 80 } };
		zigzag.paint(image, 5, Color{ 250, 250, 120, 128 });
		Line{ 140, 70, 300, 70 }.overwriteArrow(image, 4, Vec2{ 14, 14 }, Color{ 250, 250, 250 });
		return image;
	}
}

int main(int argc, char* argv[])
{
	try
	{
		// The image encoder is an engine component; no window is opened.
		VelkorEngine engine;
		detail::InitializeEngine();
		const String folder = ((argc > 1) ? (TextCodec::DecodeUTF8(argv[1]) + U"/") : String{});

		// The disc of centre (32, 32) and radius 10, antialiased.
		Image circle{ 64, 64, Palette::Black };
		Circle{ 32, 32, 10 }.overwrite(circle, Palette::Red);
		const String circlePath = (folder + U"circle.png");
		if (not circle.save(circlePath))
		{
			Show(Fmt(U"Saving {} failed", circlePath));
			return 1;
		}
		Show(Fmt(U"Saved {}: a red disc on {} x {}, centre pixel {}", circlePath, circle.width(), circle.height(),
			circle[Point{ 32, 32 }]));

		const Image shapes = Shapes();
		const String shapesPath = (folder + U"shapes.png");
		if (not shapes.save(shapesPath))
		{
			Show(Fmt(U"Saving {} failed", shapesPath));
			return 1;
		}
		Show(Fmt(U"Saved {}: {} x {}", shapesPath, shapes.width(), shapes.height()));
	}
	catch (const Error& error)
	{
		std::fprintf(stderr, "%s\n", Fmt(U"{}", error).toUTF8().c_str());
		return 1;
	}
	return 0;
}
