// replay-area: image
// The JPEG decoder over memory: the segment walk, then the decode through TurboJPEG. Arithmetic-coded frames have
// no pixels-per-byte cap, so declared sizes above 2^24 pixels are not decoded here.
#include "ImageCodecFuzz.hpp"
#include "engine/image/JPEGDecoder.hpp"

VELKOR_FUZZ_TARGET(jpeg)
{
	const vlk::JPEGDecoder decoder;
	vlk::fuzz::FuzzImageCodec(decoder, nullptr, data, size, U"fuzz.jpg", std::uint64_t{ 1 } << 24);
}
