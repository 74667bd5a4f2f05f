// replay-area: image
// The SVG decoder over memory: parsing and sizing, then rendering through librsvg and cairo. Vector documents have
// no size bound from their length, so declared sizes above 2^24 pixels are not rendered here.
#include "ImageCodecFuzz.hpp"
#include "engine/image/SVGDecoder.hpp"

#ifndef VELKOR_FUZZ_REPLAY
// Not ours to mend: fontconfig keeps its font caches for the process's life once text is laid out, and Debian's
// libxml2 2.9.14 loses an entity value it was parsing when the declaration is malformed.
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libfontconfig.so\nleak:xmlParseEntityValue\n";
}
#endif

VELKOR_FUZZ_TARGET(svg)
{
	const vlk::SVGDecoder decoder;
	vlk::fuzz::FuzzImageCodec(decoder, nullptr, data, size, U"fuzz.svg", std::uint64_t{ 1 } << 24);
}
