// The SoundFont component's start-up in child programs, each with a cache folder of its own (the engine fixes it
// before main): the first start extracts the embedded bank, later ones find it, a deleted copy comes back, a second
// start while the first syncs leaves its extraction, a damaged one is noticed and extracted again, one that cannot
// be written leaves MIDI files unrendered without blaming them, and programs without the resource or with the tiny
// bank as it.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include "engine/audio/synth/SynthTestSupport.hpp"
#include "support/SeededTemporaries.hpp"
#include "support/TempFolder.hpp"
#include "support/slowsync/SlowSync.hpp"
#include "xvfb/ChildProcess.hpp"

namespace vlk::test
{
	namespace
	{
		namespace fs = std::filesystem;

		struct Start
		{
			std::vector<std::string> logs;
			std::string note;
			bool rendered = false;
			std::string describe;
			/// "<frames> <path>" of each file loaded.
			std::vector<std::string> loaded;

			[[nodiscard]] bool has(const std::string& line) const
			{
				return std::find(logs.begin(), logs.end(), line) != logs.end();
			}

			/// The folder of the "soundfontCacheDirectory: " line.
			[[nodiscard]] std::string folder() const
			{
				const std::string prefix = "LOG 4 soundfontCacheDirectory: ";
				for (const std::string& line : logs)
				{
					if (line.starts_with(prefix))
					{
						return line.substr(prefix.size());
					}
				}
				return {};
			}
		};

		[[nodiscard]] Start ParseStart(const ChildRun& run)
		{
			Start start;
			start.describe = run.describe();
			EXPECT_EQ(run.exitCode, 0) << start.describe;
			std::istringstream out{ run.out };
			for (std::string line; std::getline(out, line);)
			{
				if (line.starts_with("NOTE "))
				{
					start.note = line.substr(5);
				}
				else if (line.starts_with("RESULT "))
				{
					start.rendered = (line == "RESULT 1");
				}
				else if (line.starts_with("LOADED "))
				{
					start.loaded.push_back(line.substr(7));
				}
				// The file reader's and writer's own lines are not the component's; nor are FluidSynth's.
				else if ((line.find(" BinaryReader: ") == std::string::npos) &&
					(line.find(" BinaryWriter: ") == std::string::npos) && !line.starts_with("LOG 5 "))
				{
					start.logs.push_back(line);
				}
			}
			return start;
		}

		[[nodiscard]] ChildOptions StartOptions(
			const TempFolder& home, const std::string& loads = {}, const std::vector<EnvironmentChange>& more = {})
		{
			ChildOptions options;
			options.environment = { { "XDG_CACHE_HOME", home.path() }, { "VELKOR_TEST_SCENARIO", "soundfont" } };
			if (!loads.empty())
			{
				options.environment.push_back({ "VELKOR_TEST_LOAD", loads });
			}
			options.environment.insert(options.environment.end(), more.begin(), more.end());
			return options;
		}

		/// `loads`: files the program loads as waves after the start, separated by ':'.
		[[nodiscard]] Start RunStart(const std::string& program, const TempFolder& home, const std::string& loads = {},
			const std::vector<EnvironmentChange>& more = {})
		{
			return ParseStart(RunChild({ program }, StartOptions(home, loads, more)));
		}

		const std::string Found = "LOG 4 ℹ️ Engine font `GMGSx.sf2` found in the user cache directory";

		const std::string NotEmbedded =
			"LOG 2 ⚠️ The General MIDI SoundFont `GMGSx.sf2` is not embedded in this program (no resource "
			"`engine/soundfont/GMGSx.sf2.zstdcmp`; ENGINE_ASSETS ALL or SOUNDFONT embeds it) and not in the SoundFont "
			"cache: General MIDI sounds are empty";
	}

	TEST(SoundFontStartup, FirstStartExtractsLaterStartsFindAndADeletedCopyComesBack)
	{
		const TempFolder home;
		const Start first = RunStart(VELKOR_SYNTH_CHILD, home);
		const std::string folder = first.folder();
		ASSERT_TRUE(folder.starts_with(home.path() + "/") && folder.ends_with("/soundfont/")) << first.describe;
		EXPECT_FALSE(first.has(Found)) << first.describe;
		ASSERT_TRUE(first.rendered) << first.describe;
		const std::string copy = folder + "GMGSx.sf2";
		EXPECT_TRUE(ReadFile(copy) == ReadFile(TimGM6mb));

		const Start second = RunStart(VELKOR_SYNTH_CHILD, home);
		EXPECT_TRUE(second.has(Found)) << second.describe;
		EXPECT_TRUE(second.rendered);
		EXPECT_EQ(second.note, first.note);

		fs::remove(copy);
		const Start third = RunStart(VELKOR_SYNTH_CHILD, home);
		EXPECT_FALSE(third.has(Found)) << third.describe;
		EXPECT_TRUE(third.rendered);
		EXPECT_TRUE(ReadFile(copy) == ReadFile(TimGM6mb));
	}

