// The SoundFont component over FluidSynth: the structure check, note and MIDI renders on the tiny generated bank
// (whose presets differ in pitch) and on TimGM6mb, FluidSynth's own MIDI player as the reference, and renders on
// many threads.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/mixer/OfflineAudioEngine.hpp"
#include "engine/audio/CSoundFont.hpp"
#include "engine/audio/IVelkorSoundFont.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/soundfont/SoundFontCheck.hpp"
#include "engine/audio/soundfont/SoundFontDetail.hpp"
#include "engine/audio/synth/SynthTestSupport.hpp"
#include "engine/fs/BinaryReader.hpp"
#include "engine/fs/ByteBuffer.hpp"
#include "support/LogCapture.hpp"

namespace vlk
{
	namespace
	{
		using test::SynthCase;

		[[nodiscard]] CSoundFont FontFrom(const std::string& path)
		{
			CSoundFont font;
			font.initFromFile(test::Widen(path));
			return font;
		}

		[[nodiscard]] Wave Note(const CSoundFont& font, const int program, const int key, const double on,
			const double release, const double velocity = 1.0, const uint32 rate = 44100)
		{
			return font.render(
				GMInstrument(program), static_cast<uint8>(key), Duration{ on }, Duration{ release }, velocity, rate);
		}

		[[nodiscard]] Wave Midi(const CSoundFont& font, const std::string& file, MIDINoteLists& notes,
			const uint32 rate = 44100, const double tail = 0.5)
		{
			return font.renderMIDI(test::Widen(SynthCase(file)), notes, rate, Duration{ tail });
		}

		[[nodiscard]] float Peak(const Wave& wave)
		{
			float peak = 0.0f;
			for (const WaveSample& s : wave)
			{
				peak = std::max({ peak, std::abs(s.left), std::abs(s.right) });
			}
			return peak;
		}

		[[nodiscard]] bool AllSilent(const Wave& wave)
		{
			return Peak(wave) == 0.0f;
		}

		[[nodiscard]] std::size_t TrailingZeroFrames(const Wave& wave)
		{
			std::size_t count = 0;
			while ((count < wave.size()) && (wave[wave.size() - 1 - count].left == 0.0f) &&
				(wave[wave.size() - 1 - count].right == 0.0f))
			{
				++count;
			}
			return count;
		}
	}

	TEST(SoundFontCheck, AcceptsSoundFontsAndRefusesDamagedOnes)
	{
		EXPECT_TRUE(detail::IsSoundFontStructure(ByteBuffer{ test::Widen(SynthCase("tiny.sf2")) }.span()));
		EXPECT_TRUE(detail::IsSoundFontStructure(ByteBuffer{ test::Widen(test::TimGM6mb) }.span()));
		for (const char* name : { "empty.sf2", "half.sf2", "random.sf2", "phdr37.sf2", "huge_chunk.sf2" })
		{
			const ByteBuffer bytes{ test::Widen(SynthCase(name)) };
			EXPECT_FALSE(detail::IsSoundFontStructure(bytes.span())) << name;
			EXPECT_FALSE(SoundFont::SoundFontDetail(bytes.span(), 44100).isOpen()) << name;
			// A damaged cache file is kept and used: every render is empty.
			const CSoundFont font = FontFrom(SynthCase(name));
			const Wave note = Note(font, 0, 60, 0.1, 0.1);
			EXPECT_TRUE(note.isEmpty()) << name;
			EXPECT_EQ(note.sampleRate(), 44100u) << name;
			MIDINoteLists notes;
			EXPECT_TRUE(Midi(font, "velocity0.mid", notes).isEmpty()) << name;
		}
	}

	TEST(SoundFontRender, EachPresetPlaysItsOwnPitch)
	{
		const CSoundFont font = FontFrom(SynthCase("tiny.sf2"));
		for (const int program : { 0, 40, 64, 100, 127 })
		{
			for (const int key : { 57, 69 })
			{
				const Wave wave = Note(font, program, key, 0.5, 0.2);
				ASSERT_GT(wave.size(), 22050u) << program;
				EXPECT_NEAR(
					test::Frequency(wave.data(), 2000, 20000, 44100) / test::TinyPitch(key, (program - 64) * 25), 1.0,
					0.002)
					<< "program " << program << ", key " << key;
			}
		}
	}

