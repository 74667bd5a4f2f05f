// replay-area: audio
// FFmpeg's MP3, AAC, WMA and FLAC path over bytes in memory: the whole decode as the decoders ask it, the stream's
// steps on the decoding source (a few blocks, a seek back to the start and one into the middle, MP3's count by
// packets), then the stream source over the same bytes as a file.
#include "CompressedStreamFuzz.hpp"
#include "FuzzTarget.hpp"
#include "engine/audio/CAudioCodec.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/ffmpeg/FFmpegAudioSource.hpp"
#include "engine/fs/MemoryViewReader.hpp"

VELKOR_FUZZ_TARGET(ffmpeg_audio)
{
	using namespace vlk;
	MemoryViewReader reader{ data, static_cast<int64>(size) };
	const Wave wave = CAudioCodec{}.decode(reader, AudioFormat::MP3);
	VELKOR_FUZZ_CHECK(wave.isEmpty() || (wave.sampleRate() != 0));
	VELKOR_FUZZ_CHECK(wave.size() <= 0xFFFFFFFFull);

	MemoryViewReader again{ data, static_cast<int64>(size) };
	detail::FFmpegAudioSource source;
	if (source.open(again) != detail::FFmpegOpenResult::Opened)
	{
		return;
	}
	VELKOR_FUZZ_CHECK(source.sampleRate() != 0);
	Array<WaveSample> frames;
	for (int i = 0; (i < 4) && (source.decodeMore(frames) == detail::FFmpegStep::Frames); ++i)
	{
	}
	if (source.seek(0))
	{
		Array<WaveSample> head;
		(void)source.decodeMore(head);
	}
	if (source.seek(frames.size() / 2))
	{
		Array<WaveSample> middle;
		(void)source.decodeMore(middle);
	}

	MemoryViewReader third{ data, static_cast<int64>(size) };
	detail::FFmpegAudioSource counted;
	if (counted.open(third) == detail::FFmpegOpenResult::Opened)
	{
		(void)counted.countMP3Frames();
	}

	fuzz::RunCompressedStream(data, size, "stream.mp3", AudioFormat::MP3);
}