	// A start, the first or one that finds the bank, removes the temporaries of extractions that were killed.
	TEST(SoundFontStartup, AStartSweepsTheTemporariesOfKilledExtractions)
	{
		const TempFolder home;
		const std::string folder = home.path() + "/Velkor/0.6.16/soundfont";
		for (const char* start : { "the first", "a later" })
		{
			SCOPED_TRACE(start);
			const SeededTemporaries seeded{ { folder } };
			const Start run = RunStart(VELKOR_SYNTH_CHILD, home);
			EXPECT_EQ(run.folder(), folder + "/") << run.describe;
			EXPECT_TRUE(run.rendered) << run.describe;
			EXPECT_EQ(seeded.check(), "");
		}
	}

	// Two programs start at once on a busy disk, the second while the first syncs its extraction. The second's start
	// sweeps the cache when the first's temporary is past the sweep's grace, or, after a sync of minutes, older than
	// any age a sweep might count: it is the first program's, held to its rename, and stays. Or the second, on a
	// quick disk, has put its whole copy in place when the first's temporary goes (as any sweep but the engine's
	// might take it): the first's extraction fails, and it plays its notes from the copy in place, which it keeps.
	// Either way both programs play their notes and the cache holds the good bank.
	TEST(SoundFontStartup, ASecondStartWhileTheFirstSyncsLeavesItsExtraction)
	{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
		constexpr std::chrono::milliseconds syncWait{ 12000 };
#else
		constexpr std::chrono::milliseconds syncWait{ 6000 };
#endif
		for (const SecondStart when : SecondStarts)
		{
			SCOPED_TRACE(Describe(when));
			const TempFolder home;
			const std::string cache = fs::canonical(home.path()).string() + "/Velkor/0.6.16/soundfont/";
			const std::vector<EnvironmentChange> busy =
				SlowSyncEnvironment(cache.substr(0, cache.size() - 1), syncWait);
			StartedChild first{ { VELKOR_SYNTH_CHILD }, StartOptions(home, {}, busy) };
			const std::optional<std::string> temporary =
				WaitForSlowSync(first, cache, ".tmp", std::chrono::milliseconds{ 60000 });
			ASSERT_TRUE(temporary) << first.wait(std::chrono::milliseconds{ 60000 }).describe();
			ASSERT_EQ(PrepareSecondStart(when, *temporary, syncWait), "");
			ASSERT_TRUE(first.running()) << "the first program is still syncing";
			const Start second =
				RunStart(VELKOR_SYNTH_CHILD, home, {}, (when == SecondStart::QuickThenTemporaryGone) ? NoChange : busy);
			if (when == SecondStart::QuickThenTemporaryGone)
			{
				ASSERT_TRUE(second.rendered) << second.describe;
				fs::remove(*temporary);
				ASSERT_TRUE(first.running()) << "the first program is still syncing";
			}
			const Start one = ParseStart(first.wait(std::chrono::milliseconds{ 60000 }));
			EXPECT_TRUE(one.rendered) << one.describe;
			EXPECT_TRUE(second.rendered) << second.describe;
			EXPECT_EQ(one.note, second.note);
			EXPECT_TRUE(ReadFile(cache + "GMGSx.sf2") == ReadFile(TimGM6mb));
			std::vector<std::string> left;
			for (const auto& entry : fs::directory_iterator{ cache })
			{
				left.push_back(entry.path().filename().string());
			}
			EXPECT_EQ(left, std::vector<std::string>{ "GMGSx.sf2" });
		}
	}

