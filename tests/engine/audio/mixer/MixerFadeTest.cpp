/*
 * Plays constant sounds through a mixer of its own in each test and compares fades with values
 * worked out from the frame count. With a constant source, a left sample divided by the source
 * value is the gain at that frame. Rendering moves the clock, so a fade requested between renders
 * starts at the next frame rendered.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "engine/audio/mixer/MixerTestSupport.hpp"

namespace vlk::test
{
	using detail::Mixer;

	TEST(MixerFades, AVolumeFadeIsLinearFromTheElapsedFrames)
	{
		Mixer mixer{ 44100 };
		PlanarSound sound = PlanarSound::Constant(100000, 1.0f);
		// Quieter than the knee, so the output is the gain itself.
		const uint32 voice = mixer.play(sound.source, 0.5, 0.0, false);
		mixer.setVolume(voice, 0.5);
		mixer.fadeVolume(voice, 0.0, 1.0);
		const auto out = Render(mixer, 50000);
		// Frame 22050 is halfway, so it must give 0.25. Frame 44100, where the fade ends, falls
		// between the two loops.
		for (std::size_t k = 0; k < 44100; ++k)
		{
			ASSERT_NEAR(out[k * 2], 0.5 * (1.0 - static_cast<double>(k) / 44100.0), 1e-6) << "frame " << k;
		}
		for (std::size_t k = 44101; k < 50000; ++k)
		{
			ASSERT_EQ(out[k * 2], 0.0f) << "frame " << k;
		}
		EXPECT_EQ(mixer.getVolume(voice), 0.0);
	}

	TEST(MixerFades, ASpeedFadeCoversTheAverageSpeed)
	{
		Mixer mixer{ 44100 };
		PlanarSound sound = PlanarSound::Constant(200000, 0.5f);
		const uint32 voice = mixer.play(sound.source, 1.0, 0.0, false);
		mixer.fadeRelativePlaySpeed(voice, 2.0, 1.0);
		(void)Render(mixer, 44100);
		// Going from speed 1 to 2 in one second averages 1.5, so 66150 source frames are consumed.
		EXPECT_NEAR(mixer.getStreamPosition(voice) * 44100.0, 1.5 * 44100.0, 1.0);
		EXPECT_EQ(mixer.getRelativePlaySpeed(voice), 2.0);
	}

	TEST(MixerFades, ZeroTimeOrEqualTargetSetsAtOnce)
	{
		Mixer mixer{ 44100 };
		PlanarSound sound = PlanarSound::Constant(10000, 0.5f);
		const uint32 voice = mixer.play(sound.source, 1.0, 0.0, false);
		mixer.fadeVolume(voice, 0.25, 0.0);
		EXPECT_EQ(mixer.getVolume(voice), 0.25);
		// The target is clamped to -1, and a negative time counts as zero.
		mixer.fadePan(voice, -2.0, -1.0);
		EXPECT_EQ(mixer.getPan(voice), -1.0);
		mixer.fadeRelativePlaySpeed(voice, 3.0, 0.0);
		EXPECT_EQ(mixer.getRelativePlaySpeed(voice), 3.0);
		mixer.fadeVolume(voice, 0.25, 5.0);
		const auto out = Render(mixer, 200);
		EXPECT_EQ(out[199 * 2], 0.5f * 0.25f);
		EXPECT_EQ(out[199 * 2 + 1], 0.0f);
	}

	TEST(MixerFades, AVolumeStepRampsWithin64FramesWithoutOvershoot)
	{
		Mixer mixer{ 44100 };
		PlanarSound sound = PlanarSound::Constant(10000, 0.5f);
		const uint32 voice = mixer.play(sound.source, 1.0, 0.0, false);
		(void)Render(mixer, 10);
		mixer.setVolume(voice, 0.2);
		EXPECT_EQ(mixer.getVolume(voice), 0.2);
		const auto out = Render(mixer, 200);
		// The output goes from 0.25 to 0.1, so the first frame must still be above 0.11.
		EXPECT_GT(out[0], 0.1f + 0.01f); // not a step
		for (std::size_t k = 1; k < 200; ++k)
		{
			ASSERT_LE(out[k * 2], out[(k - 1) * 2]);
			ASSERT_GE(out[k * 2], 0.1f - 1e-7f);
		}
		for (std::size_t k = 64; k < 200; ++k)
		{
			ASSERT_NEAR(out[k * 2], 0.1f, 1e-7f);
		}
	}
}