	TEST(SoundFontRender, NoteOnAndReleaseFramesWithTheFadeAndTrimmedEnd)
	{
		// Pad 1 of TimGM6mb still sounds a second after its note off.
		const CSoundFont font = FontFrom(test::TimGM6mb);
		const Wave oneSecond = Note(font, 88, 60, 0.0, 1.0);
		const Wave twoSeconds = Note(font, 88, 60, 0.0, 2.0);
		ASSERT_EQ(oneSecond.size(), 44100u);
		ASSERT_GT(twoSeconds.size(), 44100u);
		EXPECT_GT(Peak(Wave{ Array<WaveSample>(twoSeconds.begin() + 39690, twoSeconds.begin() + 44100) }), 1e-4f);
		// Only the release: the same frames as a longer release, and over the last 4410 a linear fade to 0.
		for (std::size_t i = 0; i < oneSecond.size(); ++i)
		{
			const std::size_t fromEnd = (oneSecond.size() - 1 - i);
			const float gain = (fromEnd < 4410) ? (static_cast<float>(fromEnd) * (1.0f / 4410)) : 1.0f;
			ASSERT_EQ(oneSecond[i].left, twoSeconds[i].left * gain) << i;
			ASSERT_EQ(oneSecond[i].right, twoSeconds[i].right * gain) << i;
		}
		EXPECT_EQ(TrailingZeroFrames(oneSecond), 1u);

		// A held note then its release, each part in frames of the rate; at most one silent frame at the end.
		const CSoundFont tiny = FontFrom(SynthCase("tiny.sf2"));
		const Wave note = Note(tiny, 64, 69, 0.25, 0.5, 1.0, 22050);
		EXPECT_EQ(note.sampleRate(), 22050u);
		EXPECT_LE(TrailingZeroFrames(note), 1u);
		// 50 ms of release, then silence trimmed to one frame.
		EXPECT_NEAR(static_cast<double>(note.size()), 0.25 * 22050 + 0.05 * 22050, 0.02 * 22050);

		const Wave none = Note(tiny, 64, 69, 0.0, 0.0, 1.0, 22050);
		EXPECT_TRUE(none.isEmpty());
		EXPECT_EQ(none.sampleRate(), 22050u);
	}

	TEST(SoundFontRender, VelocitiesTimesAndRatesOutsideTheirRanges)
	{
		const CSoundFont font = FontFrom(SynthCase("tiny.sf2"));
		const Wave loud = Note(font, 64, 69, 0.2, 0.1, 1.0);
		ASSERT_FALSE(loud.isEmpty());
		// Above 1 plays as 1; NaN, 0 and below play no note: only the one silent frame is left.
		EXPECT_EQ(Note(font, 64, 69, 0.2, 0.1, 5.0), loud);
		for (const double velocity : { std::numeric_limits<double>::quiet_NaN(), 0.0, -1.0 })
		{
			const Wave silent = Note(font, 64, 69, 0.2, 0.1, velocity);
			EXPECT_EQ(silent.size(), 1u) << velocity;
			EXPECT_TRUE(AllSilent(silent)) << velocity;
		}
		const Wave quiet = Note(font, 64, 69, 0.2, 0.1, 0.25);
		EXPECT_GT(Peak(quiet), 0.0f);
		EXPECT_LT(Peak(quiet), 0.5f * Peak(loud));

		// NaN, infinite and negative times count as 0.
		const Wave releaseOnly = Note(font, 64, 69, 0.0, 0.1);
		for (const double time :
			{ std::numeric_limits<double>::quiet_NaN(), -1.0, std::numeric_limits<double>::infinity() })
		{
			EXPECT_EQ(Note(font, 64, 69, time, 0.1), releaseOnly) << time;
		}

		// Beyond an hour: the empty wave and one warning, never a giant allocation.
		{
			test::LogCapture log;
			const Wave refused = Note(font, 64, 69, 1e9, 1.0);
			EXPECT_TRUE(refused.isEmpty());
			EXPECT_EQ(refused.sampleRate(), 44100u);
			MIDINoteLists notes;
			EXPECT_TRUE(Midi(font, "velocity0.mid", notes, 44100, 1e9).isEmpty());
			std::size_t warnings = 0;
			for (const auto& line : log.lines())
			{
				warnings += (line.severity == LogSeverity::Warning) &&
					(line.text == U"SoundFont: render longer than 1 hour refused");
			}
			EXPECT_EQ(warnings, 2u);
		}

		// Rate 0 synthesises at 44100 and carries 0; other rates outside FluidSynth's range synthesise at the
		// nearest limit and carry it, so the pitch stays right.
		const Wave zero = Note(font, 64, 69, 0.2, 0.0, 1.0, 0);
		EXPECT_EQ(zero.sampleRate(), 0u);
		EXPECT_EQ(zero.size(), 8820u);
		for (const auto& [requested, actual] : { std::pair<uint32, uint32>{ 4000, 8000 }, { 1000000000, 96000 } })
		{
			EXPECT_EQ(SoundFont::SynthesisRate(requested), actual);
			const Wave wave = Note(font, 64, 69, 0.5, 0.0, 1.0, requested);
			EXPECT_EQ(wave.sampleRate(), actual);
			EXPECT_NEAR(static_cast<double>(wave.size()), 0.5 * actual, 1.0);
			EXPECT_NEAR(test::Frequency(wave.data(), wave.size() / 10, wave.size() - 10, actual) / 440.0, 1.0, 0.005)
				<< requested;
		}
	}

