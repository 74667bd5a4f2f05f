/*
 * Exercises the Wave constructors and save functions that depend on a running audio engine.
 * Loading goes by the content of the file, saving by the extension unless a format is given, and
 * instrument notes are rendered by the engine's sound font. Most tests therefore create an
 * AudioEngine before anything else, and one leaves it out to show that loading and rendering then
 * give the empty wave and saving gives false. For the notes, a recording sound font takes the
 * place of the engine's own.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include "AudioTestSupport.hpp"
#include "engine/audio/AudioFile.hpp"
#include "engine/audio/CSoundFont.hpp"
#include "engine/audio/Wave.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

using namespace vlk;
using namespace vlk::test;
namespace fs = std::filesystem;

namespace
{
	/// Slot 23 double: records the render arguments and answers a short wave at a rate of its own.
	class RecordingSoundFont : public CSoundFont
	{
	public:
		// The arguments of one render call, with both durations as plain numbers of seconds.
		struct Call
		{
			GMInstrument instrument;
			uint8 key;
			double noteOn;
			double release;
			double velocity;
			uint32 sampleRate;
		};

		// Static because the engine creates the sound font through a factory and the test holds no
		// pointer to it. Each render overwrites the previous record.
		static inline Call last{};

		Wave render(const GMInstrument instrument, const uint8 key, const Duration& noteOn, const Duration& release,
			const double velocity, const uint32 sampleRate) const override
		{
			last = { instrument, key, noteOn.count(), release.count(), velocity, sampleRate };
			// The rate differs from any that the tests request, so they can tell the renderer's
			// rate from the requested one.
			return Wave{ 3, WaveSample{ 0.5f }, 12345 };
		}
	};

	const std::string ResourceCase = "s16_2ch_44100";

	// Joins both parts of the time into nanoseconds, so that a rewrite within the same second is
	// still noticed: 2 s and 5 ns become 2000000005.
	[[nodiscard]] std::time_t ModificationTime(const std::string& path)
	{
		struct stat status
		{};
		EXPECT_EQ(::stat(path.c_str(), &status), 0);
		return status.st_mtim.tv_nsec + status.st_mtim.tv_sec * 1000000000ll;
	}
}

TEST(WaveFile, DecodeThroughTheRegistry)
{
	AudioEngine engine;
	const WaveCase c = FindWaveCase("s24_2ch_96000");
	const Wave wave{ StringView{ Widen(c.wavPath()) } };
	EXPECT_TRUE(SameFrames(wave, c.expected()));
	EXPECT_EQ(wave.sampleRate(), 96000u);
	// The format passed in is wrong on purpose. The frames still come out right, so it does not
	// override what the file contains.
	EXPECT_TRUE(SameFrames(detail::DecodeAudioFile(Widen(c.wavPath()), AudioFormat::AIFF), c.expected()));
	EXPECT_EQ(detail::DetectAudioFileFormat(Widen(c.wavPath())), AudioFormat::WAVE);
}

TEST(WaveFile, EmbeddedResources)
{
	AudioEngine engine;
	const Wave wave{ U"/audiotest/sound/se/x.wav" };
	EXPECT_TRUE(SameFrames(wave, FindWaveCase(ResourceCase).expected()));
	EXPECT_EQ(detail::DetectAudioFileFormat(U"/audiotest/sound/se/x.wav"), AudioFormat::WAVE);
}

TEST(WaveFile, PathsThatDoNotOpen)
{
	AudioEngine engine;
	TempFolder temp;
	LogCapture log;
	// A missing file, a directory and an absent resource must all act alike: the empty wave at the
	// default rate, an unknown format and no log line.
	for (const std::string& path : { temp / "missing.wav", temp.path(), std::string{ "/audiotest/none.wav" } })
	{
		SCOPED_TRACE(path);
		const Wave wave{ StringView{ Widen(path) } };
		EXPECT_TRUE(wave.isEmpty());
		EXPECT_EQ(wave.sampleRate(), 44100u);
		EXPECT_EQ(detail::DetectAudioFileFormat(Widen(path)), AudioFormat::Unknown);
	}
	EXPECT_TRUE(log.lines().empty());
	// Not WAVE inside: the decoder's one line.
	test::WriteFile(temp / "ten.wav", "RIFF012345");
	// Ten bytes end before the WAVE mark at offset 8 is complete, so the leading RIFF is not
	// enough to be detected.
	EXPECT_EQ(detail::DetectAudioFileFormat(Widen(temp / "ten.wav")), AudioFormat::Unknown);
	EXPECT_TRUE(Wave{ StringView{ Widen(temp / "ten.wav") } }.isEmpty());
}

TEST(WaveFile, WithoutAnEngineEverythingIsEmpty)
{
	const WaveCase c = FindWaveCase(ResourceCase);
	EXPECT_TRUE(Wave{ StringView{ Widen(c.wavPath()) } }.isEmpty());
	// This wave has frames and a valid rate, so only the absent engine can be the reason for
	// false.
	EXPECT_FALSE(Wave(3, WaveSample{ 0.5f }).save(U"/tmp/never.wav"));
	EXPECT_TRUE(Wave(GMInstrument::Piano1, 60, SecondsF(1.0)).isEmpty());
}

TEST(WaveFile, SaveChoosesTheEncoder)
{
	AudioEngine engine;
	TempFolder temp;
	const Wave wave(5, WaveSample{ 0.25f, -0.25f }, 16000);

	// The upper-case extension must select the same encoder as a lower-case one.
	ASSERT_TRUE(wave.save(Widen(temp / "x.WAV")));
	const Wave back{ StringView{ Widen(temp / "x.WAV") } };
	EXPECT_EQ(back.size(), 5u);
	EXPECT_EQ(back.sampleRate(), 16000u);
	// Exact equality works because 0.25 is 8192 / 32768 and survives the 16-bit form without loss.
	EXPECT_EQ(back[4], (WaveSample{ 0.25f, -0.25f }));
	EXPECT_TRUE(wave.save(Widen(temp / "no-extension"), AudioFormat::WAVE));
	EXPECT_EQ(WaveCase::ReadAll(temp / "no-extension"), WaveCase::ReadAll(temp / "x.WAV"));

	// No encoder: false, and no file.
	for (const auto& [name, format] : { std::pair{ "x.mp3", AudioFormat::Unspecified },
			 std::pair{ "y.wav", AudioFormat::MP3 }, std::pair{ "z", AudioFormat::Unspecified } })
	{
		SCOPED_TRACE(name);
		// A given format wins over the extension: "y.wav" is refused because MP3 has no encoder,
		// although its extension alone would do.
		EXPECT_FALSE(wave.save(Widen(temp / name), format));
		EXPECT_FALSE(fs::exists(temp / name));
	}
	// Ogg Vorbis by extension or by format; the file reads back by its signature.
	for (const auto& [name, format] : { std::pair{ "o.ogg", AudioFormat::Unspecified },
			 std::pair{ "p.wav", AudioFormat::OggVorbis } })
	{
		SCOPED_TRACE(name);
		EXPECT_TRUE(wave.save(Widen(temp / name), format));
		const Wave ogg{ StringView{ Widen(temp / name) } };
		// Vorbis is lossy, so only the frame count and the rate are compared, not the samples.
		EXPECT_EQ(ogg.size(), 5u);
		EXPECT_EQ(ogg.sampleRate(), 16000u);
	}

	// Refusals leave an existing file as it was.
	const std::string kept = temp / "kept.wav";
	test::WriteFile(kept, "old");
	// Taken after the file is written and before the refused saves, which cover an empty wave, a
	// rate of 0 and a format without an encoder.
	const auto before = ModificationTime(kept);
	Wave rate0(5);
	rate0.setSampleRate(0);
	EXPECT_FALSE(Wave{}.save(Widen(kept)));
	EXPECT_FALSE(rate0.save(Widen(kept)));
	EXPECT_FALSE(wave.save(Widen(kept), AudioFormat::MP3));
	EXPECT_EQ(WaveCase::ReadAll(kept), "old");
	EXPECT_EQ(ModificationTime(kept), before);
	EXPECT_FALSE(wave.save(U"/dev/full"));
}

TEST(WaveFile, SaveWithDialog)
{
	AudioEngine engine;
	LogCapture log;
	EXPECT_FALSE(Wave{}.saveWithDialog());
	EXPECT_TRUE(log.contains(LogSeverity::Fail, U"Wave::saveWithDialog(): Wave is empty"));
	// Drops the expected failure so that the last check covers only the next call.
	log.clear();
	// The tests run non-interactive: no dialog, so nothing is chosen.
	EXPECT_FALSE(Wave(3).saveWithDialog());
	EXPECT_TRUE(log.lines().empty());
}

TEST(WaveFile, InstrumentNotes)
{
	{
		// The inner scope ends this engine before the second one is created.
		AudioEngine engine;
		// The placeholder SoundFont is not ready: the empty wave.
		const Wave wave(GMInstrument::Violin, 69, SecondsF(0.5), 0.8, 22050);
		EXPECT_TRUE(wave.isEmpty());
		EXPECT_EQ(wave.sampleRate(), 44100u);
	}
	// The callback replaces the factory of the sound font slot, so the engine builds the double in
	// place of its own.
	AudioEngine engine{ [](VelkorEngine::FactoryTable& table) {
		table[IVelkorSoundFont::EngineSlot] = []() -> IVelkorComponent* { return new RecordingSoundFont; };
	} };
	const Wave one(GMInstrument::Gunshot, 60, SecondsF(0.25), 0.5, 8000);
	// A reference to the static record, not a copy, so after the second wave is rendered it shows
	// that call's arguments.
	const auto& call = RecordingSoundFont::last;
	EXPECT_EQ(call.instrument, GMInstrument::Gunshot);
	EXPECT_EQ(call.key, 60);
	EXPECT_EQ(call.noteOn, 0.25);
	// No release was passed, so this is the default of one second.
	EXPECT_EQ(call.release, 1.0);
	EXPECT_EQ(call.velocity, 0.5);
	EXPECT_EQ(call.sampleRate, 8000u);
	// The renderer's rate comes along with its frames.
	EXPECT_EQ(one.size(), 3u);
	EXPECT_EQ(one.sampleRate(), 12345u);

	// Gives a release but neither velocity nor rate, which must arrive as the defaults 1.0 and
	// 44100.
	const Wave two(GMInstrument::Piano1, 61, SecondsF(2.0), SecondsF(0.125));
	EXPECT_EQ(call.instrument, GMInstrument::Piano1);
	EXPECT_EQ(call.release, 0.125);
	EXPECT_EQ(call.velocity, 1.0);
	EXPECT_EQ(call.sampleRate, 44100u);
	EXPECT_EQ(two.sampleRate(), 12345u);
}

TEST(AudioFormat, NamesAndValues)
{
	static_assert(AudioFormat::Unknown == AudioFormat::Unspecified);
	static_assert(static_cast<uint8>(AudioFormat::MIDI) == 9);
	// These fixed points along the list catch a lost or doubled entry before them, as that would
	// shift their values and stop the build.
	static_assert(static_cast<uint8>(GMInstrument::MutedGuitar) == 28);
	static_assert(static_cast<uint8>(GMInstrument::Ocarina) == 79);
	static_assert(static_cast<uint8>(GMInstrument::Gunshot) == 127);
	// Formats without a name give an empty string, and so does 200, which is none of the listed
	// values.
	const std::pair<AudioFormat, const char32*> names[] = { { AudioFormat::Unspecified, U"" },
		{ AudioFormat::WAVE, U"WAVE" }, { AudioFormat::MP3, U"MP3" }, { AudioFormat::AAC, U"AAC" },
		{ AudioFormat::OggVorbis, U"OggVorbis" }, { AudioFormat::Opus, U"Opus" }, { AudioFormat::WMA, U"" },
		{ AudioFormat::AIFF, U"" }, { AudioFormat::FLAC, U"" }, { AudioFormat::MIDI, U"" },
		{ static_cast<AudioFormat>(200), U"" } };
	for (const auto& [format, name] : names)
	{
		EXPECT_EQ(detail::AudioFormatName(format), StringView{ name });
	}
}
