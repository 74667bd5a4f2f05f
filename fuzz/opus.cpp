// replay-area: audio
// The Opus reader over bytes in memory: always 48000 Hz, and never a wave sized from a forged total alone.
#include "FuzzTarget.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/OggDecoders.hpp"
#include "engine/fs/MemoryViewReader.hpp"

VELKOR_FUZZ_TARGET(opus)
{
	using namespace vlk;
	MemoryViewReader reader{ data, static_cast<int64>(size) };
	const Wave wave = OpusDecoder{}.decode(reader, U"");
	VELKOR_FUZZ_CHECK(wave.isEmpty() || (wave.sampleRate() == 48000));
}
