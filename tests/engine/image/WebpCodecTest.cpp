/*
 * Tests the WebP encoder and decoder with libwebp as the reference. Lossless files are written by
 * libwebp directly, so the decoder is measured without the encoder under test, while the encoder's
 * output is read back through the decoder or probed with libwebp. Hand-built and deliberately
 * damaged headers then pin down the exact failure lines of the info probe and of the decode.
 */
#include <gtest/gtest.h>
#include <webp/decode.h>
#include <webp/encode.h>
#include "CodecTestSupport.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/image/WebPDecoder.hpp"
#include "engine/image/WebPEncoder.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	const WebPDecoder WebpDecoder;
	const WebPEncoder WebpEncoder;

	/// A smooth picture with an alpha ramp, so that lossy coding stays close to it.
	Image Gradient(const int width, const int height)
	{
		// Both sides must be at least 2, since width - 1 and height - 1 are divisors below.
		Image image{ static_cast<std::size_t>(width), static_cast<std::size_t>(height) };
		for (int y = 0; y < height; ++y)
		{
			for (int x = 0; x < width; ++x)
			{
				// Alpha runs from 0 at the top left to 255 at the bottom right: in 64x48 the last
				// pixel gives (63 + 47) * 255 / 110 = 255.
				image[static_cast<std::size_t>(y)][x] =
					Color{ static_cast<uint8>(x * 255 / (width - 1)), static_cast<uint8>(y * 255 / (height - 1)), 128,
						static_cast<uint8>((x + y) * 255 / (width + height - 2)) };
			}
		}
		return image;
	}

	/// Lossless, keeping the colour under alpha 0 as it is.
	Bytes Lossless(const Image& image)
	{
		WebPConfig config;
		WebPPicture picture;
		WebPMemoryWriter memory;
		EXPECT_TRUE(WebPConfigInit(&config) && WebPPictureInit(&picture));
		config.lossless = 1;
		config.exact = 1;
		// Keeps the pixels as ARGB; a conversion to YUV would lose colour before the lossless
		// coder saw it.
		picture.use_argb = 1;
		picture.width = image.width();
		picture.height = image.height();
		// The import allocates the planes from width and height, so those are set first. The
		// stride is in bytes, four per pixel.
		EXPECT_TRUE(WebPPictureImportRGBA(&picture, image.dataAsUint8(), image.width() * 4));
		WebPMemoryWriterInit(&memory);
		picture.writer = WebPMemoryWrite;
		picture.custom_ptr = &memory;
		EXPECT_TRUE(WebPEncode(&config, &picture));
		// Copied out before the clear below frees the writer's buffer.
		Bytes bytes(memory.mem, memory.mem + memory.size);
		WebPMemoryWriterClear(&memory);
		WebPPictureFree(&picture);
		return bytes;
	}

	// Overwrites four bytes in place, lowest first, so at + 3 must lie inside bytes: 24 becomes
	// 24, 0, 0, 0.
	void PutUint32LE(Bytes& bytes, const std::size_t at, const std::uint32_t value)
	{
		for (int i = 0; i < 4; ++i)
		{
			bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
		}
	}

	/// An extended header alone: RIFF, VP8X with a 24-bit canvas of width x height, two bytes of padding.
	Bytes ExtendedHeader(const std::uint32_t width, const std::uint32_t height)
	{
		Bytes bytes{ 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'X', 10, 0, 0, 0, 0, 0, 0, 0 };
		// VP8X stores the sides minus one: 20000 becomes 19999 = 0x4E1F, written as 1F 4E 00.
		for (const std::uint32_t side : { width - 1, height - 1 })
		{
			bytes.push_back(std::uint8_t(side));
			bytes.push_back(std::uint8_t(side >> 8));
			bytes.push_back(std::uint8_t(side >> 16));
		}
		bytes.resize(32, 0);
		// The RIFF size leaves out the 8 bytes up to its own end: 32 - 8 = 24.
		PutUint32LE(bytes, 4, std::uint32_t(bytes.size() - 8));
		return bytes;
	}
}

TEST(WebpCodec, LosslessFilesDecodeExactly)
{
	const Image picture = RandomImage(29, 17, false, 5);
	const Bytes file = Lossless(picture);
	const Decoded decoded = DecodeBytes(WebpDecoder, file);
	EXPECT_TRUE(decoded.failLines.empty());
	EXPECT_EQ(CompareImages(decoded.image, picture, 0), "");
	EXPECT_EQ(InfoOfBytes(WebpDecoder, file),
		(ImageInfo{ Point{ 29, 17 }, ImageFormat::WebP, ImagePixelFormat::R8G8B8A8, false }));
	// Found by signature whatever the name.
	EXPECT_EQ(CompareImages(DecodeDetected(file, "picture.bin"), picture, 0), "");
}

