// Makes an image in memory, paints into it, saves it as a PNG file, reads the file's header and pixels back and
// checks that every pixel survived the round trip.
//   example-image [file.png]
// Without an argument the file goes to the temporary folder and is removed at the end.
#include <cstdio>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	void Show(const String& line)
	{
		std::puts(line.toUTF8().c_str());
	}

	/// A horizontal gradient from `left` to `right` over the whole image.
	void PaintGradient(Image& image, const Color left, const Color right)
	{
		for (int32 y = 0; y < image.height(); ++y)
		{
			for (int32 x = 0; x < image.width(); ++x)
			{
				image[y][x] = left.lerp(right, static_cast<double>(x) / (image.width() - 1));
			}
		}
	}

	/// A filled disc of half-transparent pixels, drawn into a small image of its own.
	[[nodiscard]] Image Disc(const int32 radius, const Color color)
	{
		Image disc{ static_cast<std::size_t>(radius * 2) };
		for (int32 y = 0; y < disc.height(); ++y)
		{
			for (int32 x = 0; x < disc.width(); ++x)
			{
				const int32 dx = (x - radius);
				const int32 dy = (y - radius);
				if ((dx * dx + dy * dy) < (radius * radius))
				{
					disc[y][x] = color;
				}
			}
		}
		return disc;
	}
}

int main(int argc, char* argv[])
{
	try
	{
		// The image decoder and encoder are engine components; no window is opened.
		VelkorEngine engine;
		detail::InitializeEngine();

		// 160 × 90, every pixel opaque black to start with.
		Image image{ 160, 90, Palette::Black };
		PaintGradient(image, Color{ 30, 60, 120 }, Color{ 240, 200, 80 });

		// Blend a half-transparent disc over the gradient twice: paint keeps the destination's alpha.
		const Image disc = Disc(20, Color{ 255, 255, 255, 128 });
		disc.paintAt(image, 50, 45);
		disc.paintAt(image, 110, 45, Color{ 255, 0, 0 });

		// Copy a plain square over everything, all four channels replaced (also the alpha).
		Image{ 16, 16, Color{ 0, 255, 0, 200 } }.overwrite(image, Point{ 4, 4 });

		// Single pixels are rows and columns of the image.
		image[Point{ 159, 89 }] = Palette::White;
		Show(Fmt(U"Made {} x {}; pixel (50, 45) is {}, (8, 8) is {}", image.width(), image.height(),
			image[Point{ 50, 45 }], image[Point{ 8, 8 }]));

		const bool keep = (argc > 1);
		const String path = keep
			? TextCodec::DecodeUTF8(argv[1])
			: (FileSystem::TemporaryDirectoryPath() + U"velkor-example-image-" + UUID::Generate().str() + U".png");

		// The encoder is chosen by the path's extension (".png").
		if (not image.save(path))
		{
			Show(Fmt(U"Saving {} failed", path));
			return 1;
		}
		Show(Fmt(U"Saved {} ({} bytes)", path, FileSystem::FileSize(path)));

		// The header only: size and pixel layout without decoding the pixels.
		if (const Optional<ImageInfo> info = ImageDecoder::GetImageInfo(path))
		{
			Show(Fmt(U"{} file of {} x {}", ImageFormatName(info->imageFormat), info->size.x, info->size.y));
		}

		// The whole file decoded again, pixel for pixel the image saved.
		const Image loaded{ path };
		if (loaded != image)
		{
			Show(U"The loaded image differs from the saved one");
			return 1;
		}
		Show(Fmt(U"Loaded it back: {} x {}, pixel (110, 45) is {}, (159, 89) is {}", loaded.width(), loaded.height(),
			loaded[Point{ 110, 45 }], loaded[Point{ 159, 89 }]));

		// The same encoder can write into memory instead of a file.
		const ByteBuffer encoded = ImageEncoder::Encode(image, ImageFormat::PNG);
		Show(Fmt(U"Encoded in memory: {} bytes", encoded.size()));

		if (not keep)
		{
			FileSystem::Remove(path);
		}
	}
	catch (const Error& error)
	{
		std::fprintf(stderr, "%s\n", Fmt(U"{}", error).toUTF8().c_str());
		return 1;
	}
	return 0;
}
