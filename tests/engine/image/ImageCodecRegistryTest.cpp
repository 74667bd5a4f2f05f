/*
 * Exercises the decoder and encoder registries: which codec is picked from a given format, the
 * leading bytes and the path's extension, how the lists react to adding and removing, and how
 * format values map to names. Most tests build their own Registries, so changes to the lists never
 * leak from one test to the next. Bytes come from PNG reference files or short text buffers and
 * reach the registry through a MemoryViewReader. The size of the decoded image then tells which
 * decoder ran.
 */
#include <gtest/gtest.h>
#include <memory>
#include "PngTestSupport.hpp"
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/fs/IWriter.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/fs/MemoryWriter.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/ImageCodecRegistry.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	/// Recognised only by format or extension, like the real TGA decoder; decodes to a 2 x 1 marker image.
	class FakeTGADecoder : public IImageDecoder
	{
	public:
		using IImageDecoder::decode;
		using IImageDecoder::getImageInfo;

		StringView name() const override { return U"TGA"; }
		ImageFormat imageFormat() const noexcept override { return ImageFormat::TGA; }
		// Never claims any bytes, so this decoder can be reached only through a given format or
		// the path's extension.
		bool matchesSignature(const uint8 (&)[16]) const override { return false; }
		const Array<String>& fileExtensions() const override
		{
			static const Array<String> extensions{ String{ U"tga" } };
			return extensions;
		}
		// Ignores both the reader and the path, so it answers for any input at all, even text.
		Optional<ImageInfo> getImageInfo(IReader&, StringView) const override
		{
			return ImageInfo{ Point{ 2, 1 }, ImageFormat::TGA, ImagePixelFormat::R8G8B8A8, false };
		}
		// The size is the marker: 2 x 1 means this decoder ran, while the PNG reference files used
		// here are 32 x 32.
		Image decode(IReader&, StringView) const override { return Image{ 2, 1, Color{ 7, 7, 7, 7 } }; }
	};

	/// A second decoder under an existing name.
	class OtherPNGDecoder : public FakeTGADecoder
	{
	public:
		// Only the name is overridden; format and extension stay those of the TGA fake.
		StringView name() const override { return U"PNG"; }
	};

	struct Registries
	{
		detail::ImageDecoderRegistry decoders;
		detail::ImageEncoderRegistry encoders;

		// Starts from the default lists, then swaps one codec in each for a fake. Removal has to
		// come first because add() refuses a name that is already listed.
		Registries()
		{
			detail::RegisterDefaultImageDecoders(decoders);
			detail::RegisterDefaultImageEncoders(encoders);
			// The stand-ins take the real codecs' names, at the end of the lists.
			decoders.remove(U"TGA");
			encoders.remove(U"JPEG");
			// EXPECT rather than ASSERT, because the fatal form contains a return that a
			// constructor does not allow.
			EXPECT_TRUE(decoders.add(std::make_unique<FakeTGADecoder>()));
			EXPECT_TRUE(encoders.add(std::make_unique<FakeJPEGEncoder>()));
		}
	};

	ByteBuffer SuiteBytes(const std::string& name)
	{
		return ByteBuffer{ Widen(TestDataPath("pngsuite/primary/" + name)) };
	}

	std::vector<String> Names(const detail::ImageDecoderRegistry& registry)
	{
		std::vector<String> names;
		for (const auto& decoder : registry.decoders())
		{
			// The names are copied into strings of their own, so a result stays valid after its
			// decoder has been removed.
			names.emplace_back(decoder->name());
		}
		return names;
	}
}

TEST(ImageCodecRegistry, SignatureBeatsExtension)
{
	Registries r;
	const ByteBuffer png = SuiteBytes("basn6a08.png");
	// Fatal, since the checks below mean nothing without the file's bytes.
	ASSERT_FALSE(png.isEmpty());
	MemoryViewReader reader{ png.data(), int64(png.size()) };
	// The path says BMP and the bytes say PNG; 32 x 32 shows that the bytes won.
	const Image image = r.decoders.decode(reader, U"picture.bmp", ImageFormat::Unspecified);
	EXPECT_EQ(image.size(), Point(32, 32));
	// Only a peek happened before the decoder ran.
	MemoryViewReader again{ png.data(), int64(png.size()) };
	EXPECT_EQ(r.decoders.choose(again, U"picture.tga", ImageFormat::Unspecified)->name(), StringView{ U"PNG" });
	// The position is back at 0 after choosing, so a decoder run next reads from the first byte.
	EXPECT_EQ(again.getPos(), 0);
}

