/*
 * Turns a stereo float wave into a canonical 16-bit PCM file image, sent header first and then in
 * blocks to a writer. The save and both encode forms share one acceptance test and one writing
 * routine, and differ only in where the bytes go. The test has to pass before writing starts,
 * because the header's 32-bit size and rate fields are computed without further checks.
 */
#include "engine/audio/codec/WAVEEncoder.hpp"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/WAVEReader.hpp"
#include "engine/fs/BinaryWriter.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "engine/fs/MemoryWriter.hpp"
#include "engine/fs/TextFileSave.hpp"

namespace vlk
{
	namespace
	{
		// The byte rate is four times this: 0x3FFFFFFF * 4 = 0xFFFFFFFC, which still fits 32 bits.
		constexpr uint32 MaxRate = 0x3FFFFFFF;

		// The RIFF size field holds the data bytes plus 36, so 1073741814 frames give 4294967292,
		// just within 32 bits.
		constexpr uint64 MaxFrames = ((0xFFFFFFFFull - 36) / 4);

		[[nodiscard]] bool Accepts(const Wave& wave) noexcept
		{
			return (!wave.isEmpty() && (wave.sampleRate() != 0) && (wave.sampleRate() <= MaxRate) &&
				(wave.size() <= MaxFrames));
		}

		void Put16(uint8* p, const uint16 v) noexcept
		{
			p[0] = static_cast<uint8>(v);
			p[1] = static_cast<uint8>(v >> 8);
		}

		void Put32(uint8* p, const uint32 v) noexcept
		{
			Put16(p, static_cast<uint16>(v));
			Put16(p + 2, static_cast<uint16>(v >> 16));
		}

		[[nodiscard]] bool WriteAll(IWriter& writer, const void* bytes, const int64 size)
		{
			return (writer.write(bytes, size) == size);
		}

		/// The writer core; the wave must be accepted.
		[[nodiscard]] bool Write(const Wave& wave, IWriter& writer)
		{
			const uint32 dataSize = static_cast<uint32>(wave.size() * 4);
			uint8 header[44];
			std::memcpy(header, "RIFF", 4);
			// The RIFF size leaves out its own first 8 bytes: the other 36 header bytes plus the
			// data.
			Put32(header + 4, dataSize + 36);
			std::memcpy(header + 8, "WAVEfmt ", 8);
			Put32(header + 16, 16);
			Put16(header + 20, 1);
			Put16(header + 22, 2);
			Put32(header + 24, wave.sampleRate());
			Put32(header + 28, wave.sampleRate() * 4);
			Put16(header + 32, 4);
			Put16(header + 34, 16);
			std::memcpy(header + 36, "data", 4);
			Put32(header + 40, dataSize);
			if (!WriteAll(writer, header, sizeof(header)))
			{
				return false;
			}

			uint8 block[detail::WAVEBlockFrames * 4];
			for (std::size_t done = 0; done < wave.size();)
			{
				const std::size_t frames = std::min(detail::WAVEBlockFrames, (wave.size() - done));
				uint8* p = block;
				for (std::size_t i = 0; i < frames; ++i, p += 4)
				{
					const WaveSample& sample = wave[done + i];
					// The cast to unsigned keeps the two's complement bits, so -32768 is stored as
					// bytes 00 80.
					Put16(p, static_cast<uint16>(detail::WAVESampleToInt16(sample.left)));
					Put16(p + 2, static_cast<uint16>(detail::WAVESampleToInt16(sample.right)));
				}
				if (!WriteAll(writer, block, static_cast<int64>(frames * 4)))
				{
					return false;
				}
				done += frames;
			}
			return true;
		}
	}

	namespace detail
	{
		// Samples read from a 16-bit file as s / 32768 come back to exactly s.
		int16 WAVESampleToInt16(const float x) noexcept
		{
			const float scaled = (x * 32768.0f);
			// NaN fails both range comparisons below and would reach the integer cast, which is
			// undefined for it.
			if (std::isnan(scaled))
			{
				return 0;
			}
			if (scaled >= 32767.0f)
			{
				return 32767;
			}
			if (scaled <= -32768.0f)
			{
				return -32768;
			}
			return static_cast<int16>(scaled);
		}
	}

	StringView WAVEEncoder::name() const
	{
		return U"WAVE";
	}

	const Array<String>& WAVEEncoder::fileExtensions() const
	{
		static const Array<String> extensions{ U"wav" };
		return extensions;
	}

	bool WAVEEncoder::save(const Wave& wave, const StringView path) const
	{
		// Refused first, so nothing is created or replaced; a full disk leaves the old file whole.
		return Accepts(wave) && detail::SaveWholeFile(path, [&](IWriter& writer) { return Write(wave, writer); });
	}

	ByteBuffer WAVEEncoder::encode(const Wave& wave) const
	{
		MemoryWriter writer;
		if (!Accepts(wave) || !Write(wave, writer))
		{
			return {};
		}
		return writer.retrieve();
	}

	bool WAVEEncoder::encode(const Wave& wave, IWriter& writer) const
	{
		// A write that fails midway leaves the bytes already sent in the caller's writer.
		if (!Accepts(wave) || !writer.isOpen() || !Write(wave, writer))
		{
			return false;
		}
		// A buffered file writer accepts every byte and reports a failed flush only through its state.
		const auto* file = dynamic_cast<const BinaryWriter*>(&writer);
		return (!file || !file->hasFailed());
	}
}
