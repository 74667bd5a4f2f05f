#pragma once
// The compressed stream source over a fuzz input, as a streamed sound plays it: open, 1024-frame reads, a seek to
// the middle, reads to the end. A read never gives more than asked, gives less only at the end, never passes the
// source's length (nor, after the seek, what is left of it), and nothing follows a short read.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "FuzzFiles.hpp"
#include "FuzzTarget.hpp"
#include "engine/audio/mixer/CompressedStreamSource.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::fuzz
{
	namespace detail
	{
		/// Frames read from where the stream stands to its end, each read checked.
		inline uint64 ReadStreamToEnd(vlk::detail::IMixerStream& stream, const uint64 limit)
		{
			constexpr std::size_t Block = 1024;
			std::vector<float> left(Block);
			std::vector<float> right(Block);
			uint64 total = 0;
			for (;;)
			{
				const std::size_t got = stream.getAudio(left.data(), right.data(), Block);
				VELKOR_FUZZ_CHECK(got <= Block);
				for (std::size_t i = 0; i < got; ++i)
				{
					VELKOR_FUZZ_CHECK(!std::isnan(left[i]) && !std::isnan(right[i]));
				}
				total += got;
				VELKOR_FUZZ_CHECK(total <= limit);
				if (got < Block)
				{
					// A short read is the end: nothing follows it.
					VELKOR_FUZZ_CHECK(stream.getAudio(left.data(), right.data(), Block) == 0);
					return total;
				}
			}
		}
	}

	inline void RunCompressedStream(
		const std::uint8_t* data, const std::size_t size, const char* scratchName, const AudioFormat format)
	{
		const std::string path = ScratchPath(scratchName);
		if (!WriteScratch(path, data, size))
		{
			return;
		}
		vlk::detail::CompressedStreamSource source;
		if (source.load(TextCodec::DecodeUTF8(path), format))
		{
			VELKOR_FUZZ_CHECK((source.frames() > 0) && (source.baseRate() > 0.0));
			if (const std::unique_ptr<vlk::detail::IMixerStream> stream = source.open())
			{
				const uint64 first = detail::ReadStreamToEnd(*stream, source.frames());
				const uint64 middle = (first / 2);
				stream->seek(middle);
				(void)detail::ReadStreamToEnd(*stream, source.frames() - middle);
			}
		}
		// Open readers keep the bytes they read; the name goes.
		std::remove(path.c_str());
	}
}
