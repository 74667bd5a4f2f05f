// replay-area: image
// The TIFF decoder over memory: its own directory scan, then the decode through libtiff. Compressions other than
// none, PackBits, Deflate and LZW have no expansion bound, so declared sizes above 2^24 pixels are not decoded
// here. libtiff may read a directory otherwise than the scan (a repeated tag, another integer type).
#include "ImageCodecFuzz.hpp"
#include "engine/image/TIFFDecoder.hpp"

VELKOR_FUZZ_TARGET(tiff)
{
	const vlk::TIFFDecoder decoder;
	vlk::fuzz::FuzzImageCodec(decoder, nullptr, data, size, U"fuzz.tif", std::uint64_t{ 1 } << 24, false);
}