TEST(ImageCodecRegistry, FormatThenSignatureThenExtension)
{
	Registries r;
	// The 36 characters are more than detection needs and match no known signature, which leaves
	// format and extension to decide.
	const ByteBuffer bytes{ "not an image at all, but long enough", 36 };
	// A new reader for each call keeps one decode from starting where another stopped.
	auto decode = [&](StringView path, ImageFormat format) {
		MemoryViewReader reader{ bytes.data(), int64(bytes.size()) };
		return r.decoders.decode(reader, path, format);
	};
	EXPECT_EQ(decode(U"shot.tga", ImageFormat::Unspecified).size(), Point(2, 1));
	// The extension is compared without regard to case.
	EXPECT_EQ(decode(U"dir/SHOT.TGA", ImageFormat::Unspecified).size(), Point(2, 1));
	EXPECT_TRUE(decode(U"shot.dat", ImageFormat::Unspecified).isEmpty());
	EXPECT_TRUE(decode(U"", ImageFormat::Unspecified).isEmpty());
	EXPECT_EQ(decode(U"shot.dat", ImageFormat::TGA).size(), Point(2, 1));

	// Fewer than 16 bytes: no detection at all, only a given format works.
	const ByteBuffer short15{ "0123456789abcde", 15 };
	MemoryViewReader reader15{ short15.data(), 15 };
	EXPECT_EQ(r.decoders.choose(reader15, U"x.tga", ImageFormat::Unspecified), nullptr);
	EXPECT_NE(r.decoders.choose(reader15, U"x.tga", ImageFormat::TGA), nullptr);

	// A format without a decoder falls back to detection.
	const ByteBuffer png = SuiteBytes("basn0g08.png");
	MemoryViewReader pngReader{ png.data(), int64(png.size()) };
	// The empty path offers no extension, so only the signature can have led to PNG here.
	EXPECT_EQ(r.decoders.decode(pngReader, U"", ImageFormat::DDS).size(), Point(32, 32));
	MemoryViewReader infoReader{ png.data(), int64(png.size()) };
	EXPECT_EQ(r.decoders.getImageInfo(infoReader, U"", ImageFormat::JPEG2000)->pixelFormat, ImagePixelFormat::Grey8);

	// A closed reader has no decoder unless the format names one.
	MemoryViewReader closed;
	EXPECT_EQ(r.decoders.choose(closed, U"x.tga", ImageFormat::Unspecified), nullptr);
	EXPECT_TRUE(r.decoders.decodeGrey16(closed, U"x.png", ImageFormat::Unspecified).isEmpty());
}

