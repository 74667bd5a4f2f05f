#include "engine/image/JPEGSegments.hpp"
#include "engine/fs/IReader.hpp"

namespace vlk::detail
{
	namespace
	{
		[[nodiscard]] uint32 ReadUint16BE(const uint8* bytes) noexcept
		{
			return ((uint32{ bytes[0] } << 8) | bytes[1]);
		}

		[[nodiscard]] bool IsFrameHeader(const uint8 marker) noexcept
		{
			return ((marker >= 0xC0) && (marker <= 0xCF) && (marker != 0xC4) && (marker != 0xC8) && (marker != 0xCC));
		}

		/// Markers that stand alone, without a length.
		[[nodiscard]] bool IsStandalone(const uint8 marker) noexcept
		{
			return ((marker == 0x01) || ((marker >= 0xD0) && (marker <= 0xD7)));
		}
	}

	Optional<JPEGFrame> FindJPEGFrame(IReader& reader)
	{
		int64 pos = reader.getPos();
		uint8 start[3];
		if ((reader.peek(start, pos, 3) != 3) || (start[0] != 0xFF) || (start[1] != 0xD8) || (start[2] != 0xFF))
		{
			return none;
		}
		pos += 2;
		for (;;)
		{
			uint8 segment[10];
			if ((reader.peek(segment, pos, 2) != 2) || (segment[0] != 0xFF))
			{
				return none;
			}
			const uint8 marker = segment[1];
			if (marker == 0xFF)
			{
				++pos; // a fill byte before the marker
				continue;
			}
			if (IsStandalone(marker))
			{
				pos += 2;
				continue;
			}
			if ((marker == 0xD8) || (marker == 0xD9) || (marker == 0xDA))
			{
				return none; // a new image, the end, or scan data before any frame header
			}
			if (IsFrameHeader(marker))
			{
				if (reader.peek(segment, pos, 10) != 10)
				{
					return none;
				}
				return JPEGFrame{ ReadUint16BE(segment + 7), ReadUint16BE(segment + 5), marker };
			}
			if (reader.peek(segment + 2, pos + 2, 2) != 2)
			{
				return none;
			}
			const uint32 length = ReadUint16BE(segment + 2);
			if (length < 2)
			{
				return none;
			}
			pos += (2 + int64{ length });
		}
	}
}