	TEST(SoundFontMidi, NoteListsLengthAndTheSameWaveFromPathAndReader)
	{
		const CSoundFont font = FontFrom(SynthCase("tiny.sf2"));
		MIDINoteLists notes;
		notes[5].push_back({ 1, 2, 3 });
		const Wave wave = Midi(font, "velocity0.mid", notes);
		// 517 blocks of 64 frames, then the 0.5 s tail.
		EXPECT_EQ(wave.size(), 517u * 64 + 22050);
		EXPECT_EQ(wave.sampleRate(), 44100u);
		const Array<MIDINote> expected{ { 60, 0, 22016 }, { 62, 22016, 11008 } };
		EXPECT_EQ(notes[0], expected);
		EXPECT_TRUE(notes[5].empty());
		// The fade over the last tenth of a second ends in silence.
		EXPECT_EQ(wave.back().left, 0.0f);
		EXPECT_GT(Peak(wave), 0.05f);

		const ByteBuffer bytes{ test::Widen(SynthCase("velocity0.mid")) };
		BinaryReader reader{ test::Widen(SynthCase("velocity0.mid")) };
		MIDINoteLists fromReader;
		EXPECT_EQ(font.renderMIDI(reader, fromReader, 44100, Duration{ 0.5 }), wave);
		EXPECT_EQ(fromReader, notes);

		// A tempo map and an SMPTE file put their notes where their milliseconds say.
		MIDINoteLists tempo;
		(void)Midi(font, "tempo.mid", tempo);
		const Array<MIDINote> tempoNotes{ { 69, 0, 22016 }, { 71, 22016, 22080 } };
		EXPECT_EQ(tempo[0], tempoNotes);
		MIDINoteLists smpte;
		(void)Midi(font, "smpte.mid", smpte);
		const Array<MIDINote> smpteNotes{ { 69, 0, 22016 } };
		EXPECT_EQ(smpte[0], smpteNotes);

		// Rate 0 carries 0.
		MIDINoteLists unused;
		EXPECT_EQ(Midi(font, "velocity0.mid", unused, 0).sampleRate(), 0u);
	}

	TEST(SoundFontMidi, ProgramsOnTheMelodicAndTheDrumChannel)
	{
		const CSoundFont font = FontFrom(SynthCase("tiny.sf2"));
		struct Case
		{
			const char* file;
			int cents;
		};
		// Program 40 on channel 0 is preset 40 of bank 0; on channel 9 it asks the drum bank, which lacks kit 40,
		// so kit 0 plays; program 16 there is kit 16.
		const Case cases[] = { { "program40.mid", (40 - 64) * 25 }, { "program40_drums.mid", 1800 },
			{ "kit16.mid", 2100 } };
		for (const Case& c : cases)
		{
			MIDINoteLists notes;
			const Wave wave = Midi(font, c.file, notes);
			ASSERT_GT(wave.size(), 20000u) << c.file;
			EXPECT_NEAR(test::Frequency(wave.data(), 2000, 20000, 44100) / test::TinyPitch(69, c.cents), 1.0, 0.002)
				<< c.file;
		}
	}

	TEST(SoundFontMidi, FilesWithoutMessagesAndMissingPathsGiveTheEmptyWave)
	{
		const CSoundFont font = FontFrom(SynthCase("tiny.sf2"));
		const test::TempFolder folder;
		const std::string noMessages = folder / "text.mid";
		test::WriteFile(
			noMessages, std::string{ "MThd\0\0\0\x06\0\0\0\x01\x01\xE0MTrk\0\0\0\x09\0\xFF\x01\x01x\0\xFF\x2F\0", 31 });
		MIDINoteLists notes;
		for (const std::string& path : { noMessages, folder / "missing.mid", SynthCase("tiny.sf2") })
		{
			const Wave wave = font.renderMIDI(test::Widen(path), notes, 22050, Duration{ 0.5 });
			EXPECT_TRUE(wave.isEmpty()) << path;
			EXPECT_EQ(wave.sampleRate(), 44100u) << path;
		}
		// The path form reads disk files only.
		EXPECT_TRUE(font.renderMIDI(U"/audiotest/song.mid", notes, 44100, Duration{ 0.5 }).isEmpty());
		// Not initialised: nothing renders.
		const CSoundFont idle;
		EXPECT_TRUE(Note(idle, 0, 60, 0.1, 0.1).isEmpty());
		EXPECT_TRUE(Midi(idle, "velocity0.mid", notes).isEmpty());
	}

