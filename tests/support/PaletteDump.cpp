// Prints both palettes, one colour a line, for the outside check against the CSS colour keywords:
// "sRGB <Name> r g b a" and "linear <Name> r g b a".
#include <cstdio>
#include "engine/image/LinearPalette.hpp"
#include "engine/image/Palette.hpp"

int main()
{
	using namespace vlk;
#define VELKOR_DUMP_SRGB(name, cr, cg, cb) \
	std::printf("sRGB %s %d %d %d %d\n", #name, Palette::name.r, Palette::name.g, Palette::name.b, Palette::name.a);
	VELKOR_PALETTE_COLORS(VELKOR_DUMP_SRGB)
#undef VELKOR_DUMP_SRGB
#define VELKOR_DUMP_LINEAR(name, cr, cg, cb) \
	std::printf("linear %s %.17g %.17g %.17g %.17g\n", #name, Linear::Palette::name.r, Linear::Palette::name.g, \
		Linear::Palette::name.b, Linear::Palette::name.a);
	VELKOR_LINEAR_PALETTE_COLORS(VELKOR_DUMP_LINEAR)
#undef VELKOR_DUMP_LINEAR
	return 0;
}
