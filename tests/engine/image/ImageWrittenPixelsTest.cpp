// New images whose pixels start unset: every decoder and copy form that makes one must write each pixel before the
// image is seen, and a decoder that stops halfway must give the empty image. Heap blocks freed just before carry a
// pattern, so a pixel left unwritten shows it, and two runs over different patterns differ.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "CodecTestSupport.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/MemoryWriter.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/image/BMPDecoder.hpp"
#include "engine/image/BMPEncoder.hpp"
#include "engine/image/GIFDecoder.hpp"
#include "engine/image/GIFEncoder.hpp"
#include "engine/image/JPEGDecoder.hpp"
#include "engine/image/JPEGEncoder.hpp"
#include "engine/image/PNGDecoder.hpp"
#include "engine/image/PNGEncoder.hpp"
#include "engine/image/PPMDecoder.hpp"
#include "engine/image/PPMEncoder.hpp"
#include "engine/image/TGADecoder.hpp"
#include "engine/image/TGAEncoder.hpp"
#include "engine/image/TIFFDecoder.hpp"
#include "engine/image/WebPDecoder.hpp"
#include "engine/image/WebPEncoder.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	/// Blocks of 64 bytes to 64 KiB, filled with the pattern and freed: the allocations that follow reuse them.
	void DirtyHeap(const std::uint8_t pattern)
	{
		// The vector holds all 44 blocks, four of each of 11 sizes, until the function returns.
		// Freed one by one, a block could be handed out again for the next round, and far less
		// memory would carry the pattern.
		std::vector<std::unique_ptr<std::uint8_t[]>> blocks;
		for (std::size_t size = 64; size <= 65536; size *= 2)
		{
			for (int i = 0; i < 4; ++i)
			{
				blocks.emplace_back(new std::uint8_t[size]);
				std::memset(blocks.back().get(), pattern, size);
				// The fill must happen although the block is only freed afterwards.
				asm volatile("" : : "r"(blocks.back().get()) : "memory");
			}
		}
	}

	/// make() after the heap was dirtied with one pattern, then with another; the two results must be equal.
	Image SameOverAnyHeap(const std::function<Image()>& make)
	{
		// The two patterns are bitwise complements, so a byte left over from them differs in every
		// bit between the runs. The first image stays alive while the second is made, so the
		// second cannot land in the first one's storage and find the right pixels there.
		DirtyHeap(0xA5);
		const Image first = make();
		DirtyHeap(0x5A);
		const Image second = make();
		// EXPECT is needed here, as the ASSERT forms return without a value and do not compile in
		// a function that returns an image.
		EXPECT_EQ(first, second);
		return first;
	}

	// The square sizes take the in-place exchange of the quarter turns, the others the copy;
	// single rows, single columns and odd sides leave remainders for code that works in blocks.
	const Point Sizes[] = { { 1, 1 }, { 1, 9 }, { 9, 1 }, { 3, 5 }, { 4, 4 }, { 5, 4 }, { 7, 13 }, { 16, 16 },
		{ 17, 9 }, { 130, 21 }, { 21, 133 }, { 64, 64 } };

	Image Random(const Point size, const std::uint32_t seed = 5)
	{
		return RandomImage(size.x, size.y, false, seed);
	}

	Bytes PPMBytes(const Image& image, const PPMType type)
	{
		// The type goes straight to Write(), so that one picture can be stored in several PPM
		// variants; encode(), as the other formats use it below, is given only the picture.
		MemoryWriter writer;
		EXPECT_TRUE(PPMEncoder::Write(image, writer, type));
		return ToBytes(writer.retrieve());
	}
}

TEST(ImageWrittenPixels, NewAndGrownPixelsStartTransparentBlack)
{
	const Color clear{ 0, 0, 0, 0 };
	DirtyHeap(0xA5);
	const Image made{ 37, 23 };
	const Image fromPoint{ Point{ 23, 37 } };
	for (const Image* image : { &made, &fromPoint })
	{
		for (const Color& c : *image)
		{
			ASSERT_EQ(c, clear);
		}
	}

	// The 9 source pixels stay at linear indices 0 to 8, although the width goes from 3 to 40, and
	// the other 1591 must be cleared. The heap is dirtied after the copy was made, so that the
	// larger storage is the one likely to hold the pattern.
	const Image source = Random({ 3, 3 });
	Image grown = source;
	DirtyHeap(0xA5);
	grown.resize(40, 40);
	for (uint32 i = 0; i < grown.num_pixels(); ++i)
	{
		ASSERT_EQ(grown.data()[i], (i < 9) ? source.data()[i] : clear) << i;
	}
}

