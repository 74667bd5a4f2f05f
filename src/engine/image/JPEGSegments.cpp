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

		/// Frame headers libjpeg-turbo decodes: baseline, extended and progressive, Huffman or arithmetic.
		[[nodiscard]] bool IsDecodableFrame(const uint8 marker) noexcept
		{
			return ((marker == 0xC0) || (marker == 0xC1) || (marker == 0xC2) || (marker == 0xC9) || (marker == 0xCA));
		}

		/// The other start-of-frame markers (and JPG, 0xC8), which the library refuses.
		[[nodiscard]] bool IsUnsupportedFrame(const uint8 marker) noexcept
		{
			return ((marker >= 0xC0) && (marker <= 0xCF) && (marker != 0xC4) && (marker != 0xCC) &&
				!IsDecodableFrame(marker));
		}

		/// Markers that stand alone, without a length.
		[[nodiscard]] bool IsStandalone(const uint8 marker) noexcept
		{
			return ((marker == 0x01) || ((marker >= 0xD0) && (marker <= 0xD7)));
		}

		/// Segments the library reads or skips by their length: DHT, DAC, DQT, DNL, DRI, APP0-APP15 and COM.
		/// Any other marker makes it stop with an error.
		[[nodiscard]] bool IsKnownSegment(const uint8 marker) noexcept
		{
			return ((marker == 0xC4) || (marker == 0xCC) || (marker == 0xDB) || (marker == 0xDC) || (marker == 0xDD) ||
				((marker >= 0xE0) && (marker <= 0xEF)) || (marker == 0xFE));
		}

		/// Segments whose length the library checks against their contents: a length below 2 is an error there.
		[[nodiscard]] bool IsTableSegment(const uint8 marker) noexcept
		{
			return ((marker == 0xC4) || (marker == 0xCC) || (marker == 0xDB) || (marker == 0xDD));
		}

		/// The position of the next marker's 0xFF at or after `pos` as libjpeg finds it: bytes other than 0xFF
		/// are skipped as garbage, so is a 0xFF followed by 0x00; of a run of 0xFF fill bytes the last counts.
		/// Negative when the stream ends first.
		[[nodiscard]] int64 NextMarker(IReader& reader, int64 pos, uint8& marker)
		{
			uint8 chunk[256];
			int64 chunkPos = pos;
			int64 chunkSize = 0;
			const auto byteAt = [&](const int64 at, uint8& value) -> bool {
				if ((at < chunkPos) || (at >= chunkPos + chunkSize))
				{
					chunkPos = at;
					chunkSize = reader.peek(chunk, at, sizeof(chunk));
					if (chunkSize <= 0)
					{
						chunkSize = 0;
						return false;
					}
				}
				value = chunk[at - chunkPos];
				return true;
			};
			for (;;)
			{
				uint8 c = 0;
				if (!byteAt(pos, c))
				{
					return -1;
				}
				if (c != 0xFF)
				{
					++pos;
					continue;
				}
				int64 next = pos + 1;
				uint8 m = 0xFF;
				while (m == 0xFF)
				{
					if (!byteAt(next, m))
					{
						return -1;
					}
					if (m == 0xFF)
					{
						pos = next++;
					}
				}
				if (m == 0x00)
				{
					pos = next + 1; // a stuffed zero, not a marker
					continue;
				}
				marker = m;
				return pos;
			}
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
		// The walk reads the markers as libjpeg does, so that it lands on the frame header the decoder reads.
		for (;;)
		{
			uint8 marker = 0;
			pos = NextMarker(reader, pos, marker);
			if (pos < 0)
			{
				return none;
			}
			if (IsStandalone(marker))
			{
				pos += 2;
				continue;
			}
			if (IsDecodableFrame(marker))
			{
				// FF Cn, length, precision, height, width, component count, then three bytes per component.
				uint8 frame[10];
				if (reader.peek(frame, pos, 10) != 10)
				{
					return none;
				}
				const uint32 length = ReadUint16BE(frame + 2);
				const uint32 height = ReadUint16BE(frame + 5);
				const uint32 width = ReadUint16BE(frame + 7);
				const uint32 components = frame[9];
				if ((width == 0) || (height == 0) || (components == 0) || (length != (8 + 3 * components)))
				{
					return none;
				}
				uint8 last = 0;
				if (reader.peek(&last, pos + 1 + length, 1) != 1)
				{
					return none;
				}
				return JPEGFrame{ width, height, marker };
			}
			if (IsUnsupportedFrame(marker) || !IsKnownSegment(marker))
			{
				return none; // the library stops here: SOI, EOI, a scan before any frame, or a marker it refuses
			}
			uint8 size[2];
			if (reader.peek(size, pos + 2, 2) != 2)
			{
				return none;
			}
			const uint32 length = ReadUint16BE(size);
			if (length < 2)
			{
				if (IsTableSegment(marker))
				{
					return none;
				}
				pos += 4; // skipped segments of a length below 2 end after the length
				continue;
			}
			pos += (2 + int64{ length });
		}
	}
}