TEST(ImageCodecRegistry, AddRefusesDuplicatesAndRemoveKeepsOrder)
{
	Registries r;
	std::unique_ptr<IImageDecoder> other = std::make_unique<OtherPNGDecoder>();
	const IImageDecoder* raw = other.get();
	// A refused add() must leave the pointer with the caller; moving it out before the name check
	// would destroy the decoder.
	EXPECT_FALSE(r.decoders.add(other));
	// The caller still owns it.
	EXPECT_EQ(other.get(), raw);
	const auto names = [](std::initializer_list<const char32*> list) {
		std::vector<String> result;
		for (const char32* name : list)
		{
			result.emplace_back(name);
		}
		return result;
	};
	// TGA stands last because the constructor removed the real one and added the fake at the end.
	EXPECT_EQ(Names(r.decoders), names({ U"BMP", U"PNG", U"JPEG", U"WebP", U"TIFF", U"SVG", U"GIF", U"PPM", U"TGA" }));

	EXPECT_TRUE(r.decoders.add(std::make_unique<FakeTGADecoder>()) == false);
	// append() skips the check for duplicates: nine decoders become ten, two of them named PNG.
	r.decoders.append(std::move(other));
	EXPECT_EQ(Names(r.decoders).size(), 10u);
	// Removes each decoder of that name, not just the first: ten become eight, and the rest keep
	// their order.
	r.decoders.remove(U"PNG");
	EXPECT_EQ(Names(r.decoders), names({ U"BMP", U"JPEG", U"WebP", U"TIFF", U"SVG", U"GIF", U"PPM", U"TGA" }));
	r.decoders.remove(U"GIF");
	EXPECT_EQ(Names(r.decoders).size(), 7u);
	// A name no decoder has: nothing changes.
	r.decoders.remove(U"DDS");
	EXPECT_EQ(Names(r.decoders).size(), 7u);

	EXPECT_FALSE(r.encoders.add(std::make_unique<FakeJPEGEncoder>()));
	r.encoders.remove(U"PNG");
	// Seven default encoders less PNG leave six, with JPEG last since the constructor added it
	// again.
	ASSERT_EQ(r.encoders.encoders().size(), 6u);
	EXPECT_EQ(r.encoders.encoders()[0]->name(), StringView{ U"BMP" });
	EXPECT_EQ(r.encoders.encoders()[5]->name(), StringView{ U"JPEG" });
}

TEST(ImageCodecRegistry, EncodersAreChosenByExactName)
{
	Registries r;
	EXPECT_EQ(r.encoders.encoderNameFromExtension(U"png"), String{ U"PNG" });
	// The lookup wants lower case, as the "PNG" case below shows, so it relies on
	// FileSystem::Extension to turn "JPG" into "jpg".
	EXPECT_EQ(r.encoders.encoderNameFromExtension(FileSystem::Extension(U"SHOT.JPG")), String{ U"JPEG" });
	EXPECT_EQ(r.encoders.encoderNameFromExtension(U"jpeg"), String{ U"JPEG" });
	EXPECT_EQ(r.encoders.encoderNameFromExtension(U"tif"), String{});
	EXPECT_EQ(r.encoders.encoderNameFromExtension(U""), String{});
	EXPECT_EQ(r.encoders.encoderNameFromExtension(U"PNG"), String{});

	const Image image{ 3, 3, Color{ 1, 2, 3, 4 } };
	// These formats have a name but no encoder. The buffer form reports that with an empty buffer,
	// the writer form with false.
	for (const ImageFormat format : { ImageFormat::TIFF, ImageFormat::SVG, ImageFormat::DDS, ImageFormat::JPEG2000 })
	{
		EXPECT_TRUE(r.encoders.encode(image, ImageFormatName(format)).isEmpty());
		MemoryWriter writer;
		EXPECT_FALSE(r.encoders.encode(image, ImageFormatName(format), writer));
	}
	EXPECT_EQ(r.encoders.encode(image, U"JPEG"), (ByteBuffer{ "JPEG", 4 }));
	// Encoder names are compared exactly, so lower case finds nothing.
	EXPECT_TRUE(r.encoders.encode(image, U"jpeg").isEmpty());
	MemoryWriter writer;
	EXPECT_TRUE(r.encoders.encode(image, U"PNG", writer));
	MemoryViewReader reader{ writer.buffer().data(), int64(writer.buffer().size()) };
	// PNG is lossless, so the whole image compares equal, its alpha of 4 included.
	EXPECT_EQ(r.decoders.decode(reader, U"", ImageFormat::PNG), image);
}

TEST(ImageCodecRegistry, FormatNames)
{
	// The index is the numeric value of ImageFormat, so reordering the enum breaks this list. The
	// first and the last entry have no name.
	const char32* expected[] = { U"", U"DDS", U"PNG", U"JPEG", U"JPEG2000", U"BMP", U"WebP", U"GIF", U"TIFF", U"TGA",
		U"PPM", U"SVG", U"" };
	for (int i = 0; i < 13; ++i)
	{
		EXPECT_EQ(ImageFormatName(ImageFormat(i)), StringView{ expected[i] }) << i;
	}
	// A value far beyond the table gives the empty name too.
	EXPECT_EQ(ImageFormatName(ImageFormat(255)), StringView{});
}
