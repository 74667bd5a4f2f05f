// replay-area: image
// The PPM decoder over memory: the header alone, then the decode; what decodes must survive the encoder.
#include "ImageCodecFuzz.hpp"
#include "engine/image/PPMDecoder.hpp"
#include "engine/image/PPMEncoder.hpp"

VELKOR_FUZZ_TARGET(ppm)
{
	const vlk::PPMDecoder decoder;
	const vlk::PPMEncoder encoder;
	vlk::fuzz::FuzzImageCodec(decoder, &encoder, data, size, U"fuzz.ppm");
}
