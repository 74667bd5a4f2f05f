/*
 * Supplies the codec tests with decoding from memory, file reading, seeded noise images, scratch
 * folders and two shared checks. The checks are built on the helpers: truncation runs DecodeBytes
 * on each cut, and the encoder check compares the buffer, writer and file results byte for byte
 * inside a ScratchFolder. Failures are mostly recorded with EXPECT macros, so a helper carries on
 * and still returns to its caller.
 */
#include "CodecTestSupport.hpp"
#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>
#include "engine/fs/BinaryWriter.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/fs/MemoryWriter.hpp"
#include "engine/image/ImageCodecRegistry.hpp"

namespace vlk::test
{
	Decoded DecodeBytes(const IImageDecoder& decoder, const Bytes& bytes)
	{
		// The capture has to exist before the decode starts, or the lines it writes would be
		// missed.
		LogCapture log;
		MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
		Decoded result;
		result.image = decoder.decode(reader, U"");
		result.failLines = log.failLines();
		return result;
	}

	Image DecodeDetected(const Bytes& bytes, const std::string& path)
	{
		// A new registry for each call keeps one test's detection independent of another's. The
		// path is passed on as a name; nothing is opened here.
		detail::ImageDecoderRegistry registry;
		detail::RegisterDefaultImageDecoders(registry);
		MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
		return registry.decode(reader, Widen(path), ImageFormat::Unspecified);
	}

	Optional<ImageInfo> InfoOfBytes(const IImageDecoder& decoder, const Bytes& bytes)
	{
		MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
		return decoder.getImageInfo(reader, U"");
	}

	Bytes ReadFileBytes(const std::string& path)
	{
		std::ifstream in{ path, std::ios::binary };
		EXPECT_TRUE(in.good()) << "missing: " << path;
		// istreambuf_iterator keeps whitespace bytes, which formatted extraction would skip. A
		// missing file records a failure and gives empty bytes.
		return Bytes{ std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
	}

	Bytes ToBytes(const ByteBuffer& buffer)
	{
		return Bytes{ buffer.begin(), buffer.end() };
	}

	Image RandomImage(const int width, const int height, const bool opaque, const std::uint32_t seed)
	{
		std::mt19937 random{ seed };
		Image image{ static_cast<std::size_t>(width), static_cast<std::size_t>(height) };
		for (uint32 i = 0; i < image.num_pixels(); ++i)
		{
			// One draw feeds a whole pixel, lowest byte first: 0x44332211 gives (0x11, 0x22, 0x33,
			// 0x44). The opaque flag replaces only alpha, so a seed gives the same colours either
			// way.
			const std::uint32_t bits = random();
			image.data()[i] = Color{ static_cast<uint8>(bits), static_cast<uint8>(bits >> 8),
				static_cast<uint8>(bits >> 16), (opaque ? uint8{ 255 } : static_cast<uint8>(bits >> 24)) };
		}
		return image;
	}

	void ExpectTruncationsRefused(const IImageDecoder& decoder, const Bytes& file, const int count)
	{
		for (int i = 0; i < count; ++i)
		{
			// Multiplying before dividing spreads the cuts: 1000 bytes with a count of 20 are cut
			// at 0, 50, ... 950.
			const std::size_t cut = (file.size() * static_cast<std::size_t>(i)) / static_cast<std::size_t>(count);
			const Bytes part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
			const Decoded decoded = DecodeBytes(decoder, part);
			EXPECT_TRUE(decoded.image.isEmpty()) << "cut at " << cut << " of " << file.size();
			EXPECT_EQ(decoded.failLines.size(), 1u) << "cut at " << cut << " of " << file.size();
		}
	}

	Bytes ExpectEncoderForms(const IImageEncoder& encoder, const Image& image, const std::string& extension)
	{
		const ScratchFolder folder;
		const Bytes buffer = ToBytes(encoder.encode(image));
		EXPECT_FALSE(buffer.empty());

		MemoryWriter writer;
		EXPECT_TRUE(encoder.save(image, writer));
		EXPECT_EQ(ToBytes(writer.buffer()), buffer);

		const std::string path = folder.path("image." + extension);
		EXPECT_TRUE(encoder.save(image, Widen(path)));
		EXPECT_EQ(ReadFileBytes(path), buffer);

		// Failures: nothing encoded, nothing created or truncated.
		EXPECT_TRUE(encoder.encode(Image{}).isEmpty());
		MemoryWriter unused;
		EXPECT_FALSE(encoder.save(Image{}, unused));
		EXPECT_EQ(unused.size(), 0);
		// The path still holds the good file from above, so the comparison that follows shows
		// whether a refused save truncated it.
		EXPECT_FALSE(encoder.save(Image{}, Widen(path)));
		EXPECT_EQ(ReadFileBytes(path), buffer);
		// On Linux this device can be opened, but writes to it fail as if the disk were full.
		EXPECT_FALSE(encoder.save(image, U"/dev/full"));
		EXPECT_FALSE(encoder.save(image, Widen(path + "/under-a-file." + extension)));
		BinaryWriter closed;
		EXPECT_FALSE(encoder.save(image, closed));
		return buffer;
	}

	ScratchFolder::ScratchFolder()
	{
		static std::atomic<int> counter{ 0 };
		// The process id separates test processes running at once, the counter separates folders
		// within one. A folder left under the same name is cleared first.
		m_dir = std::filesystem::temp_directory_path() /
			("velkor_codecs_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
		std::filesystem::remove_all(m_dir);
		std::filesystem::create_directories(m_dir);
	}

	ScratchFolder::~ScratchFolder()
	{
		// The error_code overload does not throw on a file system error; an exception leaving a
		// destructor would end the process.
		std::error_code ignored;
		std::filesystem::remove_all(m_dir, ignored);
	}

	std::string ScratchFolder::path(const std::string& name) const
	{
		return (m_dir / name).string();
	}
}
