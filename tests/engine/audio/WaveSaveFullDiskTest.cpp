// Wave::save on a full or nearly full disk: a failed save leaves the old file as it was, in every format it writes.
#include <gtest/gtest.h>
#include <random>
#include <string>
#include "AudioTestSupport.hpp"
#include "engine/audio/Wave.hpp"
#include "support/SmallDisk.hpp"

namespace vlk::test
{
	namespace
	{
		/// Noise, which no encoder makes much smaller: the new files outgrow the room of the fuller cases.
		[[nodiscard]] Wave NoiseWave(const std::size_t frames, const unsigned seed)
		{
			std::mt19937 random{ seed };
			std::uniform_real_distribution<float> level{ -0.9f, 0.9f };
			Wave wave(frames, WaveSample{ 0.0f }, 44100);
			for (WaveSample& sample : wave)
			{
				sample = WaveSample{ level(random), level(random) };
			}
			return wave;
		}

		class WaveSaveOnAFullDisk : public ::testing::TestWithParam<FullDisk>
		{
		protected:
			AudioEngine m_engine;
		};
	}

	TEST_P(WaveSaveOnAFullDisk, AFailedSaveLeavesTheOldFileWhole)
	{
		const Wave older = NoiseWave(4000, 1);
		const Wave newer = NoiseWave(44100, 2);
		for (const char* extension : { "wav", "ogg" })
		{
			const std::string name = std::string{ "sound." } + extension;
			const TempFolder roomy;
			ASSERT_TRUE(older.save(Widen(roomy / name))) << name;
			const std::string oldBytes = ReadFile(roomy / name);
			const ChildOutcome outcome = SaveOverAnOldFileAtEachFreeSize(
				GetParam(), name, oldBytes, [&](const std::string& path) { return newer.save(Widen(path)); },
				[&](const std::string& path) {
					// Vorbis may pad the last block: the length is the new one's within a block.
					const Wave back{ StringView{ Widen(path) } };
					return (back.size() + 2048 > newer.size()) && (back.size() < newer.size() + 2048);
				});
			if (outcome.refused)
			{
				GTEST_SKIP() << "This system lets no test mount a tmpfs (" << *outcome.refused
							 << "); the injected budget runs the same cases.";
			}
			EXPECT_EQ(outcome.report, "") << name;
		}
	}

	INSTANTIATE_TEST_SUITE_P(Disks, WaveSaveOnAFullDisk, ::testing::Values(FullDisk::Tmpfs, FullDisk::InjectedBudget),
		[](const ::testing::TestParamInfo<FullDisk>& info) {
			return (info.param == FullDisk::Tmpfs) ? "Tmpfs" : "InjectedBudget";
		});
}
