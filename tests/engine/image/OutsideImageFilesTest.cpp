/*
 * Runs the decoders over picture files that system test packages install, and judges each result
 * together with the fail lines it caused. Each test reads a file into memory, hands the bytes to
 * DecodeBytes and inspects the returned image and messages. PNGDecoder serves as the yardstick:
 * pictures in other formats are compared with a PNG of the same picture. The damaged files have no
 * reference, so there only the number of messages is limited.
 */
#include <gtest/gtest.h>
#include "CodecTestSupport.hpp"
#include "engine/image/BMPDecoder.hpp"
#include "engine/image/GIFDecoder.hpp"
#include "engine/image/JPEGDecoder.hpp"
#include "engine/image/PNGDecoder.hpp"
#include "engine/image/PPMDecoder.hpp"
#include "engine/image/TGADecoder.hpp"
#include "engine/image/TIFFDecoder.hpp"

// Files from other projects' test suites, as Debian installs them (gdk-pixbuf-tests, libsdl2-image-tests).

using namespace vlk;
using namespace vlk::test;
namespace fs = std::filesystem;

namespace
{
	const fs::path Pixbuf{ "/usr/libexec/installed-tests/gdk-pixbuf" };
	const fs::path SdlImage{ "/usr/libexec/installed-tests/SDL2_image" };

	Image DecodePng(const fs::path& path)
	{
		const PNGDecoder png;
		return DecodeBytes(png, ReadFileBytes(path.string())).image;
	}
}

TEST(OutsideImageFiles, TgaReferenceImages)
{
	const fs::path folder = Pixbuf / "test-images/reftests/tga";
	const TGADecoder tga;
	int matched = 0;
	int refused = 0;
	for (const std::string& name : FilesIn(folder, ".tga"))
	{
		SCOPED_TRACE(name);
		const Bytes bytes = ReadFileBytes((folder / name).string());
		// The check below reads bytes 2 and 16 of the 18-byte TGA header, so a shorter file has to
		// stop the test here.
		ASSERT_GE(bytes.size(), 18u);
		const Decoded decoded = DecodeBytes(tga, bytes);
		// By the header: the "gray-8bpp" files are stored as 24-bit true colour.
		const bool trueColour = ((bytes[2] == 2) && ((bytes[16] == 24) || (bytes[16] == 32)));
		// Byte 2 is the image type, where 2 is uncompressed true colour, and byte 16 is the bits
		// per pixel. A run-length true colour file has type 10 and so belongs to the refused
		// branch, even at 24 bits.
		if (trueColour)
		{
			EXPECT_TRUE(decoded.failLines.empty());
			EXPECT_EQ(CompareImages(decoded.image, DecodePng(folder / (name + ".ref.png")), 0), "");
			++matched;
		}
		else
		{
			// Refused with the one line that says why.
			EXPECT_TRUE(decoded.image.isEmpty());
			EXPECT_EQ(decoded.failLines.size(), 1u);
			++refused;
		}
	}
	// Exact totals keep an empty folder from passing and show when a file changes branch.
	EXPECT_EQ(matched, 12);
	EXPECT_EQ(refused, 32);
}

TEST(OutsideImageFiles, OnePictureInManyFormats)
{
	const Image png = DecodePng(SdlImage / "sample.png");
	ASSERT_FALSE(png.isEmpty());
	const PPMDecoder ppm;
	EXPECT_EQ(CompareImages(DecodeBytes(ppm, ReadFileBytes((SdlImage / "sample.pnm").string())).image, png, 0), "");

	// A 124-byte information header, and run-length TGA: refused.
	const BMPDecoder bmp;
	const Decoded bmpDecoded = DecodeBytes(bmp, ReadFileBytes((SdlImage / "sample.bmp").string()));
	EXPECT_TRUE(bmpDecoded.image.isEmpty());
	EXPECT_EQ(bmpDecoded.failLines, std::vector<std::string>{ "❌ BMPDecoder::decode(): BMPHeader::biSize != 40" });
	const TGADecoder tga;
	const Decoded tgaDecoded = DecodeBytes(tga, ReadFileBytes((SdlImage / "sample.tga").string()));
	EXPECT_TRUE(tgaDecoded.image.isEmpty());
	EXPECT_EQ(tgaDecoded.failLines,
		std::vector<std::string>{ "❌ TGADecoder::decode(): Run-length encoded TGA is not supported" });

	const JPEGDecoder jpeg;
	// JPEG is lossy, so only the size can be expected to match.
	EXPECT_EQ(DecodeBytes(jpeg, ReadFileBytes((SdlImage / "sample.jpg").string())).image.size(), png.size());
}

TEST(OutsideImageFiles, DamagedFilesGiveAtMostOneLine)
{
	const BMPDecoder bmp;
	const TGADecoder tga;
	const PPMDecoder ppm;
	const JPEGDecoder jpeg;
	const GIFDecoder gif;
	const TIFFDecoder tiff;
	const std::pair<std::string, const IImageDecoder*> kinds[] = { { ".bmp", &bmp }, { ".tga", &tga }, { ".ppm", &ppm },
		{ ".pnm", &ppm }, { ".jpg", &jpeg }, { ".jpeg", &jpeg }, { ".gif", &gif }, { ".tif", &tiff },
		{ ".tiff", &tiff } };
	int files = 0;
	for (const fs::path& folder : { Pixbuf / "test-images/fail", Pixbuf / "test-images/randomly-modified", Pixbuf })
	{
		for (const auto& [extension, decoder] : kinds)
		{
			for (const std::string& name : FilesIn(folder, extension))
			{
				SCOPED_TRACE((folder / name).string());
				const Bytes bytes = ReadFileBytes((folder / name).string());
				const Decoded decoded = DecodeBytes(*decoder, bytes);
				// Damage may leave a picture that still decodes, so both outcomes pass. An image
				// must come without a fail line, though, and an empty result with one at most.
				EXPECT_LE(decoded.failLines.size(), decoded.image.isEmpty() ? 1u : 0u);
				LogCapture log;
				(void)InfoOfBytes(*decoder, bytes);
				EXPECT_LE(log.failLines().size(), 1u);
				++files;
			}
		}
	}
	EXPECT_GE(files, 40);
}
