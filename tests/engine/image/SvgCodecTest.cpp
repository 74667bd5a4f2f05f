/*
 * Checks SVG decoding on a small in-memory document: exact pixels at the size it declares, format
 * detection, concurrent use of one shared decoder, and the log line left when a document is
 * refused.
 */
#include <gtest/gtest.h>
#include <thread>
#include "CodecTestSupport.hpp"
#include "engine/image/SVGDecoder.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	const SVGDecoder SvgDecoder;

	Bytes Text(const std::string& text)
	{
		return Bytes(text.begin(), text.end());
	}

	const Bytes Squares = Text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"6\" height=\"4\">"
							   "<rect width=\"3\" height=\"4\" fill=\"#ff0000\"/>"
							   "<rect x=\"3\" width=\"3\" height=\"2\" fill=\"#0000ff\" fill-opacity=\"0.5\"/></svg>");
}

TEST(SvgCodec, RendersAtTheDocumentSize)
{
	const Decoded decoded = DecodeBytes(SvgDecoder, Squares);
	EXPECT_TRUE(decoded.failLines.empty());
	ASSERT_EQ(decoded.image.size(), (Point{ 6, 4 }));
	EXPECT_EQ(decoded.image[0][0], (Color{ 255, 0, 0, 255 }));
	EXPECT_EQ(decoded.image[3][2], (Color{ 255, 0, 0, 255 }));
	// Rows come first: [1][4] is row 1, column 4, inside the half-transparent square. Opacity 0.5
	// gives alpha 128 while blue stays 255, so colour is not premultiplied. Row 3 lies below that
	// square and stays clear.
	EXPECT_EQ(decoded.image[1][4], (Color{ 0, 0, 255, 128 }));
	EXPECT_EQ(decoded.image[3][5], (Color{ 0, 0, 0, 0 }));
	EXPECT_EQ(InfoOfBytes(SvgDecoder, Squares),
		(ImageInfo{ Point{ 6, 4 }, ImageFormat::SVG, ImagePixelFormat::R8G8B8A8, false }));
	EXPECT_EQ(CompareImages(DecodeDetected(Squares, "no-extension"), decoded.image, 0), "");

	// One library handle and surface per call: decodes on several threads give the same pixels.
	std::vector<Image> results(4);
	std::vector<std::thread> threads;
	// The vector has its full size before the first thread starts, so the captured references stay
	// valid and no two threads write the same element.
	for (Image& result : results)
	{
		threads.emplace_back([&result] { result = DecodeBytes(SvgDecoder, Squares).image; });
	}
	for (std::thread& thread : threads)
	{
		thread.join();
	}
	for (const Image& result : results)
	{
		EXPECT_EQ(CompareImages(result, decoded.image, 0), "");
	}
}

TEST(SvgCodec, FailuresGiveOneLine)
{
	LogCapture log;
	// Without width, height or viewBox there is nothing to derive a size from.
	EXPECT_FALSE(InfoOfBytes(SvgDecoder, Text("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>")));
	EXPECT_EQ(log.failLines(), std::vector<std::string>{ "❌ SVGDecoder::getImageInfo(): The document has no size" });
	const Decoded empty = DecodeBytes(SvgDecoder, Bytes{});
	EXPECT_EQ(
		empty.failLines, std::vector<std::string>{ "❌ SVGDecoder::decode(): SVGDocument::loadFromData() failed" });
	ExpectTruncationsRefused(SvgDecoder, Squares, 20);
}
