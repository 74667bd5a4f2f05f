// replay-area: audio
// The chunked WAVE streaming path, as a streamed sound plays a file: the header walk, then reads in blocks of
// uneven sizes, a seek and a rewind. A stream never gives more frames than asked or than the wave has, ends once
// it stops giving frames, and reads the same frames again after a rewind.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include "FuzzFiles.hpp"
#include "FuzzTarget.hpp"
#include "engine/audio/mixer/WAVEStreamSource.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	/// Reads the stream to its end in blocks of 1, 2, ..., up to 2,500 frames; false when a read breaks a rule.
	bool ReadToEnd(vlk::detail::IMixerStream& stream, const vlk::uint64 frames, std::vector<float>& left,
		std::vector<float>& right)
	{
		std::vector<float> blockLeft(2500);
		std::vector<float> blockRight(2500);
		std::size_t want = 1;
		vlk::uint64 total = 0;
		while (!stream.hasEnded())
		{
			const std::size_t got = stream.getAudio(blockLeft.data(), blockRight.data(), want);
			if ((got > want) || ((got < want) && !stream.hasEnded()))
			{
				return false;
			}
			total += got;
			if (total > frames)
			{
				return false;
			}
			left.insert(left.end(), blockLeft.begin(), blockLeft.begin() + static_cast<std::ptrdiff_t>(got));
			right.insert(right.end(), blockRight.begin(), blockRight.begin() + static_cast<std::ptrdiff_t>(got));
			want = ((want * 7) % 2500) + 1;
		}
		return true;
	}

	bool SameSamples(const std::vector<float>& a, const std::vector<float>& b)
	{
		return std::equal(a.begin(), a.end(), b.begin(), b.end(),
			[](const float x, const float y) { return (x == y) || (std::isnan(x) && std::isnan(y)); });
	}
}

VELKOR_FUZZ_TARGET(wave_stream)
{
	using namespace vlk;
	static const std::string path = fuzz::ScratchPath("stream.wav");
	if (!fuzz::WriteScratch(path, data, size))
	{
		return;
	}
	detail::WAVEStreamSource source;
	if (!source.load(TextCodec::DecodeUTF8(path)))
	{
		return;
	}
	// The announced size is believed up to twice the bytes present.
	VELKOR_FUZZ_CHECK((source.frames() > 0) && (source.frames() <= (2 * size)));
	const std::unique_ptr<detail::IMixerStream> stream = source.open();
	VELKOR_FUZZ_CHECK(stream != nullptr);
	if (!stream)
	{
		return;
	}

	std::vector<float> left, right;
	VELKOR_FUZZ_CHECK(ReadToEnd(*stream, source.frames(), left, right));
	VELKOR_FUZZ_CHECK(left.size() == right.size());

	// From the middle on, the frames are those of the first read.
	const uint64 middle = (left.size() / 2);
	stream->seek(middle);
	std::vector<float> tailLeft, tailRight;
	VELKOR_FUZZ_CHECK(ReadToEnd(*stream, source.frames(), tailLeft, tailRight));
	VELKOR_FUZZ_CHECK(SameSamples(tailLeft, std::vector<float>(left.begin() + static_cast<std::ptrdiff_t>(middle), left.end())));

	stream->rewind();
	std::vector<float> againLeft, againRight;
	VELKOR_FUZZ_CHECK(ReadToEnd(*stream, source.frames(), againLeft, againRight));
	VELKOR_FUZZ_CHECK(SameSamples(againLeft, left) && SameSamples(againRight, right));
}