TEST(ImageWrittenPixels, CopiesAndAssignmentsTakeEveryPixel)
{
	const Image source = Random({ 50, 30 }, 9);
	const Image copy = SameOverAnyHeap([&] { return Image{ source }; });
	EXPECT_EQ(copy, source);
	// The targets are empty, smaller and larger than the 1500 source pixels. The larger one has
	// 3600 of its own, and none of them may remain after the assignment.
	for (const Point into : { Point{ 0, 0 }, Point{ 2, 2 }, Point{ 60, 60 } })
	{
		SCOPED_TRACE(into.x);
		const Image assigned = SameOverAnyHeap([&] {
			// Another seed than the source's, so that old target pixels cannot pass for copied
			// ones.
			Image target = Random(into, 3);
			target = source;
			return target;
		});
		EXPECT_EQ(assigned, source);
	}
	Image self = source;
	const Image& alias = self;
	// The image is assigned to itself through the reference; an assignment that dropped its own
	// pixels before reading the source would lose them here.
	self = alias;
	EXPECT_EQ(self, source);
}

TEST(ImageWrittenPixels, QuarterTurnCopiesSetEveryPixel)
{
	for (const Point size : Sizes)
	{
		SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
		const Image source = Random(size);
		const Image clockwise = SameOverAnyHeap([&] { return source.rotated90(); });
		const Image counter = SameOverAnyHeap([&] { return source.rotated270(); });
		ASSERT_EQ(clockwise.size(), Point(size.y, size.x));
		ASSERT_EQ(counter.size(), Point(size.y, size.x));
		// The loops run over the turned picture, which has size.x rows of size.y pixels. For a 3 x
		// 5 source, clockwise[0][0] is source[4][0], the bottom left corner, and counter[0][0] is
		// source[0][2], the top right one.
		for (int32 y = 0; y < size.x; ++y)
		{
			for (int32 x = 0; x < size.y; ++x)
			{
				ASSERT_EQ(clockwise[y][x], source[size.y - 1 - x][y]) << x << ", " << y;
				ASSERT_EQ(counter[y][x], source[x][size.x - 1 - y]) << x << ", " << y;
			}
		}
		// The in-place forms turn square images by exchanges, the others through the copy.
		EXPECT_EQ(Image{ source }.rotate90(), clockwise);
		EXPECT_EQ(Image{ source }.rotate270(), counter);
	}
}

TEST(ImageWrittenPixels, OpenCVCopyFormsEqualTheirInPlaceForms)
{
	struct Case
	{
		const char* what;
		std::function<Image(const Image&)> copy;
		std::function<void(Image&)> inPlace;
	};
	const Case cases[] = {
		{ "blur", [](const Image& i) { return i.blurred(2, 1); }, [](Image& i) { i.blur(2, 1); } },
		{ "gaussianBlur", [](const Image& i) { return i.gaussianBlurred(1, 3); }, [](Image& i) { i.gaussianBlur(1, 3); } },
		{ "medianBlur 3", [](const Image& i) { return i.medianBlurred(3); }, [](Image& i) { i.medianBlur(3); } },
		{ "medianBlur 7", [](const Image& i) { return i.medianBlurred(7); }, [](Image& i) { i.medianBlur(7); } },
		{ "dilate", [](const Image& i) { return i.dilated(2); }, [](Image& i) { i.dilate(2); } },
		{ "erode", [](const Image& i) { return i.eroded(1); }, [](Image& i) { i.erode(1); } },
		{ "spread", [](const Image& i) { return i.spreaded(3, 2); }, [](Image& i) { i.spread(3, 2); } },
	};
	// At 1 x 1 the filters reach past the picture on every side, so the result rests on how the
	// edges are handled, and both forms must handle them alike.
	for (const Point size : { Point{ 1, 1 }, Point{ 7, 13 }, Point{ 130, 21 } })
	{
		const Image source = Random(size);
		for (const Case& c : cases)
		{
			SCOPED_TRACE(testing::Message() << c.what << " at " << size.x << " x " << size.y);
			const Image copy = SameOverAnyHeap([&] { return c.copy(source); });
			// The in-place form starts from a full copy of the source, so its image has no unset
			// pixels and can serve as the reference for the copy form.
			Image inPlace = source;
			c.inPlace(inPlace);
			EXPECT_EQ(copy, inPlace);
		}
	}
}

TEST(ImageWrittenPixels, ResamplingAndWarpsSetEveryPixel)
{
	const Image source = Random({ 61, 37 });
	// No expected pictures are needed here: a pixel that was not set shows as a difference between
	// the two runs. The rotation and the shear also leave corners outside the source, which must
	// be filled with the border colour.
	const std::function<Image()> makers[] = {
		[&] { return source.scaled(30, 18); },
		[&] { return source.scaled(97, 50, InterpolationAlgorithm::Lanczos); },
		[&] { return source.scaled(13, 80, InterpolationAlgorithm::Nearest); },
		[&] { return source.fitted(40, 40); },
		[&] { return source.rotated(0.3, Color{ 1, 2, 3, 4 }); },
		[&] { return source.warpAffine(Mat3x2{ 0.5f, 0.2f, -0.1f, 1.5f, 3.0f, -2.0f }); },
	};
	for (std::size_t i = 0; i < std::size(makers); ++i)
	{
		SCOPED_TRACE(i);
		// Two empty images are equal as well, so a maker that failed both times would pass without
		// this check.
		EXPECT_FALSE(SameOverAnyHeap(makers[i]).isEmpty());
	}
}

