#include "engine/audio/ZstdContent.hpp"
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>
#include <zstd.h>
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/FileSystem.hpp"

namespace vlk::detail
{
	namespace
	{
		constexpr uint64 Prime1 = 0x9E3779B185EBCA87ull;
		constexpr uint64 Prime2 = 0xC2B2AE3D27D4EB4Full;
		constexpr uint64 Prime3 = 0x165667B19E3779F9ull;
		constexpr uint64 Prime4 = 0x85EBCA77C2B2AE63ull;
		constexpr uint64 Prime5 = 0x27D4EB2F165667C5ull;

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

		[[nodiscard]] uint64 Read64(const uint8* p) noexcept
		{
			uint64 v;
			std::memcpy(&v, p, 8);
			return v; // little-endian host, as the format
		}

		[[nodiscard]] uint32 Read32(const uint8* p) noexcept
		{
			uint32 v;
			std::memcpy(&v, p, 4);
			return v;
		}

		[[nodiscard]] uint64 Round(uint64 acc, const uint64 input) noexcept
		{
			acc += input * Prime2;
			acc = std::rotl(acc, 31);
			return acc * Prime1;
		}

		[[nodiscard]] uint64 Merge(uint64 acc, const uint64 lane) noexcept
		{
			acc ^= Round(0, lane);
			return acc * Prime1 + Prime4;
		}
	}

	XXH64Stream::XXH64Stream(const uint64 seed) noexcept
		: m_lanes{ seed + Prime1 + Prime2, seed + Prime2, seed, seed - Prime1 },
		  m_seed{ seed }
	{}

	void XXH64Stream::update(std::span<const uint8> bytes) noexcept
	{
		m_total += bytes.size();
		if (m_buffered != 0)
		{
			const std::size_t take = std::min<std::size_t>(32 - m_buffered, bytes.size());
			std::memcpy(m_stripe + m_buffered, bytes.data(), take);
			m_buffered += static_cast<uint32>(take);
			bytes = bytes.subspan(take);
			if (m_buffered < 32)
			{
				return;
			}
			for (int i = 0; i < 4; ++i)
			{
				m_lanes[i] = Round(m_lanes[i], Read64(m_stripe + 8 * i));
			}
			m_buffered = 0;
		}
		while (bytes.size() >= 32)
		{
			for (int i = 0; i < 4; ++i)
			{
				m_lanes[i] = Round(m_lanes[i], Read64(bytes.data() + 8 * i));
			}
			bytes = bytes.subspan(32);
		}
		std::memcpy(m_stripe, bytes.data(), bytes.size());
		m_buffered = static_cast<uint32>(bytes.size());
	}

	uint64 XXH64Stream::digest() const noexcept
	{
		uint64 h;
		if (m_total >= 32)
		{
			h = std::rotl(m_lanes[0], 1) + std::rotl(m_lanes[1], 7) + std::rotl(m_lanes[2], 12) +
				std::rotl(m_lanes[3], 18);
			for (const uint64 lane : m_lanes)
			{
				h = Merge(h, lane);
			}
		}
		else
		{
			h = m_seed + Prime5;
		}
		h += m_total;
		const uint8* p = m_stripe;
		uint32 left = m_buffered;
		for (; left >= 8; left -= 8, p += 8)
		{
			h ^= Round(0, Read64(p));
			h = std::rotl(h, 27) * Prime1 + Prime4;
		}
		if (left >= 4)
		{
			h ^= uint64{ Read32(p) } * Prime1;
			h = std::rotl(h, 23) * Prime2 + Prime3;
			p += 4;
			left -= 4;
		}
		for (; left != 0; --left, ++p)
		{
			h ^= uint64{ *p } * Prime5;
			h = std::rotl(h, 11) * Prime1;
		}
		h ^= h >> 33;
		h *= Prime2;
		h ^= h >> 29;
		h *= Prime3;
		h ^= h >> 32;
		return h;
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
