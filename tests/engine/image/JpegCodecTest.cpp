/*
 * Checks that the header walk of the JPEG decoder, its full decode and TurboJPEG agree on which
 * files are readable and how large they are. The tests encode a small picture, find segments in it
 * by their lengths, and cut, insert or overwrite bytes to build unusual files. Each file then goes
 * through the info call, the decode or both, and the captured failure lines are compared where a
 * message matters. The last test looks at the encoder's own output.
 */
#include <gtest/gtest.h>
#include <turbojpeg.h>
#include "CodecTestSupport.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/image/JPEGDecoder.hpp"
#include "engine/image/JPEGEncoder.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	const JPEGDecoder JpegDecoder;
	const JPEGEncoder JpegEncoder;

	std::string PixbufFile(const std::string& name)
	{
		return "/usr/libexec/installed-tests/gdk-pixbuf/" + name;
	}

	/// Where the segment with `marker` starts in the encoder's output, walking its lengths.
	std::size_t SegmentAt(const Bytes& jpeg, const std::uint8_t marker)
	{
		// The walk starts behind the two bytes of the start marker. A segment's length is stored
		// high byte first and counts its own two bytes but not the marker, so 0x00 0x10 moves the
		// position by 18. It works only up to the scan, whose data has no lengths; a marker that
		// is not found gives a position near or past the end, which the caller has to check.
		std::size_t pos = 2;
		while ((pos + 4 <= jpeg.size()) && (jpeg[pos + 1] != marker))
		{
			pos += 2 + ((std::size_t(jpeg[pos + 2]) << 8) | jpeg[pos + 3]);
		}
		return pos;
	}

	std::size_t SegmentLength(const Bytes& jpeg, const std::size_t at)
	{
		return 2 + ((std::size_t(jpeg[at + 2]) << 8) | jpeg[at + 3]);
	}

	// With removed = 0 this only inserts, and with an empty insert it only deletes. The range from
	// at to at + removed must lie inside the file.
	Bytes Splice(const Bytes& jpeg, const std::size_t at, const std::size_t removed, const Bytes& inserted)
	{
		Bytes out(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(at));
		out.insert(out.end(), inserted.begin(), inserted.end());
		out.insert(out.end(), jpeg.begin() + std::ptrdiff_t(at + removed), jpeg.end());
		return out;
	}

	// length is the value stored in the segment, so the result has length + 2 bytes: 20000 is
	// written as 0x4E 0x20 and gives 20002. What the head does not fill becomes 0x11, and a head
	// longer than length - 2 would be cut off.
	Bytes Segment(const std::uint8_t marker, const std::string& head, const std::size_t length)
	{
		Bytes s{ 0xFF, marker, std::uint8_t(length >> 8), std::uint8_t(length) };
		s.insert(s.end(), head.begin(), head.end());
		s.resize(2 + length, 0x11);
		return s;
	}

	Bytes operator+(Bytes a, const Bytes& b)
	{
		a.insert(a.end(), b.begin(), b.end());
		return a;
	}

	// Neither side is a multiple of 8, so the last blocks of each row and column are only partly
	// used.
	const Image JpegPicture = RandomImage(37, 23, true, 23);
}

