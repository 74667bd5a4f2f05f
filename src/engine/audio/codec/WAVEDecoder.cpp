#include "engine/audio/codec/WAVEDecoder.hpp"
#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/WAVEReader.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/fs/IReader.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] Wave Fail(const StringView reason)
		{
			WriteEngineLog(LogSeverity::Fail, U"WAVEDecoder::decode(): {}", reason);
			return {};
		}

		/// Fills the wave's frames block by block; frames the reader lacks stay silent.
		void ReadFrames(IReader& reader, const WAVEStreamInfo& info, Wave& wave)
		{
			const std::size_t frameCount = wave.size();
			const std::size_t blockFrames = std::min(frameCount, detail::WAVEBlockFrames);
			std::vector<uint8> block(blockFrames * info.frameSize);
			int64 pos = info.dataOffset;
			std::size_t done = 0;
			while (done < frameCount)
			{
				const std::size_t wanted = std::min(blockFrames, (frameCount - done));
				const int64 got = reader.read(block.data(), pos, static_cast<int64>(wanted * info.frameSize));
				if (got <= 0)
				{
					return;
				}
				const std::size_t whole = (static_cast<std::size_t>(got) / info.frameSize);
				detail::ConvertWAVEFrames(info, block.data(), whole, (wave.data() + done));
				done += whole;
				pos += got;
				if (whole < wanted)
				{
					return;
				}
			}
		}
	}

	StringView WAVEDecoder::name() const
	{
		return U"WAVE";
	}

	bool WAVEDecoder::matchesSignature(const uint8 (&header)[HeaderSize]) const
	{
		return (std::memcmp(header, "RIFF", 4) == 0);
	}

	const Array<String>& WAVEDecoder::fileExtensions() const
	{
		static const Array<String> extensions{ U"wav" };
		return extensions;
	}

	AudioFormat WAVEDecoder::format() const noexcept
	{
		return AudioFormat::WAVE;
	}

	Wave WAVEDecoder::decode(IReader& reader, StringView) const
	{
		if (!reader.isOpen())
		{
			return Fail(U"the reader is not open");
		}
		WAVEStreamInfo info;
		String failure;
		if (!detail::ReadWAVEHeader(reader, info, failure))
		{
			return Fail(failure);
		}
		if (info.boundedToPresent)
		{
			WriteEngineLog(LogSeverity::Warning, U"WAVEDecoder::decode(): data chunk announces {} bytes, {} present",
				info.announcedBytes, info.presentBytes);
		}
		try
		{
			Wave wave(static_cast<std::size_t>(info.frameCount), info.sampleRate);
			ReadFrames(reader, info, wave);
			return wave;
		}
		catch (const std::bad_alloc&)
		{
			return Fail(U"not enough memory for the frames");
		}
		catch (const std::length_error&)
		{
			return Fail(U"not enough memory for the frames");
		}
	}
}
