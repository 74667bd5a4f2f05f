// Wave::save in the user's folders: a writable file in a folder the user cannot write still saves (in place), and a
// file named like a temporary beside the saved one is the user's and stays.
#include <gtest/gtest.h>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include "AudioTestSupport.hpp"
#include "engine/audio/Wave.hpp"
#include "support/ClosedFolders.hpp"
#include "support/LogCapture.hpp"
#include "support/SmallDisk.hpp"

namespace vlk::test
{
	namespace
	{
		[[nodiscard]] Wave SteadyWave(const std::size_t frames, const float level)
		{
			return Wave(frames, WaveSample{ level, -level }, 44100);
		}

		/// Vorbis may pad the last block: the length is the new one's within a block.
		[[nodiscard]] bool HoldsAbout(const std::string& path, const std::size_t frames)
		{
			const Wave back{ StringView{ Widen(path) } };
			return (back.size() + 2048 > frames) && (back.size() < frames + 2048);
		}

		class WaveSaveFolders : public ::testing::Test
		{
		protected:
			AudioEngine m_engine;
		};
	}

	TEST_F(WaveSaveFolders, AWritableFileInAFolderTheUserCannotWriteSaves)
	{
		const Wave older = SteadyWave(4000, 0.25f);
		const Wave newer = SteadyWave(30000, 0.5f);
		for (const char* extension : { "wav", "ogg" })
		{
			const std::string name = std::string{ "sound." } + extension;
			const TempFolder scratch;
			ASSERT_TRUE(older.save(Widen(scratch / name)));
			SaveInEachClosedFolder(
				name, ReadFile(scratch / name),
				[&](const std::string& path) {
					const LogCapture log;
					std::string found = newer.save(Widen(path)) ? "" : "the save answered false; ";
					for (const auto& line : log.lines())
					{
						found += (line.severity == LogSeverity::Info) ? "" : "it logged " + line.text.toUTF8() + "; ";
					}
					return found;
				},
				[&](const std::string& path) { EXPECT_TRUE(HoldsAbout(path, newer.size())); });
		}
	}

	TEST_F(WaveSaveFolders, OnAFullDiskASaveInPlaceIsRefusedAndTheOldFileStaysWhole)
	{
		// About 4 KB of sound, then a wave some pages longer and one shorter.
		const Wave older = SteadyWave(1000, 0.25f);
		const TempFolder scratch;
		ASSERT_TRUE(older.save(Widen(scratch / "old.wav")));
		const std::string oldBytes = ReadFile(scratch / "old.wav");
		for (const std::size_t frames : { std::size_t{ 3000 }, std::size_t{ 300 } })
		{
			const Wave newer = SteadyWave(frames, 0.5f);
			ASSERT_TRUE(newer.save(Widen(scratch / "new.wav")));
			const std::string newBytes = ReadFile(scratch / "new.wav");
			SCOPED_TRACE(std::to_string(newBytes.size()) + " bytes over " + std::to_string(oldBytes.size()));
			const ChildOutcome outcome = SaveInEachClosedFolderOfAFullDisk(
				"sound.wav", oldBytes, newBytes, [&](const std::string& path) { return newer.save(Widen(path)); });
			if (outcome.refused)
			{
				GTEST_SKIP() << "The test cannot lay out a full disk with folders of another user: "
							 << *outcome.refused;
			}
			EXPECT_EQ(outcome.report, "");
		}
	}

	TEST_F(WaveSaveFolders, ASaveLeavesAUsersOldTemporaryBesideIt)
	{
		const TempFolder folder;
		const std::string theirs = folder / "6b0c8a52-2f4e-4c1d-9a7b-3e5f6d7c8b9a.tmp";
		WriteFile(theirs, "the user's own");
		const timespec old{ std::time(nullptr) - 3600, 0 };
		const timespec times[2] = { old, old };
		ASSERT_EQ(::utimensat(AT_FDCWD, theirs.c_str(), times, 0), 0);
		for (const char* name : { "sound.wav", "sound.ogg" })
		{
			ASSERT_TRUE(SteadyWave(3000, 0.5f).save(Widen(folder / name))) << name;
		}
		EXPECT_EQ(ReadFile(theirs), "the user's own");
	}
}
