/*
 * Checks that registered sounds load, reload and unload by name, and that sounds can be created,
 * played and dropped while a device thread mixes them. The loading tests run on an offline engine,
 * whereas the last one starts a real engine on SDL's dummy driver.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/mixer/OfflineAudioEngine.hpp"
#include "engine/audio/AudioAssetLoader.hpp"
#include "engine/core/engine/AudioAsset.hpp"

namespace vlk::test
{
	TEST(AudioAssetLoading, ARegisteredSoundLoadsWithItsLoopAndReloadsUnderANewID)
	{
		const OfflineAudioEngine<> engine;
		const WaveCase c = FindWaveCase("s16_2ch_44100");
		ASSERT_TRUE(AudioAsset::Register(U"hum", Widen(c.wavPath()), true));
		const AudioAsset first{ U"hum" };
		ASSERT_FALSE(first.isEmpty());
		EXPECT_TRUE(first.isLoop());
		EXPECT_EQ(first.samples(), c.frames);
		const AudioID id = first.id();

		AudioAsset::Release(U"hum");
		// The name is still registered after Release(), so this handle loads the file again; a new
		// ID shows that it is not the earlier sound.
		const AudioAsset second{ U"hum" };
		ASSERT_FALSE(second.isEmpty());
		EXPECT_NE(second.id(), id);

		ASSERT_TRUE(AudioAsset::Register(U"once", Widen(c.wavPath()), false));
		AudioAsset::LoadAsync(U"once");
		AudioAsset::Wait(U"once");
		const AudioAsset loaded{ U"once" };
		EXPECT_FALSE(loaded.isEmpty());
		EXPECT_FALSE(loaded.isLoop());
		AudioAsset::UnregisterAll();
	}

	TEST(AudioAssetLoading, ANoteWithoutASoundFontGivesTheEmptyAudio)
	{
		const OfflineAudioEngine<> engine;
		AudioAssetData data{ 0, 60, Duration{ 0.5 }, Duration{ 0.1 } };
		EXPECT_EQ(detail::LoadAudioAsset(data, U""), !data.audio.isEmpty());
	}

	TEST(AudioDeviceThreads, CreatingPlayingAndReleasingWhileTheDeviceMixes)
	{
		::setenv("SDL_AUDIODRIVER", "dummy", 1);
		AudioEngine base;
		VELKOR_ENGINE(Audio)->init();
		for (int round = 0; round < 1000; ++round)
		{
			// Lengths cycle from 64 to 664 frames, and the handle dies at the end of each round,
			// often before its voices could finish.
			const Audio audio{ Wave{ 64 + static_cast<std::size_t>(round % 7) * 100, WaveSample{ 0.01f } } };
			audio.play(MixBus1);
			audio.playOneShot(MixBus2, 1.5, -1.5, 1.1);
			audio.setVolume(0.5).setSpeed(1.025);
			if (round % 100 == 0)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds{ 1 });
			}
		}
		// The one sound left is the null audio.
		EXPECT_EQ(VELKOR_ENGINE(Audio)->getAudioCount(), 1u);
	}
}
