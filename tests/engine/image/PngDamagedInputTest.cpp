// Damaged PNG files whose headers promise far more than they hold: the decoder refuses them with one line and
// allocates nothing on their word.
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>
#include "PngTestSupport.hpp"
#include "engine/fs/MemoryViewReader.hpp"
#include "engine/image/PNGDecoder.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	const PNGDecoder DamagedPngDecoder;

	const std::string Findings = std::string{ VELKOR_SOURCE_DIR } + "/tests/data/fuzz/png/";

	std::string ReadBytes(const std::string& path)
	{
		std::ifstream in{ path, std::ios::binary };
		return { std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
	}

	/// Memory that says neither its size nor lets anyone look ahead, as a pipe would.
	class StreamReader : public IReader
	{
	public:
		explicit StreamReader(const std::string& bytes)
			: m_bytes{ bytes }
		{}

		bool supportsPeek() const override { return false; }
		bool isOpen() const override { return true; }
		int64 size() const override { return 0; }
		int64 getPos() const override { return m_pos; }
		bool setPos(int64) override { return false; }
		int64 skip(int64) override { return m_pos; }
		int64 read(void*, int64, int64) override { return 0; }
		int64 read(void* dst, const int64 size) override
		{
			const int64 n = std::min<int64>(size, static_cast<int64>(m_bytes.size()) - m_pos);
			std::memcpy(dst, m_bytes.data() + m_pos, static_cast<size_t>(n));
			m_pos += n;
			return n;
		}
		int64 peek(void*, int64, int64) override { return 0; }
		int64 peek(void*, int64) override { return 0; }

	private:
		const std::string& m_bytes;
		int64 m_pos = 0;
	};

	std::string Chunk(const char* type, const std::string& data)
	{
		std::string out;
		for (const int shift : { 24, 16, 8, 0 })
		{
			out.push_back(static_cast<char>((data.size() >> shift) & 0xFF));
		}
		const std::string body = std::string{ type, 4 } + data;
		out += body;
		const uLong crc = ::crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
		for (const int shift : { 24, 16, 8, 0 })
		{
			out.push_back(static_cast<char>((crc >> shift) & 0xFF));
		}
		return out;
	}

	/// A w x h 8-bit grey file of zeros, with `extra` chunks before the image data.
	std::string GreyFile(const uint32 w, const uint32 h, const std::string& extra = {})
	{
		const unsigned char ihdr[13] = { uint8(w >> 24), uint8(w >> 16), uint8(w >> 8), uint8(w), uint8(h >> 24),
			uint8(h >> 16), uint8(h >> 8), uint8(h), 8, 0, 0, 0, 0 };
		const std::string raw((w + 1) * size_t{ h }, '\0');
		uLongf packedSize = ::compressBound(static_cast<uLong>(raw.size()));
		std::string packed(packedSize, '\0');
		::compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
			static_cast<uLong>(raw.size()), 9);
		packed.resize(packedSize);
		return std::string{ "\x89PNG\r\n\x1a\n", 8 } +
			Chunk("IHDR", std::string{ reinterpret_cast<const char*>(ihdr), 13 }) + extra + Chunk("IDAT", packed) +
			Chunk("IEND", "");
	}

	struct DamagedFile
	{
		const char* name;
		/// What follows "PNGDecoder::decode(): ".
		const char* decodeFailure;
		/// What follows "PNGDecoder::getImageInfo(): ", or nullptr when the header itself is sound.
		const char* infoFailure;
	};

	constexpr const char* TooLong = "Read Error: a chunk is longer than the rest of the data";

	constexpr const char* TooShort = "The image data is too short for a 16384x16384 image";

	const DamagedFile DamagedFiles[] = {
		// 44 bytes: a header, then a text chunk declaring 0x7FFFFFF0 bytes.
		{ "text_chunk_declares_2gib.png", TooLong, TooLong },
		// About 60 bytes: the same lie told by other chunks, known, unknown and critical.
		{ "ztxt_chunk_declares_2gib.png", TooLong, TooLong },
		{ "itxt_chunk_declares_2gib.png", TooLong, TooLong },
		{ "iccp_chunk_declares_2gib.png", TooLong, TooLong },
		{ "splt_chunk_declares_2gib.png", TooLong, TooLong },
		{ "exif_chunk_declares_2gib.png", TooLong, TooLong },
		{ "pcal_chunk_declares_2gib.png", TooLong, TooLong },
		{ "unknown_chunk_declares_2gib.png", TooLong, TooLong },
		{ "idat_chunk_declares_2gib.png", TooLong, TooLong },
		{ "plte_chunk_declares_2gib.png", TooLong, TooLong },
		{ "text_after_gama_declares_1gib.png", TooLong, TooLong },
		// 16384 x 16384 1-bit grey (1 GiB decoded) with 17 KB of image data in sound chunks: deflate cannot make
		// 33 MB of rows out of that, so nothing is allocated.
		{ "grey1_16384_truncated_17kb.png", TooShort, nullptr },
		{ "grey1_16384_interlaced_many_idat.png", TooShort, nullptr },
		// The same file ending inside its one IDAT chunk.
		{ "grey1_16384_cut_inside_idat.png", TooLong, TooLong },
	};
}

