// replay-area: image
// The TGA decoder over memory: the header alone, then the decode; what decodes must survive the encoder.
#include "ImageCodecFuzz.hpp"
#include "engine/image/TGADecoder.hpp"
#include "engine/image/TGAEncoder.hpp"

VELKOR_FUZZ_TARGET(tga)
{
	const vlk::TGADecoder decoder;
	const vlk::TGAEncoder encoder;
	vlk::fuzz::FuzzImageCodec(decoder, &encoder, data, size, U"fuzz.tga");
}