	TEST(SoundFontStartup, ADamagedCopyIsNoticedAndExtractedAgain)
	{
		const TempFolder home;
		const Start first = RunStart(VELKOR_SYNTH_CHILD, home);
		ASSERT_TRUE(first.rendered) << first.describe;
		const std::string copy = first.folder() + "GMGSx.sf2";
		const std::string good = ReadFile(TimGM6mb);
		struct Case
		{
			const char* what;
			std::string bytes;
		};
		std::string flipped = good;
		flipped[good.size() / 2] ^= 0x20;
		std::string zeroed = good;
		std::fill(zeroed.begin() + std::ptrdiff_t(good.size() - 4096), zeroed.end(), '\0');
		const Case cases[] = {
			{ "empty", std::string{} },
			{ "cut in half", good.substr(0, good.size() / 2) },
			{ "one byte short", good.substr(0, good.size() - 1) },
			{ "one byte more", good + std::string(1, '\0') },
			{ "one bit flipped", flipped },
			{ "its last 4 KiB zeroed", zeroed },
			{ "another bank", ReadFile(SynthCase("tiny.sf2")) },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.what);
			WriteFile(copy, c.bytes);
			const Start again = RunStart(VELKOR_SYNTH_CHILD, home);
			EXPECT_TRUE(again.has("LOG 2 ⚠️ Engine font `GMGSx.sf2` in the user cache directory differs from the "
								  "embedded copy: extracting it again"))
				<< again.describe;
			EXPECT_FALSE(again.has(Found));
			EXPECT_TRUE(again.rendered);
			EXPECT_EQ(again.note, first.note);
			EXPECT_TRUE(ReadFile(copy) == good);
		}
	}

	TEST(SoundFontStartup, AFailedExtractionLogsAndLeavesNothingBehind)
	{
		const TempFolder home;
		const Start first = RunStart(VELKOR_SYNTH_CHILD, home);
		const std::string folder = first.folder();
		ASSERT_FALSE(folder.empty()) << first.describe;
		// A file where the folder belongs: the copy cannot be written, as on a full disk (also for root, whom no
		// permission stops).
		fs::remove_all(folder);
		WriteFile(folder.substr(0, folder.size() - 1), "not a folder");
		// A good MIDI file is not blamed for the missing bank; bytes that are none still find no decoder.
		const std::string song = SynthCase("velocity0.mid");
		const std::string noise = home / "noise.mid";
		WriteFile(noise, std::string(64, '\x7f'));
		const Start second = RunStart(VELKOR_SYNTH_CHILD, home, song + ":" + noise);
		EXPECT_TRUE(second.has("LOG 0 ✖ Engine font `GMGSx.sf2` decompression failed")) << second.describe;
		EXPECT_FALSE(second.rendered);
		// Embedded, so the start-up's line is the reason enough.
		EXPECT_FALSE(second.has(NotEmbedded));
		EXPECT_TRUE(fs::is_regular_file(folder.substr(0, folder.size() - 1)));
		EXPECT_EQ(second.loaded, (std::vector<std::string>{ "0 " + song, "0 " + noise }));
		EXPECT_TRUE(second.has("LOG 1 ❌ Wave::Wave(): The audio file `" + song +
			"` was not decoded: the engine SoundFont `GMGSx.sf2` could not be extracted to the user cache directory `" +
			folder + "`"))
			<< second.describe;
		EXPECT_FALSE(second.has("LOG 1 ❌ Wave::Wave(): No decoder could read the audio file `" + song + "`"));
		EXPECT_TRUE(second.has("LOG 1 ❌ Wave::Wave(): No decoder could read the audio file `" + noise + "`"));
		// The load's one line is all: no other failure is reported for the song.
		std::size_t songLines = 0;
		for (const std::string& line : second.logs)
		{
			songLines += (line.find(song) != std::string::npos) ? 1 : 0;
		}
		EXPECT_EQ(songLines, 1u);
	}

	TEST(SoundFontStartup, WithoutTheResourceOrWithTheTinyBankAsIt)
	{
		const TempFolder home;
		const Start none = RunStart(VELKOR_SYNTH_CHILD_NONE, home);
		EXPECT_TRUE(none.has("LOG 4 Engine soundfont `/engine/soundfont/GMGSx.sf2.zstdcmp` not found"))
			<< none.describe;
		EXPECT_FALSE(none.rendered);
		EXPECT_FALSE(fs::exists(none.folder() + "GMGSx.sf2"));
		// Its silent notes are no riddle: the first says why, the second adds nothing.
		EXPECT_EQ(std::count(none.logs.begin(), none.logs.end(), NotEmbedded), 1) << none.describe;

		const Start tiny = RunStart(VELKOR_SYNTH_CHILD_TINY, home);
		ASSERT_TRUE(tiny.rendered) << tiny.describe;
		EXPECT_FALSE(tiny.has(NotEmbedded));
		EXPECT_TRUE(ReadFile(tiny.folder() + "GMGSx.sf2") == ReadFile(SynthCase("tiny.sf2")));
		// Key 69 of preset 64 is the sine itself, 440 Hz.
		std::istringstream note{ tiny.note };
		std::size_t frames = 0;
		uint32 rate = 0;
		double peak = 0.0;
		double frequency = 0.0;
		note >> frames >> rate >> peak >> frequency;
		EXPECT_EQ(rate, 44100u);
		EXPECT_NEAR(static_cast<double>(frames), 0.55 * 44100, 0.02 * 44100);
		EXPECT_NEAR(frequency, 440.0, 1.0);
	}
}
