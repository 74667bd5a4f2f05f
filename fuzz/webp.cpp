// replay-area: image
// The WebP decoder over memory: the header probe, then the decode through libwebp. Lossless bitstreams have no
// pixels-per-byte bound (26 bytes may declare 16384 x 5738), so declared sizes above 2^24 pixels are not decoded
// here, even in files too short for the probe.
#include <webp/decode.h>
#include "ImageCodecFuzz.hpp"
#include "engine/image/WebPDecoder.hpp"

VELKOR_FUZZ_TARGET(webp)
{
	constexpr std::uint64_t MaxPixels = std::uint64_t{ 1 } << 24;
	const vlk::WebPDecoder decoder;
	int width = 0;
	int height = 0;
	if (WebPGetInfo(data, size, &width, &height) && ((std::uint64_t(width) * std::uint64_t(height)) > MaxPixels))
	{
		return;
	}
	vlk::fuzz::FuzzImageCodec(decoder, nullptr, data, size, U"fuzz.webp", MaxPixels);
}
