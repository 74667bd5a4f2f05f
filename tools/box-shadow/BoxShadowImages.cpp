// Writes the six box-shadow images: square, white, alpha = 255 * (1 - min(1, d / (side / 2)))^1.77 rounded, where d
// is the distance from the image centre to the pixel centre. The 2D renderer loads them as the mip levels of one
// texture (256 down to 8 pixels).
//
// Usage: box-shadow-images <output folder>   (writes <folder>/256.png ... <folder>/8.png)
#include <png.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
	constexpr double Exponent = 1.77;

	std::vector<unsigned char> MakeImage(const int side)
	{
		std::vector<unsigned char> rgba(size_t(side) * size_t(side) * 4);
		const double half = side * 0.5;
		for (int y = 0; y < side; ++y)
		{
			for (int x = 0; x < side; ++x)
			{
				// Offsets of the pixel centre; exact in binary, so the image is exactly symmetric.
				const double dx = (x + 0.5) - half;
				const double dy = (y + 0.5) - half;
				const double d = std::sqrt(dx * dx + dy * dy);
				const double t = 1.0 - std::fmin(1.0, d / half);
				const long alpha = std::lround(255.0 * std::pow(t, Exponent));
				unsigned char* p = &rgba[(size_t(y) * size_t(side) + size_t(x)) * 4];
				p[0] = p[1] = p[2] = 255;
				p[3] = static_cast<unsigned char>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha));
			}
		}
		return rgba;
	}

	bool WritePNG(const std::string& path, const int side, const std::vector<unsigned char>& rgba)
	{
		png_image image{};
		image.version = PNG_IMAGE_VERSION;
		image.width = static_cast<png_uint_32>(side);
		image.height = static_cast<png_uint_32>(side);
		image.format = PNG_FORMAT_RGBA;
		if (not png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), side * 4, nullptr))
		{
			std::fprintf(stderr, "box-shadow-images: cannot write %s: %s\n", path.c_str(), image.message);
			return false;
		}
		return true;
	}
}

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: box-shadow-images <output folder>\n");
		return 2;
	}
	const std::string folder = argv[1];
	for (int side = 256; side >= 8; side /= 2)
	{
		if (not WritePNG(folder + "/" + std::to_string(side) + ".png", side, MakeImage(side)))
		{
			return 1;
		}
	}
	return 0;
}
