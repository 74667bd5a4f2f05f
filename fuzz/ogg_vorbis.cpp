// replay-area: audio
// The Ogg Vorbis reader over bytes in memory. Its wave keeps at most the library's total, and silence is padded
// only up to twice what decoded plus a second.
#include "FuzzTarget.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/OggDecoders.hpp"
#include "engine/fs/MemoryViewReader.hpp"

VELKOR_FUZZ_TARGET(ogg_vorbis)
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
}
