// replay-area: audio
// The WAVE decoder over bytes in memory, then the decoder registry's format detection and choice on the same
// bytes, as the audio loader asks them.
#include "FuzzTarget.hpp"
#include "engine/audio/CAudioDecoder.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/codec/WAVEDecoder.hpp"
#include "engine/fs/MemoryViewReader.hpp"

VELKOR_FUZZ_TARGET(wave)
{
	using namespace vlk;
	static const CAudioDecoder* registry = [] {
		auto* decoders = new CAudioDecoder;
		decoders->init();
		return decoders;
	}();

	MemoryViewReader reader{ data, static_cast<int64>(size) };
	const Wave wave = WAVEDecoder{}.decode(reader, U"");
	// A wave is never longer than twice the frames the bytes could hold (one byte per frame at the least), and never
	// has rate 0.
	VELKOR_FUZZ_CHECK(wave.size() <= (2 * size));
	VELKOR_FUZZ_CHECK(wave.isEmpty() || (wave.sampleRate() != 0));

	MemoryViewReader again{ data, static_cast<int64>(size) };
	(void)registry->detectFormat(again);
	(void)registry->choose(again, U"x.wav", AudioFormat::Unspecified);
}
