// A valid MIDI file that asks the synthesizer for far more than it can play at once: 200,000 note ons of one key
// at the same instant. The render keeps to the file's length and the library's complaints do not flood the log.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/CSoundFont.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/synth/SynthTestSupport.hpp"
#include "support/LogCapture.hpp"

namespace vlk
{
	TEST(SoundFontFlood, TwoHundredThousandNoteOnsAtOnceRenderTheirLengthWithAFewLogLines)
	{
		CSoundFont font;
		font.initFromFile(test::Widen(test::SynthCase("tiny.sf2")));
		test::LogCapture log;
		MIDINoteLists notes;
		const Wave wave = font.renderMIDI(test::Widen(test::SynthCase("flood.mid")), notes, 22050, Duration{ 0.5 });
		// One block of messages, then the tail.
		EXPECT_EQ(wave.size(), 64u + 11025u);
		float peak = 0.0f;
		for (const WaveSample& s : wave)
		{
			peak = std::max({ peak, std::abs(s.left), std::abs(s.right) });
		}
		EXPECT_GT(peak, 0.0f);
		std::size_t libraryLines = 0;
		std::size_t leftOut = 0;
		for (const auto& line : log.lines())
		{
			libraryLines += line.text.starts_with(U"FluidSynth: ") ? 1 : 0;
			if ((line.severity == LogSeverity::Warning) && line.text.starts_with(U"⚠️ SoundFont::renderMIDI(): ") &&
				line.text.ends_with(U" MIDI messages were left out: they came faster than the synthesizer can take them"))
			{
				++leftOut;
			}
		}
		EXPECT_LE(libraryLines, 8u);
		EXPECT_EQ(leftOut, 1u);

	}
}
