#include "engine/audio/ZstdContent.hpp"
#include <algorithm>
#include <cstring>
#include <vector>
#include <zstd.h>
// Inlined: the hash is all the engine uses of the library, so nothing is linked for it.
#define XXH_INLINE_ALL
#include <xxhash.h>
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/FileSystem.hpp"

namespace vlk::detail
{
	namespace
	{
		/// The frame header's checksum flag (bit 2 of the descriptor byte after the magic number).
		constexpr uint8 ChecksumFlag = 0x04;

		/// Magic number, descriptor, window byte, dictionary ID and content size at their widest.
		constexpr std::size_t MaxFrameHeader = 18;

		/// The frame header's length from its descriptor byte (the format's fields, as zstd writes them).
		[[nodiscard]] int64 FrameHeaderSize(const uint8 descriptor) noexcept
		{
			const bool singleSegment = ((descriptor >> 5) & 1) != 0;
			constexpr int64 DictionaryBytes[4] = { 0, 1, 2, 4 };
			constexpr int64 SizeBytes[4] = { 0, 2, 4, 8 };
			const uint32 sizeFlag = descriptor >> 6;
			const int64 sizeBytes = ((sizeFlag == 0) && singleSegment) ? 1 : SizeBytes[sizeFlag];
			return 4 + 1 + (singleSegment ? 0 : 1) + DictionaryBytes[descriptor & 3] + sizeBytes;
		}

		[[nodiscard]] uint32 Read32(const uint8* p) noexcept
		{
			uint32 v;
			std::memcpy(&v, p, 4);
			return v;
		}


	}

	static_assert(sizeof(XXH64_state_t) <= sizeof(XXH64Stream::State) && alignof(XXH64_state_t) <= 8);

	namespace
	{
		[[nodiscard]] XXH64_state_t* AsState(uint64* state) noexcept { return reinterpret_cast<XXH64_state_t*>(state); }

		[[nodiscard]] const XXH64_state_t* AsState(const uint64* state) noexcept
		{
			return reinterpret_cast<const XXH64_state_t*>(state);
		}
	}

	XXH64Stream::XXH64Stream(const uint64 seed) noexcept
	{
		XXH64_reset(AsState(m_state), seed);
	}

	void XXH64Stream::update(const std::span<const uint8> bytes) noexcept
	{
		XXH64_update(AsState(m_state), bytes.data(), bytes.size());
	}

	uint64 XXH64Stream::digest() const noexcept
	{
		return XXH64_digest(AsState(m_state));
	}

	Optional<ZstdContent> ReadZstdContent(const StringView path)
	{
		// Asked before the open, which would log a missing file as a failure.
		if (!FileSystem::Exists(path))
		{
			return none;
		}
		BinaryReader reader{ path };
		const int64 total = reader.size();
		uint8 header[MaxFrameHeader];
		const int64 headerBytes = std::min<int64>(total, int64(sizeof(header)));
		if (!reader.isOpen() || (headerBytes < 8) || (reader.read(header, 0, headerBytes) != headerBytes))
		{
			return none;
		}
		const unsigned long long size = ZSTD_getFrameContentSize(header, std::size_t(headerBytes));
		if ((size == ZSTD_CONTENTSIZE_UNKNOWN) || (size == ZSTD_CONTENTSIZE_ERROR) || ((header[4] & ChecksumFlag) == 0))
		{
			return none;
		}
		// The block headers only (3 bytes each, a few dozen in a bank), not the blocks: the frame must end, with
		// its checksum, where the stream does, or a second frame's bytes would not be counted.
		int64 pos = FrameHeaderSize(header[4]);
		for (;;)
		{
			uint8 block[3];
			if (reader.read(block, pos, 3) != 3)
			{
				return none;
			}
			const uint32 word = uint32{ block[0] } | (uint32{ block[1] } << 8) | (uint32{ block[2] } << 16);
			const uint32 type = (word >> 1) & 3;
			if (type == 3)
			{
				return none;
			}
			pos += 3 + ((type == 1) ? 1 : int64(word >> 3));
			if (word & 1)
			{
				break;
			}
		}
		uint8 checksum[4];
		if (((pos + 4) != total) || (reader.read(checksum, pos, 4) != 4))
		{
			return none;
		}
		return ZstdContent{ uint64(size), Read32(checksum) };
	}

	bool FileHasZstdContent(const StringView path, const ZstdContent& content)
	{
		if (!FileSystem::Exists(path))
		{
			return false;
		}
		BinaryReader reader{ path };
		if (!reader.isOpen() || (reader.size() < 0) || (uint64(reader.size()) != content.size))
		{
			return false;
		}
		XXH64Stream hash;
		std::vector<uint8> block(1 << 16);
		uint64 total = 0;
		for (;;)
		{
			const int64 count = reader.read(block.data(), int64(block.size()));
			if (count <= 0)
			{
				break;
			}
			hash.update(std::span<const uint8>{ block.data(), std::size_t(count) });
			total += uint64(count);
		}
		return (total == content.size) && (uint32(hash.digest()) == content.checksum);
	}
}
