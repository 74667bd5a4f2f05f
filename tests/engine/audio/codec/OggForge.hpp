#pragma once
// Ogg pages found and rewritten in place, for tests of files whose pages lie.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>
#include "engine/core/Types.hpp"

namespace vlk::test
{
	/// Byte offsets of the Ogg pages of a file.
	[[nodiscard]] inline std::vector<std::size_t> OggPages(const std::string& bytes)
	{
		std::vector<std::size_t> pages;
		for (std::size_t at = bytes.find("OggS"); at != std::string::npos; at = bytes.find("OggS", at + 1))
		{
			pages.push_back(at);
		}
		return pages;
	}

	/// Ogg's page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, over the page with its field zeroed.
	[[nodiscard]] inline uint32 OggChecksum(const std::string& page)
	{
		uint32 crc = 0;
		for (const char c : page)
		{
			crc ^= (uint32(uint8(c)) << 24);
			for (int bit = 0; bit < 8; ++bit)
			{
				crc = ((crc & 0x80000000u) ? ((crc << 1) ^ 0x04C11DB7u) : (crc << 1));
			}
		}
		return crc;
	}

	/// The last page's granule position set to `granule`, its checksum made right again, so libogg accepts it.
	[[nodiscard]] inline std::string ForgeLastGranule(std::string bytes, const uint64 granule)
	{
		const std::size_t page = OggPages(bytes).back();
		for (int i = 0; i < 8; ++i)
		{
			bytes[page + 6 + std::size_t(i)] = char(granule >> (8 * i));
		}
		std::memset(&bytes[page + 22], 0, 4);
		const uint32 crc = OggChecksum(bytes.substr(page));
		for (int i = 0; i < 4; ++i)
		{
			bytes[page + 22 + std::size_t(i)] = char(crc >> (8 * i));
		}
		return bytes;
	}
}
