// replay-area: audio
// The Ogg Vorbis reader over bytes in memory, then the stream source over the same bytes as a file. The wave keeps
// at most the library's total, and silence is padded only up to the bound.
#include "CompressedStreamFuzz.hpp"
#include "FuzzTarget.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/OggDecoders.hpp"
#include "engine/fs/MemoryViewReader.hpp"

#ifndef VELKOR_FUZZ_REPLAY
// libvorbisfile 1.3.7 loses an 8-byte list when opening fails partway through the headers (the library alone,
// opening the saved input with ov_fopen, leaks the same); the failed open leaves nothing for the caller to free.
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libvorbisfile.so\n";
}
#endif

VELKOR_FUZZ_TARGET(vorbis)
{
	using namespace vlk;
	MemoryViewReader reader{ data, static_cast<int64>(size) };
	const Wave wave = OggVorbisDecoder{}.decode(reader, U"");
	VELKOR_FUZZ_CHECK(wave.isEmpty() || (wave.sampleRate() != 0));
	for (const WaveSample& sample : wave)
	{
		VELKOR_FUZZ_CHECK((sample.left >= -1.0f) && (sample.left < 1.0f) && (sample.right >= -1.0f) &&
			(sample.right < 1.0f));
	}

	fuzz::RunCompressedStream(data, size, "stream.ogg", AudioFormat::OggVorbis);
}