TEST(PNGDamagedInput, RefusedWithTheDecodersLineAndAnEmptyResult)
{
	for (const DamagedFile& file : DamagedFiles)
	{
		SCOPED_TRACE(file.name);
		const std::string bytes = ReadBytes(Findings + file.name);
		ASSERT_FALSE(bytes.empty());
		LogCapture log;

		MemoryViewReader imageReader{ bytes.data(), static_cast<int64>(bytes.size()) };
		EXPECT_TRUE(DamagedPngDecoder.decode(imageReader, U"").isEmpty());
		ASSERT_EQ(log.failLines().size(), 1u);
		EXPECT_EQ(log.failLines()[0], std::string{ "PNGDecoder::decode(): " } + file.decodeFailure);

		log.clear();
		MemoryViewReader infoReader{ bytes.data(), static_cast<int64>(bytes.size()) };
		const Optional<ImageInfo> info = DamagedPngDecoder.getImageInfo(infoReader, U"");
		if (file.infoFailure)
		{
			EXPECT_FALSE(info.has_value());
			ASSERT_EQ(log.failLines().size(), 1u);
			EXPECT_EQ(log.failLines()[0], std::string{ "PNGDecoder::getImageInfo(): " } + file.infoFailure);
		}
		else
		{
			ASSERT_TRUE(info.has_value());
			EXPECT_EQ(info->size, Point(16384, 16384));
			EXPECT_TRUE(log.failLines().empty());
		}
	}
}

TEST(PNGDamagedInput, AReaderOfUnknownSizeCapsAncillaryChunksAt8MiB)
{
	LogCapture log;
	const std::string lie = ReadBytes(Findings + "text_chunk_declares_2gib.png");
	StreamReader lieReader{ lie };
	EXPECT_TRUE(DamagedPngDecoder.decode(lieReader, U"").isEmpty());
	ASSERT_EQ(log.failLines().size(), 1u);
	EXPECT_EQ(log.failLines()[0], "PNGDecoder::decode(): Read Error: an ancillary chunk is longer than 8 MiB");

	// A real text chunk past the cap: fine where the size is known, refused from a stream.
	const std::string big = GreyFile(3, 2, Chunk("tEXt", "Comment" + std::string(1, '\0') + std::string(9 << 20, 'x')));
	log.clear();
	MemoryViewReader memory{ big.data(), static_cast<int64>(big.size()) };
	EXPECT_EQ(DamagedPngDecoder.decode(memory, U"").size(), Point(3, 2));
	EXPECT_TRUE(log.failLines().empty());
	StreamReader stream{ big };
	EXPECT_TRUE(DamagedPngDecoder.decode(stream, U"").isEmpty());
	ASSERT_EQ(log.failLines().size(), 1u);

	// Under the cap a stream decodes as memory does.
	const std::string small = GreyFile(3, 2, Chunk("tEXt", "Comment" + std::string(1, '\0') + "small"));
	log.clear();
	StreamReader smallStream{ small };
	EXPECT_EQ(DamagedPngDecoder.decode(smallStream, U"").size(), Point(3, 2));
	EXPECT_TRUE(log.failLines().empty());
}

TEST(PNGDamagedInput, ImageDataAtTheDeflateLimitStillDecodes)
{
	// Rows of zeros pack close to deflate's 1032:1, so the bound must not refuse them.
	const std::string file = GreyFile(2048, 2048);
	ASSERT_LT(file.size(), 2049u * 2048u / 900u);
	LogCapture log;
	MemoryViewReader reader{ file.data(), static_cast<int64>(file.size()) };
	const Image image = DamagedPngDecoder.decode(reader, U"");
	EXPECT_EQ(image.size(), Point(2048, 2048));
	EXPECT_EQ(image[2047][2047], Color(0, 0, 0, 255));
	EXPECT_TRUE(log.failLines().empty());
}

TEST(PNGDamagedInput, EverySavedInputDecodesWithin256MiBOfAddressSpace)
{
#if defined(__SANITIZE_ADDRESS__)
	GTEST_SKIP() << "AddressSanitizer reserves its shadow memory beyond any such limit";
#else
	std::vector<std::string> files;
	for (const auto& entry : std::filesystem::directory_iterator{ Findings })
	{
		files.push_back(entry.path().string());
	}
	ASSERT_GE(files.size(), 14u);
	// In a child, so that the limit and anything a giant allocation does stay there: exit 0 when every file was
	// decoded (to whatever result), 2 when an allocation failed.
	const pid_t pid = ::fork();
	ASSERT_GE(pid, 0);
	if (pid == 0)
	{
		// 256 MiB beyond what the program has mapped already (its libraries, the video back end's among them).
		rlim_t mapped = 0;
		{
			std::ifstream status{ "/proc/self/status" };
			for (std::string line; std::getline(status, line);)
			{
				if (line.starts_with("VmSize:"))
				{
					mapped = rlim_t(std::stoull(line.substr(7))) << 10;
				}
			}
		}
		const rlimit limit{ mapped + (256u << 20), mapped + (256u << 20) };
		::setrlimit(RLIMIT_AS, &limit);
		try
		{
			for (const std::string& path : files)
			{
				const std::string bytes = ReadBytes(path);
				MemoryViewReader imageReader{ bytes.data(), static_cast<int64>(bytes.size()) };
				(void)DamagedPngDecoder.decode(imageReader, U"");
				MemoryViewReader infoReader{ bytes.data(), static_cast<int64>(bytes.size()) };
				(void)DamagedPngDecoder.getImageInfo(infoReader, U"");
			}
		}
		catch (const std::bad_alloc&)
		{
			::_exit(2);
		}
		::_exit(0);
	}
	int status = 0;
	ASSERT_EQ(::waitpid(pid, &status, 0), pid);
	ASSERT_TRUE(WIFEXITED(status)) << "the decoding child died of signal " << WTERMSIG(status);
	EXPECT_EQ(WEXITSTATUS(status), 0) << "an allocation failed under the limit";
#endif
}
