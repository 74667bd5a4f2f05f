/*
 * Checks the image decoders against a manifest of prepared files. Manifest() turns each
 * tab-separated line into a Row, and the test sends that row's file through the decoder its codec
 * field names. The fail lines are compared first, then the size, then the pixels against the raw
 * bytes in a sibling file ending in ".rgba". A dash in the info or line field means there is
 * nothing to check, or that no fail line may appear.
 */
#include <gtest/gtest.h>
#include <fstream>
#include <map>
#include <sstream>
#include "CodecTestSupport.hpp"
#include "engine/image/BMPDecoder.hpp"
#include "engine/image/GIFDecoder.hpp"
#include "engine/image/PPMDecoder.hpp"
#include "engine/image/TGADecoder.hpp"
#include "engine/image/TIFFDecoder.hpp"
#include "engine/image/WebPDecoder.hpp"

// The generated cases (tests/engine/image/codecs/make_cases.py): every row through its decoder and through the
// registry's detection, with its pixels, its header information and its line.

using namespace vlk;
using namespace vlk::test;

namespace
{
	struct Row
	{
		std::string name;
		std::string codec;
		int width = 0;
		int height = 0;
		std::string info;
		std::string line;
	};

	std::vector<Row> Manifest()
	{
		std::vector<Row> rows;
		std::ifstream in{ std::string{ VELKOR_CODEC_CASES_DIR } + "/manifest.tsv" };
		std::string text;
		while (std::getline(in, text))
		{
			std::istringstream fields{ text };
			Row row;
			std::string width;
			std::string height;
			std::getline(fields, row.name, '\t');
			std::getline(fields, row.codec, '\t');
			std::getline(fields, width, '\t');
			std::getline(fields, height, '\t');
			std::getline(fields, row.info, '\t');
			std::getline(fields, row.line, '\t');
			// std::stoi throws on an empty or non-numeric field, so a malformed row ends the test
			// instead of being skipped.
			row.width = std::stoi(width);
			row.height = std::stoi(height);
			rows.push_back(row);
		}
		return rows;
	}

	std::string SizeText(const Optional<ImageInfo>& info)
	{
		return info ? (std::to_string(info->size.x) + "x" + std::to_string(info->size.y)) : "none";
	}
}

TEST(CodecCases, EveryRowDecodesAsWritten)
{
	const BMPDecoder bmp;
	const TGADecoder tga;
	const PPMDecoder ppm;
	const GIFDecoder gif;
	const TIFFDecoder tiff;
	const WebPDecoder webp;
	const std::map<std::string, const IImageDecoder*> decoders{ { "BMP", &bmp }, { "TGA", &tga }, { "PPM", &ppm },
		{ "GIF", &gif }, { "TIFF", &tiff }, { "WebP", &webp } };
	const std::vector<Row> rows = Manifest();
	ASSERT_GE(rows.size(), 150u);
	std::map<std::string, int> decoded;
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.name);
		const std::string path = std::string{ VELKOR_CODEC_CASES_DIR }.append("/").append(row.name);
		const Bytes file = ReadFileBytes(path);
		const IImageDecoder& decoder = *decoders.at(row.codec);
		const Decoded result = DecodeBytes(decoder, file);
		EXPECT_EQ(
			result.failLines, (row.line == "-") ? std::vector<std::string>{} : std::vector<std::string>{ row.line });
		// A row of width 0 expects the empty image and has no pixel file to read.
		ASSERT_EQ(result.image.size(), (Point{ row.width, row.height }));
		if (row.width > 0)
		{
			const Bytes expected = ReadFileBytes(path + ".rgba");
			// This must hold before the next line, which reads expected.size() bytes from the
			// image's own storage, four per pixel.
			ASSERT_EQ(expected.size(), result.image.num_pixels() * 4);
			EXPECT_EQ(Bytes(result.image.dataAsUint8(), result.image.dataAsUint8() + expected.size()), expected);
			++decoded[row.codec];
		}
		// Detection by signature or extension finds the same decoder, and the same image (the registry detects
		// nothing in files shorter than a signature).
		if (file.size() >= 16)
		{
			EXPECT_EQ(DecodeDetected(file, row.name), result.image);
		}
		if (row.info != "-")
		{
			EXPECT_EQ(SizeText(InfoOfBytes(decoder, file)), row.info);
		}
	}
	// These floors catch a manifest that lost most of one codec's rows; a codec that never decoded
	// counts as 0.
	EXPECT_GE(decoded["BMP"], 100);
	EXPECT_GE(decoded["TGA"], 8);
	EXPECT_GE(decoded["PPM"], 10);
}
