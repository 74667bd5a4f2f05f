// replay-area: image
// The BMP decoder over memory: the header alone, then the decode; what decodes must survive the encoder.
#include "ImageCodecFuzz.hpp"
#include "engine/image/BMPDecoder.hpp"
#include "engine/image/BMPEncoder.hpp"

VELKOR_FUZZ_TARGET(bmp)
{
	const vlk::BMPDecoder decoder;
	const vlk::BMPEncoder encoder;
	vlk::fuzz::FuzzImageCodec(decoder, &encoder, data, size, U"fuzz.bmp");
}
