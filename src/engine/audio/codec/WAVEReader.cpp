// The RIFF/WAVE header walk and sample conversion that the WAVE decoder and the streamed WAVE source share. The walk
// reads chunk headers and the format's fields at positions, passes over any other chunk, and judges the format
// before anything is allocated. The file is outside input: another chunk's size only steps over it, and the data
// chunk's size counts only up to twice the bytes present, so a forged header cannot make a small file reserve much.
#include "engine/audio/codec/WAVEReader.hpp"
#include <cstring>
#include "engine/audio/WaveSample.hpp"
#include "engine/fs/IReader.hpp"
#include "engine/text/Fmt.hpp"

namespace vlk::detail
{
	namespace
	{
		constexpr uint16 TagPCM = 1;
		constexpr uint16 TagFloat = 3;
		constexpr uint16 TagExtensible = 0xFFFE;

		[[nodiscard]] uint16 U16(const uint8* p) noexcept
		{
			return static_cast<uint16>(p[0] | (p[1] << 8));
		}

		[[nodiscard]] uint32 U32(const uint8* p) noexcept
		{
			return (uint32{ p[0] } | (uint32{ p[1] } << 8) | (uint32{ p[2] } << 16) | (uint32{ p[3] } << 24));
		}

		struct Chunk
		{
			int64 body = 0;
			uint32 size = 0;
		};

		/// Reads chunk headers from `pos` until one has the id; false when the data runs out or a size points past
		/// the end. On return `pos` is the position after the found chunk.
		[[nodiscard]] bool FindChunk(IReader& reader, const char (&id)[5], int64& pos, Chunk& chunk)
		{
			const int64 end = reader.size();
			for (;;)
			{
				uint8 header[8];
				if (reader.read(header, pos, 8) < 8)
				{
					return false;
				}
				chunk = { pos + 8, U32(header + 4) };
				int64 next = chunk.body + int64{ chunk.size };
				// An odd chunk is followed by a pad byte. Chunk ids never start with a zero byte, so a zero there is
				// the pad, and a file whose writer left it out still reads.
				if ((chunk.size % 2) != 0)
				{
					uint8 pad = 0xFF;
					if ((next < end) && (reader.read(&pad, next, 1) == 1) && (pad == 0))
					{
						++next;
					}
				}
				if (std::memcmp(header, id, 4) == 0)
				{
					pos = next;
					return true;
				}
				if (next > end)
				{
					return false;
				}
				pos = next;
			}
		}

		[[nodiscard]] bool SampleType(const uint16 tag, const uint16 bits, WAVESampleType& type) noexcept
		{
			if (tag == TagPCM)
			{
				switch (bits)
				{
				case 8:
					type = WAVESampleType::UInt8;
					return true;
				case 16:
					type = WAVESampleType::Int16;
					return true;
				case 24:
					type = WAVESampleType::Int24;
					return true;
				default:
					return false;
				}
			}
			if ((tag == TagFloat) && (bits == 32))
			{
				type = WAVESampleType::Float32;
				return true;
			}
			return false;
		}

		[[nodiscard]] bool ReadFormat(IReader& reader, const Chunk& chunk, WAVEStreamInfo& info, String& failure)
		{
			if (chunk.size < 16)
			{
				failure = Fmt(U"\"fmt \" chunk of {} bytes", chunk.size);
				return false;
			}
			uint8 body[26] = {};
			const int64 wanted = ((chunk.size >= 26) ? 26 : 16);
			if (reader.read(body, chunk.body, wanted) < wanted)
			{
				failure = U"\"fmt \" chunk cut short";
				return false;
			}
			const uint16 tag = U16(body);
			const uint16 channels = U16(body + 2);
			const uint32 sampleRate = U32(body + 4);
			const uint16 bits = U16(body + 14);
			uint16 sampleTag = tag;
			if (tag == TagExtensible)
			{
				if (chunk.size < 40)
				{
					failure = Fmt(U"extensible \"fmt \" chunk of {} bytes", chunk.size);
					return false;
				}
				// The sub-format GUID begins with the plain format tag.
				sampleTag = U16(body + 24);
			}
			if ((channels == 0) || (channels > 2))
			{
				failure = Fmt(U"{} channels", channels);
				return false;
			}
			if (sampleRate == 0)
			{
				failure = U"sample rate 0";
				return false;
			}
			if (!SampleType(sampleTag, bits, info.sampleType))
			{
				failure = Fmt(U"format tag {} with {} bits per sample", sampleTag, bits);
				return false;
			}
			info.channels = channels;
			info.sampleRate = sampleRate;
			info.frameSize = (uint32{ bits } / 8) * channels;
			return true;
		}

