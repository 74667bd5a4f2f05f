// The WAVE decoder of the decoder registry: the shared header walk (`ReadWAVEHeader`), then the frames read block by
// block at positions. Frames that a file cut short lacks stay silent, and a frame count too large for memory fails
// with one line instead of throwing.
#include "engine/audio/codec/WAVEDecoder.hpp"
#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/WAVEReader.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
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

		/// The frames, block by block; frames the reader lacks stay silent. The array grows one block at a time
		/// into storage reserved at once, so each block is zeroed while it is in the cache, not in a pass of its own.
		[[nodiscard]] Array<WaveSample> ReadFrames(IReader& reader, const WAVEStreamInfo& info)
		{
			const std::size_t frameCount = static_cast<std::size_t>(info.frameCount);
			const std::size_t blockFrames = std::min(frameCount, detail::WAVEBlockFrames);
			Array<WaveSample> frames;
			frames.reserve(frameCount);
			std::vector<uint8> block(blockFrames * info.frameSize);
			int64 pos = info.dataOffset;
			while (frames.size() < frameCount)
			{
				const std::size_t done = frames.size();
				const std::size_t wanted = std::min(blockFrames, (frameCount - done));
				const int64 got = reader.read(block.data(), pos, static_cast<int64>(wanted * info.frameSize));
				const std::size_t whole = ((got > 0) ? (static_cast<std::size_t>(got) / info.frameSize) : 0);
				frames.resize(done + whole);
				detail::ConvertWAVEFrames(info, block.data(), whole, (frames.data() + done));
				pos += whole * info.frameSize;
				if (whole < wanted)
				{
					break;
				}
			}
			frames.resize(frameCount);
			return frames;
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
			return Wave{ ReadFrames(reader, info), info.sampleRate };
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
