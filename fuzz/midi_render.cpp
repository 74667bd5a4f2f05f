// replay-area: audio
// A Standard MIDI File rendered through FluidSynth with a small bank made in memory, at a low rate and up to a
// minute long: the render gives the schedule's length plus the tail, finite samples, and keeps the log to a few
// lines however often the synthesizer complains.
#include "FuzzTarget.hpp"
#include "SmallSoundFont.hpp"
#include <cmath>
#include <span>
#include "engine/audio/Wave.hpp"
#include "engine/audio/soundfont/FluidSynthLog.hpp"
#include "engine/audio/soundfont/MidiFileReader.hpp"
#include "engine/audio/soundfont/MidiSchedule.hpp"
#include "engine/audio/soundfont/SoundFontDetail.hpp"
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/log/LibraryLog.hpp"

#ifndef VELKOR_FUZZ_REPLAY
// FluidSynth 2.3.1 keeps a few blocks of its own until the process ends (the same in its command-line tool).
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libfluidsynth.so\n";
}
#endif

namespace
{
	int g_midiRenderLines = 0;

	void CountMidiRenderLines(const vlk::LogSeverity, vlk::StringView)
	{
		++g_midiRenderLines;
	}
}

VELKOR_FUZZ_TARGET(midi_render)
{
	using namespace vlk;
	constexpr uint32 Rate = 8000;
	constexpr uint64 MaxFrames = 60 * Rate;
	constexpr uint64 TailFrames = Rate / 10;
	static const std::vector<std::uint8_t> bank = fuzz::MakeSmallSoundFont();
	const auto messages = detail::ReadMidiFile(std::span<const uint8>{ data, size });
	if (!messages)
	{
		return;
	}
	MIDINoteLists notes;
	const detail::MidiSchedule schedule{ *messages, Rate, notes };
	const uint64 frames = schedule.blockCount() * detail::MidiSchedule::BlockFrames;
	if (frames > MaxFrames)
	{
		return;
	}
	SoundFont::SoundFontDetail font{ std::span<const uint8>{ bank.data(), bank.size() }, Rate };
	VELKOR_FUZZ_CHECK(font.isOpen());

	g_midiRenderLines = 0;
	const detail::EngineLogObserver previous = detail::SetEngineLogObserver(CountMidiRenderLines);
	const Wave wave = font.renderMIDI(*messages, notes, TailFrames, Rate);
	detail::SetEngineLogObserver(previous);

	VELKOR_FUZZ_CHECK(wave.size() == frames + TailFrames);
	VELKOR_FUZZ_CHECK(wave.sampleRate() == Rate);
	for (const WaveSample& s : wave)
	{
		VELKOR_FUZZ_CHECK(std::isfinite(s.left) && std::isfinite(s.right));
	}
	// The library's lines of one render, their counts included, are held to a few; the render adds one.
	VELKOR_FUZZ_CHECK(g_midiRenderLines <= int(detail::LibraryLog::MostLines + 1));
}