		template <WAVESampleType Type>
		[[nodiscard]] float ToFloat(const uint8* p) noexcept
		{
			if constexpr (Type == WAVESampleType::UInt8)
			{
				return static_cast<float>(p[0] / 127.5 - 1.0);
			}
			else if constexpr (Type == WAVESampleType::Int16)
			{
				return static_cast<float>(static_cast<int16>(U16(p))) / 32768.0f;
			}
			else if constexpr (Type == WAVESampleType::Int24)
			{
				const uint32 bits = (uint32{ p[0] } | (uint32{ p[1] } << 8) | (uint32{ p[2] } << 16));
				const int32 v = (static_cast<int32>(bits << 8) >> 8);
				return static_cast<float>(v / 256) / 32768.0f;
			}
			else
			{
				float f;
				std::memcpy(&f, p, sizeof(f));
				return f;
			}
		}

		template <WAVESampleType Type, uint32 SampleSize>
		void Convert(const uint16 channels, const uint8* bytes, const std::size_t frames, WaveSample* out) noexcept
		{
			if (channels == 1)
			{
				for (std::size_t i = 0; i < frames; ++i, bytes += SampleSize)
				{
					out[i] = WaveSample{ ToFloat<Type>(bytes) };
				}
				return;
			}
			for (std::size_t i = 0; i < frames; ++i, bytes += (SampleSize * 2))
			{
				out[i] = WaveSample{ ToFloat<Type>(bytes), ToFloat<Type>(bytes + SampleSize) };
			}
		}
	}

	bool ReadWAVEHeader(IReader& reader, WAVEStreamInfo& info, String& failure)
	{
		info = {};
		const int64 base = reader.getPos();
		uint8 riff[12];
		if ((reader.read(riff, base, 12) < 12) || (std::memcmp(riff, "RIFF", 4) != 0) ||
			(std::memcmp(riff + 8, "WAVE", 4) != 0))
		{
			failure = U"not a RIFF/WAVE file";
			return false;
		}

		int64 pos = base + 12;
		Chunk chunk;
		if (!FindChunk(reader, "fmt ", pos, chunk))
		{
			failure = U"no \"fmt \" chunk";
			return false;
		}
		if (!ReadFormat(reader, chunk, info, failure))
		{
			return false;
		}
		if (!FindChunk(reader, "data", pos, chunk))
		{
			failure = U"no \"data\" chunk after \"fmt \"";
			return false;
		}
		if (chunk.size == 0)
		{
			failure = U"empty \"data\" chunk";
			return false;
		}

		const int64 end = reader.size();
		info.dataOffset = chunk.body;
		info.announcedBytes = chunk.size;
		info.presentBytes = ((end > chunk.body) ? static_cast<uint64>(end - chunk.body) : 0);
		if (info.announcedBytes <= (info.presentBytes * 2))
		{
			info.frameCount = (info.announcedBytes / info.frameSize);
		}
		else
		{
			info.frameCount = (info.presentBytes / info.frameSize);
			info.boundedToPresent = true;
		}
		if (info.frameCount == 0)
		{
			failure = U"no whole frame in the \"data\" chunk";
			return false;
		}
		return true;
	}

	void ConvertWAVEFrames(
		const WAVEStreamInfo& info, const uint8* bytes, const std::size_t frames, WaveSample* out) noexcept
	{
		switch (info.sampleType)
		{
		case WAVESampleType::UInt8:
			return Convert<WAVESampleType::UInt8, 1>(info.channels, bytes, frames, out);
		case WAVESampleType::Int16:
			return Convert<WAVESampleType::Int16, 2>(info.channels, bytes, frames, out);
		case WAVESampleType::Int24:
			return Convert<WAVESampleType::Int24, 3>(info.channels, bytes, frames, out);
		case WAVESampleType::Float32:
			return Convert<WAVESampleType::Float32, 4>(info.channels, bytes, frames, out);
		}
	}
}
