// Image processing: a picture through the colour, effect, filter, warp and outline operations, each result's size
// printed and all of them laid out on one contact sheet.
//   example-imagefx [picture.png]
// Without an argument a 256 x 192 test picture is made. The sheet is saved as "imagefx.png".
#include <cstdio>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	void Show(const String& line)
	{
		std::puts(line.toUTF8().c_str());
	}

	/// Colour ramps with a checker and an opaque disc over a half-transparent ground, so that every operation shows.
	[[nodiscard]] Image TestPicture()
	{
		Image image{ 256, 192 };
		for (int32 y = 0; y < image.height(); ++y)
		{
			for (int32 x = 0; x < image.width(); ++x)
			{
				const bool checker = (((x / 16) + (y / 16)) % 2 == 0);
				const int32 dx = (x - 128), dy = (y - 96);
				const bool inDisc = ((dx * dx + dy * dy) < (70 * 70));
				image[y][x] = Color{ static_cast<uint8>(x), static_cast<uint8>(y + (checker ? 40 : 0)),
					static_cast<uint8>(255 - x), static_cast<uint8>(inDisc ? 255 : 90) };
			}
		}
		return image;
	}

	void Report(const char* name, const Image& image)
	{
		Show(Fmt(U"{}: {} x {}", TextCodec::DecodeUTF8(name), image.width(), image.height()));
	}
}

int main(int argc, char* argv[])
{
	try
	{
		VelkorEngine engine;
		detail::InitializeEngine();

		const Image source = (argc > 1) ? Image{ TextCodec::DecodeUTF8(argv[1]) } : TestPicture();
		if (!source)
		{
			Show(U"The picture could not be read");
			return 1;
		}
		Report("source", source);

		struct Step
		{
			const char* name;
			Image image;
		};
		const Step steps[] = {
			{ "source", source },
			{ "grayscale", source.grayscaled() },
			{ "posterize(4)", source.posterized(4) },
			{ "mosaic(8)", source.mosaiced(8) },
			{ "gaussianBlur(3)", source.gaussianBlurred(3) },
			{ "rotated(0.3)", source.rotated(0.3) },
			{ "fitted(128, 128)", source.fitted(128, 128) },
			{ "bordered(4, Black)", source.bordered(4, Palette::Black) },
		};
		for (std::size_t i = 1; i < std::size(steps); ++i)
		{
			Report(steps[i].name, steps[i].image);
		}

		// The outline of the opaque area, in pixels of the source.
		const Polygon outline = source.alphaToPolygon();
		const RectF box = outline.boundingRect();
		Show(Fmt(U"alphaToPolygon: {} points, area {:.0f}, box {:.1f}, {:.1f}, {:.1f} x {:.1f}",
			outline.outer().size(), outline.area(), box.x, box.y, box.w, box.h));

		// Four columns of cells, each result fitted into its cell over a grey ground.
		constexpr int32 Cell = 160;
		constexpr int32 Columns = 4;
		const int32 rows = static_cast<int32>((std::size(steps) + Columns - 1) / Columns);
		Image sheet{ static_cast<std::size_t>(Cell * Columns), static_cast<std::size_t>(Cell * rows),
			Color{ 64, 64, 64 } };
		for (std::size_t i = 0; i < std::size(steps); ++i)
		{
			const Image thumbnail = steps[i].image.fitted(Cell - 8, Cell - 8);
			const Point cell{ static_cast<int32>(i % Columns) * Cell, static_cast<int32>(i / Columns) * Cell };
			thumbnail.paintAt(sheet, cell.x + Cell / 2, cell.y + Cell / 2);
		}
		if (!sheet.save(U"imagefx.png"))
		{
			Show(U"Saving imagefx.png failed");
			return 1;
		}
		Show(Fmt(U"Saved imagefx.png: {} x {}", sheet.width(), sheet.height()));
	}
	catch (const Error& error)
	{
		std::fprintf(stderr, "%s\n", Fmt(U"{}", error).toUTF8().c_str());
		return 1;
	}
	return 0;
}
