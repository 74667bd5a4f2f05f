// replay-area: image
// The WebP decoder over memory: the header probe, then the decode through libwebp. Lossy and lossless bitstreams
// have no pixels-per-byte bound, so declared sizes above 2^24 pixels are not decoded here.
#include "ImageCodecFuzz.hpp"
#include "engine/image/WebPDecoder.hpp"

VELKOR_FUZZ_TARGET(webp)
{
	const vlk::WebPDecoder decoder;
	vlk::fuzz::FuzzImageCodec(decoder, nullptr, data, size, U"fuzz.webp", std::uint64_t{ 1 } << 24);
}