TEST(WebpCodec, EncodingKeepsAlphaAndStaysCloseInColour)
{
	const Image picture = Gradient(64, 48);
	const Bytes file = ExpectEncoderForms(WebpEncoder, picture, "webp");
	ASSERT_GT(file.size(), 12u);
	// A lossy bitstream has no alpha of its own, so a picture with alpha needs the extended VP8X
	// container.
	EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "WEBPVP8X");
	const Image back = DecodeBytes(WebpDecoder, file).image;
	ASSERT_EQ(back.size(), picture.size());
	int worst = 0;
	for (uint32 i = 0; i < picture.num_pixels(); ++i)
	{
		const Color a = picture.data()[i];
		const Color b = back.data()[i];
		// The alpha plane is coded losslessly; colour under alpha 0 may be replaced.
		ASSERT_EQ(a.a, b.a) << "pixel " << i;
		if (a.a == 255)
		{
			worst = std::max({ worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b) });
		}
	}
	EXPECT_LE(worst, 12);

	// Opaque images have no alpha chunk.
	const Image opaque = RandomImage(16, 16, true, 3);
	const Bytes plain = ToBytes(WebpEncoder.encode(opaque));
	WebPBitstreamFeatures features;
	ASSERT_EQ(WebPGetFeatures(plain.data(), plain.size(), &features), VP8_STATUS_OK);
	EXPECT_FALSE(features.has_alpha);
	EXPECT_EQ(features.format, 1);
}

TEST(WebpCodec, HeaderProbe)
{
	const Bytes file = Lossless(RandomImage(5, 3, true, 1));
	LogCapture log;
	// The RIFF header takes 12 bytes and the chunk header 8, so the cut falls just before the
	// first payload byte.
	EXPECT_FALSE(InfoOfBytes(WebpDecoder, Bytes(file.begin(), file.begin() + 20)));
	EXPECT_EQ(log.failLines(), std::vector<std::string>{ "❌ WebPDecoder::getImageInfo(): File size is invalid" });

	// A canvas wider than the bitstreams allow is reported, and refused by the decode before any allocation.
	const Bytes wide = ExtendedHeader(20000, 10);
	Bytes other = file;
	other[8] = 'X';
	{
		LogCapture quiet;
		EXPECT_EQ(InfoOfBytes(WebpDecoder, wide),
			(ImageInfo{ Point{ 20000, 10 }, ImageFormat::WebP, ImagePixelFormat::R8G8B8A8, false }));
		// Not a WebP file: no value, and silent.
		EXPECT_FALSE(InfoOfBytes(WebpDecoder, other));
		EXPECT_TRUE(quiet.failLines().empty());
	}
	// The bitstreams' own size fields are 14 bits wide, too narrow for 20000, while the 24-bit
	// canvas fields of VP8X hold it.
	const Decoded decoded = DecodeBytes(WebpDecoder, wide);
	EXPECT_TRUE(decoded.image.isEmpty());
	EXPECT_EQ(
		decoded.failLines, std::vector<std::string>{ "❌ WebPDecoder::decode(): Image size 20000x10 is not supported" });
}

TEST(WebpCodec, DamagedFilesGiveOneLine)
{
	const Bytes lossy = ToBytes(WebpEncoder.encode(Gradient(40, 30)));
	const Bytes lossless = Lossless(RandomImage(40, 30, false, 9));
	ExpectTruncationsRefused(WebpDecoder, lossy, 20);
	ExpectTruncationsRefused(WebpDecoder, lossless, 20);

	Bytes brokenChunk = lossless;
	// Offset 15 is the last letter of the first chunk's tag, so VP8L turns into an unknown one.
	brokenChunk[15] = '?';
	Bytes riffPastEnd = lossless;
	// Claims 1008 bytes more than there are: the added 1000, and the 8 header bytes that the field
	// does not count.
	PutUint32LE(riffPastEnd, 4, std::uint32_t(lossless.size() + 1000));
	Bytes brokenLossless = lossless;
	// Offset 20 is the first payload byte, where VP8L keeps its signature.
	brokenLossless[20] ^= 0xFF;
	struct Case
	{
		const char* what;
		const Bytes& file;
		const char* line;
	};
	const Case cases[] = {
		{ "unknown chunk", brokenChunk, "❌ WebPDecoder::decode(): VP8_STATUS_BITSTREAM_ERROR (3)" },
		{ "RIFF size past the end", riffPastEnd, "❌ WebPDecoder::decode(): VP8_STATUS_NOT_ENOUGH_DATA (7)" },
		{ "VP8L signature", brokenLossless, "❌ WebPDecoder::decode(): VP8_STATUS_BITSTREAM_ERROR (3)" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const Decoded decoded = DecodeBytes(WebpDecoder, c.file);
		EXPECT_TRUE(decoded.image.isEmpty());
		EXPECT_EQ(decoded.failLines, std::vector<std::string>{ c.line });
	}
}