TEST(JpegCodec, SegmentWalk)
{
	const Bytes jpeg = ToBytes(JpegEncoder.encode(JpegPicture));
	ASSERT_FALSE(jpeg.empty());
	const std::size_t app0 = SegmentAt(jpeg, 0xE0);
	// The cases below replace or remove the segment at offset 2, so it must be the APP0.
	ASSERT_EQ(app0, 2u);
	const std::size_t sof = SegmentAt(jpeg, 0xC0);
	ASSERT_LT(sof, jpeg.size());

	struct Case
	{
		const char* what;
		Bytes file;
		// The signature check sees only the first 16 bytes and is stricter than the walk: the last
		// two files do not match it, yet their size is still found.
		bool signature;
	};
	const Case cases[] = {
		{ "the encoder's file", jpeg, true },
		{ "Exif APP1 of 20000 bytes first",
			Splice(jpeg, 2, SegmentLength(jpeg, 2), Segment(0xE1, std::string("Exif\0\0", 6), 20000)), true },
		{ "JFIF, then the frame header",
			Splice(jpeg, 2 + SegmentLength(jpeg, 2), sof - 2 - SegmentLength(jpeg, 2), Bytes{}), true },
		{ "first segment DQT", Splice(jpeg, 2, SegmentLength(jpeg, 2), Bytes{}), false },
		{ "fill bytes and a comment first", Splice(jpeg, 2, 0, Bytes{ 0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x03, 'x' }),
			false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const Optional<ImageInfo> info = InfoOfBytes(JpegDecoder, c.file);
		ASSERT_TRUE(info);
		EXPECT_EQ(info->size, Point(37, 23));
		EXPECT_EQ(info->pixelFormat, ImagePixelFormat::R8G8B8);
		std::uint8_t head[16] = {};
		std::copy(c.file.begin(), c.file.begin() + 16, head);
		EXPECT_EQ(JpegDecoder.matchesSignature(head), c.signature);
		// Only the walk is spliced for the frame-header case; the others still decode.
		if (std::string(c.what).find("JFIF,") == std::string::npos)
		{
			EXPECT_EQ(DecodeDetected(c.file, "a.jpeg").size(), Point(37, 23));
		}
	}

	// A length running past the end, and a stream that is not a JPEG: no value, silently.
	LogCapture log;
	EXPECT_FALSE(InfoOfBytes(JpegDecoder, Bytes{ 0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xF0, 'E', 'x', 'i', 'f', 0, 0, 1, 2 }));
	// The cut leaves the marker, the length, the precision and one byte of the height, so the size
	// cannot be known.
	EXPECT_FALSE(InfoOfBytes(JpegDecoder, Bytes(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(sof + 6))));
	EXPECT_FALSE(InfoOfBytes(JpegDecoder, Bytes{ 'G', 'I', 'F', '8', '9', 'a' }));
	EXPECT_TRUE(log.failLines().empty());

	// Outside files: Exif then APP5-APP8 before the frame; an orientation that is not applied.
	EXPECT_EQ(InfoOfBytes(JpegDecoder, ReadFileBytes(PixbufFile("issue70.jpg")))->size, Point(3120, 4208));
	const Bytes rotated = ReadFileBytes(PixbufFile("bug725582-testrotate.jpg"));
	EXPECT_EQ(InfoOfBytes(JpegDecoder, rotated)->size, Point(640, 428));
	EXPECT_EQ(DecodeBytes(JpegDecoder, rotated).image.size(), Point(640, 428));
}

TEST(JpegCodec, WalkFindsTheFrameTheLibraryReads)
{
	const Bytes jpeg = ToBytes(JpegEncoder.encode(RandomImage(7, 1, true, 5)));
	// New bytes go in right behind the APP0, so the walk meets them before the real frame header.
	const std::size_t afterApp0 = 2 + SegmentLength(jpeg, 2);
	// A frame header hidden in a comment: 254 x 65022, one component.
	const Bytes fakeFrame{ 0xFF, 0xFE, 0x00, 0x0E, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0xFD, 0xFE, 0x00, 0xFE, 0x03, 0x01,
		0x11 };
	struct Case
	{
		const char* what;
		Bytes file;
		bool decodes;
	};
	// A stored length below 2 cannot even cover its own two bytes, so those segments count as
	// having no content. A frame header needs 8 + 3 * components bytes: a length of 11 fits one
	// component, while the header here claims two.
	const Case cases[] = {
		// libjpeg skips 0xFF 0x00 and what follows up to the next 0xFF; read as a segment of length 8 it would
		// land on the hidden frame header.
		{ "stuffed zero and garbage before a comment",
			Splice(jpeg, afterApp0, 0,
				Bytes{ 0xFF, 0x00, 0x00, 0x08, 0x12, 0x34 } + fakeFrame),
			true },
		{ "garbage bytes before a marker", Splice(jpeg, afterApp0, 0, Bytes{ 0x00, 0x08, 0x12 } + fakeFrame), true },
		{ "an APP5 of length 0", Splice(jpeg, afterApp0, 0, Bytes{ 0xFF, 0xE5, 0x00, 0x00 }), true },
		{ "an APP5 of length 1 and fill bytes", Splice(jpeg, afterApp0, 0, Bytes{ 0xFF, 0xE5, 0x00, 0x01, 0xFF, 0xFF }),
			true },
		{ "a frame header whose length disagrees with its components",
			Splice(jpeg, afterApp0, 0, Bytes{ 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x10, 0x00, 0x10, 0x02, 0x01, 0x11, 0x00 }),
			false },
		{ "a lossless frame header first",
			Splice(jpeg, afterApp0, 0, Bytes{ 0xFF, 0xC3, 0x00, 0x0B, 0x08, 0x00, 0x10, 0x00, 0x10, 0x01, 0x01, 0x11, 0x00 }),
			false },
		{ "an unknown marker", Splice(jpeg, afterApp0, 0, Bytes{ 0xFF, 0x02, 0x00, 0x04, 0x00, 0x00 }), false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const Optional<ImageInfo> info = InfoOfBytes(JpegDecoder, c.file);
		const Decoded decoded = DecodeBytes(JpegDecoder, c.file);
		// What the library itself reads as the frame header.
		const tjhandle handle = tjInitDecompress();
		int width = 0, height = 0, subsampling = 0, colorspace = 0;
		const int header = tjDecompressHeader3(handle, c.file.data(), static_cast<unsigned long>(c.file.size()), &width,
			&height, &subsampling, &colorspace);
		// The handle is freed before the checks, because a failing ASSERT leaves the test at once
		// and would leak it.
		tjDestroy(handle);
		if (c.decodes)
		{
			ASSERT_TRUE(info);
			EXPECT_EQ(info->size, Point(7, 1));
			EXPECT_EQ(Point(width, height), Point(7, 1));
			EXPECT_EQ(decoded.image.size(), Point(7, 1));
		}
		else
		{
			EXPECT_FALSE(info);
			EXPECT_TRUE(decoded.image.isEmpty());
			EXPECT_NE(header, 0);
		}
	}

	// The fuzzer's finding: six extraneous bytes before a comment that holds a frame header.
	const Bytes found = ReadFileBytes(VELKOR_SOURCE_DIR "/tests/data/fuzz/jpeg/extraneous-bytes-before-marker.jpg");
	// The value must be present before the next line reads through it.
	ASSERT_TRUE(InfoOfBytes(JpegDecoder, found));
	EXPECT_EQ(InfoOfBytes(JpegDecoder, found)->size, Point(7, 1));
	EXPECT_EQ(DecodeBytes(JpegDecoder, found).image.size(), Point(7, 1));
}

TEST(JpegCodec, DeclaredSizesBeyondTheData)
{
	const Bytes small = ToBytes(JpegEncoder.encode(RandomImage(16, 16, true, 2)));
	Bytes huge = small;
	// Behind the marker, the length and the precision byte come the height at offsets 5 and 6 and
	// the width at 7 and 8, high byte first, so 0x40 0x00 reads as 16384.
	const std::size_t sof = SegmentAt(huge, 0xC0);
	huge[sof + 5] = huge[sof + 7] = 0x40; // 16384 x 16384 over a few hundred bytes
	huge[sof + 6] = huge[sof + 8] = 0x00;
	struct Case
	{
		const char* what;
		Bytes file;
		Point info;
		const char* line;
	};
	// 16384 is still within the size limit, so the first file is refused for its short data and
	// the other two for their size. The info call reports the declared size in all three.
	const Case cases[] = {
		{ "16384 x 16384 Huffman frame", huge, Point(16384, 16384),
			"❌ JPEGDecoder::decode(): The data is too short for a 16384x16384 image" },
		{ "large.jpg", ReadFileBytes(PixbufFile("large.jpg")), Point(22500, 33300),
			"❌ JPEGDecoder::decode(): Image size 22500x33300 is not supported" },
		{ "issue205.jpg", ReadFileBytes(PixbufFile("issue205.jpg")), Point(64250, 64250),
			"❌ JPEGDecoder::decode(): Image size 64250x64250 is not supported" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		EXPECT_EQ(InfoOfBytes(JpegDecoder, c.file)->size, c.info);
		const Decoded decoded = DecodeBytes(JpegDecoder, c.file);
		EXPECT_TRUE(decoded.image.isEmpty());
		EXPECT_EQ(decoded.failLines, std::vector<std::string>{ c.line });
	}

	// Not a JPEG: TurboJPEG's own message.
	const Decoded other = DecodeBytes(JpegDecoder, Bytes(100, 'x'));
	EXPECT_TRUE(other.image.isEmpty());
	ASSERT_EQ(other.failLines.size(), 1u);
	// rfind() with position 0 tests only the start of the line; the rest is the library's own
	// wording.
	EXPECT_EQ(other.failLines[0].rfind("❌ JPEGDecoder::decode(): ", 0), 0u) << other.failLines[0];

	// Cut after the header: the library's recovered image, or the empty one with one line.
	const Bytes whole = ToBytes(JpegEncoder.encode(JpegPicture));
	// With three components the scan header takes 14 bytes, so the first cut lies 6 bytes into the
	// compressed data and every table is complete.
	for (std::size_t cut = SegmentAt(whole, 0xDA) + 20; cut < whole.size(); cut += 97)
	{
		const Decoded decoded = DecodeBytes(JpegDecoder, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut)));
		// A decode either gives a picture and stays silent or gives none and logs once; a
		// recovered picture with a failure line would be wrong too.
		EXPECT_EQ(decoded.failLines.size(), decoded.image.isEmpty() ? 1u : 0u) << cut;
		if (!decoded.image.isEmpty())
		{
			EXPECT_EQ(decoded.image.size(), Point(37, 23));
			EXPECT_EQ(decoded.image[22][36].a, 255);
		}
	}
	// Cut inside the header: empty, one line.
	const Decoded header = DecodeBytes(JpegDecoder, Bytes(whole.begin(), whole.begin() + 40));
	EXPECT_TRUE(header.image.isEmpty());
	EXPECT_EQ(header.failLines.size(), 1u);
}

TEST(JpegCodec, EncoderOutput)
{
	const Image image = RandomImage(16, 16, false, 9);
	const Bytes bytes = ExpectEncoderForms(JpegEncoder, image, "jpg");
	// The checks below index from both ends, so the start marker and the end marker must fit
	// without overlapping.
	ASSERT_GE(bytes.size(), 4u);
	EXPECT_EQ(bytes[0], 0xFF);
	EXPECT_EQ(bytes[1], 0xD8);
	EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
	EXPECT_EQ(bytes[bytes.size() - 1], 0xD9);
	// tjBufSize() is TurboJPEG's upper bound for a picture of this size and subsampling.
	EXPECT_LE(bytes.size(), tjBufSize(16, 16, TJSAMP_420));

	// Transparent pixels decode opaque, near their colour.
	const Image flat{ 24, 16, Color{ 200, 40, 90, 0 } };
	// The alpha of 0 must be dropped and not blended: mixing with a background by that alpha would
	// lose the 200, 40, 90 altogether.
	const Image decoded = DecodeBytes(JpegDecoder, ToBytes(JpegEncoder.encode(flat))).image;
	ASSERT_EQ(decoded.size(), flat.size());
	EXPECT_EQ(CompareImages(decoded, Image{ 24, 16, Color{ 200, 40, 90, 255 } }, 3), "");
}