	TEST(SoundFontMidi, MatchesFluidSynthsOwnPlayer)
	{
		struct Case
		{
			std::string font;
			const char* file;
			std::size_t onsets;
		};
		const Case cases[] = { { SynthCase("tiny.sf2"), "tiny_song.mid", 14 }, { test::TimGM6mb, "gm_song.mid", 7 } };
		for (const Case& c : cases)
		{
			const CSoundFont font = FontFrom(c.font);
			MIDINoteLists notes;
			const Wave ours = Midi(font, c.file, notes);
			const std::vector<WaveSample> reference = test::FluidSynthReference(c.font, SynthCase(c.file));
			ASSERT_FALSE(ours.isEmpty()) << c.file;
			const std::size_t length = ours.size() - 22050;
			ASSERT_GE(reference.size(), length) << c.file;
			const double correlation = test::Correlation(
				test::Envelope(ours.data(), length, 441), test::Envelope(reference.data(), length, 441));
			EXPECT_GE(correlation, 0.95) << c.file;

			const std::vector<std::size_t> ourOnsets = test::Onsets(ours.data(), length);
			const std::vector<std::size_t> theirOnsets = test::Onsets(reference.data(), length);
			EXPECT_GE(theirOnsets.size(), c.onsets) << c.file;
			ASSERT_EQ(ourOnsets.size(), theirOnsets.size()) << c.file;
			for (std::size_t i = 0; i < ourOnsets.size(); ++i)
			{
				EXPECT_LE(std::abs(static_cast<long>(ourOnsets[i]) - static_cast<long>(theirOnsets[i])), 192)
					<< c.file << " onset " << i << ": " << ourOnsets[i] << " against " << theirOnsets[i];
			}
		}
	}

	TEST(SoundFontEngine, InstrumentWavesAudioAndMidiDecodingGoThroughTheComponent)
	{
		const test::OfflineAudioEngine<44100> engine;
		static_cast<CSoundFont*>(VELKOR_ENGINE(SoundFont))->initFromFile(test::Widen(SynthCase("tiny.sf2")));
		const CSoundFont font = FontFrom(SynthCase("tiny.sf2"));

		// An instrument wave is released for one second unless told otherwise.
		EXPECT_EQ(Wave(GMInstrument(64), 69, Duration{ 0.3 }), Note(font, 64, 69, 0.3, 1.0));
		EXPECT_EQ(Wave(GMInstrument(64), 69, Duration{ 0.3 }, Duration{ 0.1 }, 0.5, 22050),
			Note(font, 64, 69, 0.3, 0.1, 0.5, 22050));
		// A sound made from a note holds the note's frames (the null audio would hold its 0.5 s tone).
		const Audio note{ GMInstrument(64), 69, Duration{ 0.3 }, Duration{ 0.1 }, 1.0, 22050 };
		EXPECT_EQ(note.sampleRate(), 22050u);
		EXPECT_EQ(note.samples(), Note(font, 64, 69, 0.3, 0.1, 1.0, 22050).size());

		// A MIDI file decodes at 44100 with a 0.5 s tail, also from an embedded resource, which the decoder reads
		// through a reader.
		MIDINoteLists notes;
		const Wave expected = Midi(font, "velocity0.mid", notes);
		EXPECT_EQ(Wave{ test::Widen(SynthCase("velocity0.mid")) }, expected);
		EXPECT_EQ(Wave{ U"/audiotest/song.mid" }, expected);
	}

	TEST(SoundFontThreads, RendersOnManyThreadsGiveIdenticalWaves)
	{
		const CSoundFont font = FontFrom(SynthCase("tiny.sf2"));
		const Wave expected = Note(font, 30, 64, 0.05, 0.05);
		ASSERT_FALSE(expected.isEmpty());
		std::vector<int> same(8, 0);
		std::vector<std::thread> threads;
		for (std::size_t t = 0; t < same.size(); ++t)
		{
			threads.emplace_back([&, t] {
				for (int i = 0; i < 20; ++i)
				{
					same[t] += (Note(font, 30, 64, 0.05, 0.05) == expected);
				}
			});
		}
		for (std::thread& thread : threads)
		{
			thread.join();
		}
		for (std::size_t t = 0; t < same.size(); ++t)
		{
			EXPECT_EQ(same[t], 20) << "thread " << t;
		}
	}
}
