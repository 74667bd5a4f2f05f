// The structure walk every SoundFont passes before FluidSynth sees it (`SoundFontDetail`): each chunk's size is
// checked against the bytes left, so a bank whose sizes point outside it, or whose preset chunks do not divide into
// whole records, never reaches FluidSynth's parser.
#include "engine/audio/soundfont/SoundFontCheck.hpp"
#include <array>
#include <cstring>

namespace vlk::detail
{
	namespace
	{
		struct RecordChunk
		{
			const char* id;
			uint32 recordSize;
		};

		constexpr std::array<RecordChunk, 9> PresetDataChunks{ {
			{ "phdr", 38 },
			{ "pbag", 4 },
			{ "pmod", 10 },
			{ "pgen", 4 },
			{ "inst", 22 },
			{ "ibag", 4 },
			{ "imod", 10 },
			{ "igen", 4 },
			{ "shdr", 46 },
		} };

		[[nodiscard]] uint32 LittleEndian32(const uint8* p) noexcept
		{
			return (p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32>(p[3]) << 24));
		}

		[[nodiscard]] bool Is(const uint8* p, const char* id) noexcept
		{
			return (std::memcmp(p, id, 4) == 0);
		}

		/// The sub-chunks of `pdta`, from `begin` to `end`.
		[[nodiscard]] bool IsPresetData(const uint8* p, const uint8* const end) noexcept
		{
			for (const RecordChunk& chunk : PresetDataChunks)
			{
				if ((end - p) < 8)
				{
					return false;
				}
				const uint32 size = LittleEndian32(p + 4);
				if (!Is(p, chunk.id) || (static_cast<std::size_t>(end - p - 8) < size) || (size < chunk.recordSize) ||
					((size % chunk.recordSize) != 0))
				{
					return false;
				}
				p += (8 + static_cast<std::size_t>(size));
			}
			return true;
		}
	}

	bool IsSoundFontStructure(const std::span<const uint8> bytes) noexcept
	{
		const uint8* data = bytes.data();
		if ((bytes.size() < 12) || !Is(data, "RIFF") || !Is(data + 8, "sfbk"))
		{
			return false;
		}
		const uint32 formSize = LittleEndian32(data + 4);
		if ((formSize < 4) || ((bytes.size() - 8) < formSize))
		{
			return false;
		}
		const uint8* p = (data + 12);
		const uint8* const end = (data + 8 + formSize);
		bool info = false;
		bool sampleData = false;
		bool presetData = false;
		while ((end - p) >= 8)
		{
			const uint32 size = LittleEndian32(p + 4);
			if (static_cast<std::size_t>(end - p - 8) < size)
			{
				return false;
			}
			if (Is(p, "LIST"))
			{
				if (size < 4)
				{
					return false;
				}
				const uint8* list = (p + 8);
				if (Is(list, "INFO"))
				{
					info = true;
				}
				else if (Is(list, "sdta"))
				{
					sampleData = true;
				}
				else if (Is(list, "pdta"))
				{
					if (!IsPresetData(list + 4, list + size))
					{
						return false;
					}
					presetData = true;
				}
			}
			p += (8 + static_cast<std::size_t>(size));
		}
		return info && sampleData && presetData;
	}
}
