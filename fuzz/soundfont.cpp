// replay-area: audio
// The SoundFont structure check and, for bytes that pass it, FluidSynth's load from memory and 64 frames of a note:
// a damaged bank must be refused or load, never crash.
#include "FuzzTarget.hpp"
#include <span>
#include "engine/audio/Wave.hpp"
#include "engine/audio/soundfont/FluidSynthLog.hpp"
#include "engine/audio/soundfont/SoundFontCheck.hpp"
#include "engine/audio/soundfont/SoundFontDetail.hpp"

#ifndef VELKOR_FUZZ_REPLAY
// FluidSynth 2.3.1 loses 48 bytes when it refuses some damaged banks inside fluid_synth_sfload; its own
// command-line tool, fed the saved input, loses the same. Nothing the caller gets back can free them.
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libfluidsynth.so\n";
}
#endif

VELKOR_FUZZ_TARGET(soundfont)
{
	using namespace vlk;
	static const bool routed = (detail::RouteFluidSynthLog(), true);
	(void)routed;
	const std::span<const uint8> bytes{ data, size };
	if (!detail::IsSoundFontStructure(bytes))
	{
		return;
	}
	SoundFont::SoundFontDetail font{ bytes, 8000 };
	if (!font.isOpen())
	{
		return;
	}
	const Wave wave = font.render(GMInstrument{ 0 }, 60, 64, 0, 1.0, 8000);
	VELKOR_FUZZ_CHECK(!wave.isEmpty() && (wave.size() <= 64) && (wave.sampleRate() == 8000));
}
