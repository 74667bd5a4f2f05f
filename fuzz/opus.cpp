// replay-area: audio
// The Opus reader over bytes in memory: always 48000 Hz, and never a wave sized from a forged total alone.
#include "FuzzTarget.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/OggDecoders.hpp"
#include "engine/fs/MemoryViewReader.hpp"

#ifndef VELKOR_FUZZ_REPLAY
// opusfile 0.12 loses a few comment strings when a link's headers fail to parse after its tags were read (the
// library alone, fed the saved input, leaks the same 133 bytes); nothing the caller gets back can free them.
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libopusfile.so\n";
}
#endif

VELKOR_FUZZ_TARGET(opus)
{
	using namespace vlk;
	MemoryViewReader reader{ data, static_cast<int64>(size) };
	const Wave wave = OpusDecoder{}.decode(reader, U"");
	VELKOR_FUZZ_CHECK(wave.isEmpty() || (wave.sampleRate() == 48000));
}
