// A MIDI file that the SoundFont cannot render is a good file: its load names what stopped the render and does not
// say that no decoder could read it; bytes that are no MIDI file still find no decoder.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/CSoundFont.hpp"
#include "engine/audio/IVelkorSoundFont.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/fs/BinaryReader.hpp"
#include "engine/audio/synth/SynthTestSupport.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	namespace
	{
		/// One note on after 384 quarter notes of 16.7 s each: well past the hour a render may take.
		[[nodiscard]] std::string TwoHourSong()
		{
			const std::string events{ "\x00\xFF\x51\x03\xFF\xFF\xFF"
									  "\x83\x00\x90\x3C\x40"
									  "\x00\xFF\x2F\x00",
				16 };
			return std::string{ "MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x01"
								"MTrk\x00\x00\x00",
				21 } +
				char(events.size()) + events;
		}

		[[nodiscard]] std::vector<std::string> FailLines(const LogCapture& log)
		{
			std::vector<std::string> lines;
			for (const LogCapture::Line& line : log.lines())
			{
				if (line.severity <= LogSeverity::Warning)
				{
					lines.push_back(line.text.toUTF8());
				}
			}
			return lines;
		}

		std::string NoDecoder(const std::string& path)
		{
			return "❌ Wave::Wave(): No decoder could read the audio file `" + path + "`";
		}

		std::string NotDecoded(const std::string& path, const std::string& cause)
		{
			return "❌ Wave::Wave(): The audio file `" + path + "` was not decoded: " + cause;
		}
	}

	TEST(MIDILoad, AGoodFileTheSoundFontCannotRenderBlamesWhatStoppedIt)
	{
		const TempFolder folder;
		const std::string song = SynthCase("velocity0.mid");
		const std::string longSong = folder / "long.mid";
		WriteFile(longSong, TwoHourSong());
		// Chosen by the extension, and by a MIDI header whose track is cut short: neither is MIDI.
		const std::string noise = folder / "noise.mid";
		WriteFile(noise, std::string(64, '\x7f'));
		const std::string cut = folder / "cut.mid";
		WriteFile(cut, std::string{ "MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk\x00\x00\x10\x00\x00\x90", 24 });
		const std::string halfBank = SynthCase("half.sf2");

		struct Case
		{
			const char* what;
			/// The bank the SoundFont renders from; empty: it has not started.
			std::string bank;
			std::string file;
			std::vector<std::string> lines;
		};
		const Case cases[] = {
			{ "not started", "", song, { NotDecoded(song, "the engine SoundFont is not available") } },
			{ "a bank that does not load", halfBank, song,
				{ NotDecoded(song, "the SoundFont `" + halfBank + "` could not be loaded") } },
			{ "too long", SynthCase("tiny.sf2"), longSong,
				{ NotDecoded(longSong, "its render would last longer than 1 hour") } },
			{ "noise without a bank", "", noise, { NoDecoder(noise) } },
			{ "noise with a bank that does not load", halfBank, noise, { NoDecoder(noise) } },
			{ "a cut track without a bank", "", cut, { NoDecoder(cut) } },
			{ "a cut track", SynthCase("tiny.sf2"), cut, { NoDecoder(cut) } },
			{ "a good bank", SynthCase("tiny.sf2"), song, {} },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.what);
			const AudioEngine engine;
			if (!c.bank.empty())
			{
				static_cast<CSoundFont&>(*VELKOR_ENGINE(SoundFont)).initFromFile(Widen(c.bank));
			}
			LogCapture log;
			const Wave wave{ StringView{ Widen(c.file) } };
			EXPECT_EQ(wave.isEmpty(), !c.lines.empty());
			EXPECT_EQ(FailLines(log), c.lines);
		}
	}

	// A caller of the SoundFont itself, who asks for no account, still hears why a MIDI file stays silent.
	TEST(MIDILoad, WithoutAnAccountTheSoundFontLogsItsOwnReasons)
	{
		CSoundFont font;
		font.initFromFile(Widen(SynthCase("half.sf2")));
		LogCapture log;
		MIDINoteLists notes;
		BinaryReader reader{ Widen(SynthCase("velocity0.mid")) };
		EXPECT_TRUE(font.renderMIDI(reader, notes, 44100, Duration{ 0.5 }).isEmpty());
		EXPECT_EQ(FailLines(log),
			std::vector<std::string>{
				"❌ CSoundFont::renderMIDI(): The SoundFont `" + SynthCase("half.sf2") + "` could not be loaded" });

		log.clear();
		AudioDecodeFailure failure;
		BinaryReader again{ Widen(SynthCase("velocity0.mid")) };
		EXPECT_TRUE(font.renderMIDI(again, notes, 44100, Duration{ 0.5 }, failure).isEmpty());
		EXPECT_EQ(failure.cause.toUTF8(), "the SoundFont `" + SynthCase("half.sf2") + "` could not be loaded");
		EXPECT_TRUE(FailLines(log).empty());
	}
}