TEST(ImageWrittenPixels, DecodesAndCutFilesDoNotDependOnEarlierMemory)
{
	const Image picture = Random({ 45, 31 }, 17);
	const Image opaque = RandomImage(45, 31, true, 17);
	const BMPDecoder bmp;
	const TGADecoder tga;
	const PPMDecoder ppm;
	const PNGDecoder png;
	const JPEGDecoder jpeg;
	const GIFDecoder gif;
	const WebPDecoder webp;
	const TIFFDecoder tiff;
	struct Case
	{
		const char* what;
		// The cases only refer to the decoders, which are therefore declared before the array and
		// outlive it.
		const IImageDecoder& decoder;
		Bytes file;
	};
	const Case cases[] = {
		{ "BMP", bmp, ToBytes(BMPEncoder{}.encode(picture)) },
		{ "TGA", tga, ToBytes(TGAEncoder{}.encode(picture)) },
		{ "P6", ppm, PPMBytes(picture, PPMType::BinaryPPM) },
		{ "P5", ppm, PPMBytes(picture, PPMType::BinaryPGM) },
		{ "P4", ppm, PPMBytes(picture, PPMType::BinaryPBM) },
		{ "P3", ppm, PPMBytes(picture, PPMType::AsciiPPM) },
		{ "P1", ppm, PPMBytes(picture, PPMType::AsciiPBM) },
		{ "PNG", png, ToBytes(PNGEncoder{}.encode(picture)) },
		{ "PNG interlaced", png, ReadFileBytes(TestDataPath("pngsuite/primary/basi6a08.png")) },
		{ "JPEG", jpeg, ToBytes(JPEGEncoder{}.encode(opaque)) },
		{ "GIF", gif, ToBytes(GIFEncoder{}.encode(picture)) },
		{ "WebP", webp, ToBytes(WebPEncoder{}.encode(picture)) },
		{ "TIFF", tiff, ReadFileBytes("/usr/libexec/installed-tests/gdk-pixbuf/dpi.tiff") },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		ASSERT_FALSE(c.file.empty());
		const Image whole = SameOverAnyHeap([&] { return DecodeBytes(c.decoder, c.file).image; });
		EXPECT_FALSE(whole.isEmpty());
		// Every cut gives the empty image, or (a JPEG the library recovers, a file whose pixels were all read)
		// an image that is the same over any heap.
		for (int i = 1; i < 24; ++i)
		{
			// Multiplying before dividing spreads the 23 cuts evenly: a file of 2400 bytes is cut
			// at 100, 200 and so on up to 2300, and the whole length is not among them.
			const std::size_t cut = (c.file.size() * static_cast<std::size_t>(i)) / 24;
			SCOPED_TRACE(cut);
			// The part is copied into a vector of its own length, so the decoder is not handed the
			// bytes behind the cut.
			const Bytes part(c.file.begin(), c.file.begin() + static_cast<std::ptrdiff_t>(cut));
			const Image image = SameOverAnyHeap([&] { return DecodeBytes(c.decoder, part).image; });
			// A file that was cut may still decode, but then at its full size; a picture with
			// fewer rows or columns is not an accepted result.
			if (!image.isEmpty())
			{
				EXPECT_EQ(image.size(), whole.size());
			}
		}
	}
}

TEST(ImageWrittenPixels, JPEGKeepsOnlyImagesWhoseRowsWereAllWritten)
{
	const JPEGDecoder decoder;
	const Bytes whole = ToBytes(JPEGEncoder{}.encode(RandomImage(64, 48, true, 4)));
	int recovered = 0;
	for (std::size_t cut = 200; cut < whole.size(); cut += 61)
	{
		SCOPED_TRACE(cut);
		const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
		const Image image = SameOverAnyHeap([&] { return DecodeBytes(decoder, part).image; });
		// Without this count the test would also pass if every cut gave the empty image, since the
		// loop over the pixels would then have nothing to check.
		recovered += (image.isEmpty() ? 0 : 1);
		for (const Color& c : image)
		{
			// JPEG stores no alpha, so the decoder has to set 255 itself. A row it never reached
			// would show the heap pattern or zero here.
			ASSERT_EQ(c.a, 255);
		}
	}
	// The library fills in what a cut scan lacks, so these cuts come back whole.
	EXPECT_GT(recovered, 10);
}
