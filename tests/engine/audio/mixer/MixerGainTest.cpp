/*
 * Checks the level of what the mixer puts out: volume, pan, the master's soft clip and its
 * handling of NaN. Sources have known samples, so expected output is the source times its gains,
 * as long as the sum stays at or below the knee at 0.75. Above it the tests check bounds, order or
 * agreement between two runs instead of exact values. One test renders the same mix in two chunk
 * sizes and needs identical bits.
 */
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include "engine/audio/mixer/MixerTestSupport.hpp"

namespace vlk::test
{
	using detail::Mixer;

	struct GainCase
	{
		const char* name;
		double volume;
		double pan;
		// Expected outputs for a source that is 0.5 in both channels.
		float left;
		float right;
	};

	TEST(MixerGains, VolumeAndPanScaleTheChannels)
	{
		const double quarter = std::cos(std::numbers::pi / 4.0);
		const GainCase cases[] = {
			{ "half volume", 0.5, 0.0, 0.25f, 0.25f },
			{ "centre", 1.0, 0.0, 0.5f, 0.5f },
			{ "full right", 1.0, 1.0, 0.0f, 0.5f },
			{ "half left", 1.0, -0.5, 0.5f, static_cast<float>(0.5 * quarter) },
			{ "pan 3 is 1", 1.0, 3.0, 0.0f, 0.5f },
			{ "volume 2 below the knee", 2.0 * 0.7, 0.0, 0.35f * 2.0f, 0.35f * 2.0f },
		};
		for (const GainCase& c : cases)
		{
			SCOPED_TRACE(c.name);
			Mixer mixer{ 44100 };
			PlanarSound sound = PlanarSound::Constant(1000, 0.5f);
			ASSERT_NE(mixer.play(sound.source, c.volume, c.pan, false), 0u);
			const auto out = Render(mixer, 100);
			for (std::size_t i = 0; i < 100; ++i)
			{
				ASSERT_NEAR(out[i * 2], c.left, 1e-6f) << "frame " << i;
				ASSERT_NEAR(out[i * 2 + 1], c.right, 1e-6f) << "frame " << i;
			}
		}
	}

	TEST(MixerGains, SpeedOneAtTheSameRateReadsFramesUnchanged)
	{
		Mixer mixer{ 44100 };
		// The peak of 0.7 stays under the knee, which allows an exact comparison. The last frame
		// is not 0, so the audible length is the whole sound.
		PlanarSound sound{ 5000, 44100.0,
			[](const std::size_t i) { return std::sin(0.001f * static_cast<float>(i)) * 0.7f; } };
		mixer.play(sound.source, 1.0, 0.0, false);
		const auto out = Render(mixer, 6000);
		for (std::size_t i = 0; i < 5000; ++i)
		{
			ASSERT_EQ(out[i * 2], sound.left[i]) << "frame " << i;
		}
		EXPECT_EQ(AudibleLength(out), 5000u);
	}

	TEST(MixerGains, TheMasterNeverPassesFullScaleNorLetsNaNThrough)
	{
		Mixer mixer{ 44100 };
		PlanarSound loud = PlanarSound::Constant(2000, 1.0f);
		// Four voices of 1.0 sum to 4.0, which the clip must bring to between 0.99 and 1.0.
		for (int i = 0; i < 4; ++i)
		{
			mixer.play(loud.source, 1.0, 0.0, false);
		}
		auto out = Render(mixer, 1000);
		for (const float s : out)
		{
			ASSERT_LE(std::abs(s), 1.0f);
			ASSERT_GT(std::abs(s), 0.99f);
		}

		Mixer clean{ 44100 };
		PlanarSound poisoned = PlanarSound::Constant(100, 0.25f);
		poisoned.left[50] = std::numeric_limits<float>::quiet_NaN();
		clean.play(poisoned.source, 1.0, 0.0, false);
		out = Render(clean, 100);
		EXPECT_EQ(out[50 * 2], 0.0f);
		// Frame 49 reaches frame 50 through the interpolation, with a weight of 0.
		EXPECT_EQ(out[48 * 2], 0.25f);
		// The NaN must not linger: the very next frame is back at 0.25.
		EXPECT_EQ(out[51 * 2], 0.25f);
		for (const float s : out)
		{
			ASSERT_TRUE(std::isfinite(s));
		}
	}

	TEST(MixerGains, TheKneeIsIdentityUpTo075AndMonotonicAbove)
	{
		Mixer mixer{ 44100 };
		PlanarSound ramp{ 4000, 44100.0, [](const std::size_t i) { return static_cast<float>(i) / 1000.0f; } };
		mixer.play(ramp.source, 1.0, 0.0, false);
		const auto out = Render(mixer, 4000);
		for (std::size_t i = 0; i < 4000; ++i)
		{
			if (ramp.left[i] <= 0.75f)
			{
				ASSERT_EQ(out[i * 2], ramp.left[i]);
			}
			else
			{
				ASSERT_LE(out[i * 2], 1.0f);
				ASSERT_LE(out[i * 2], ramp.left[i]);
				// The first frame above the knee is 751, so there is a previous one to compare
				// with.
				ASSERT_GE(out[i * 2], out[(i - 1) * 2]);
			}
		}
	}

	// Whole blocks take the master's, the global fade's and the bus's vector paths; single frames the one-frame forms.
	TEST(MixerGains, TheMasterAndABusGiveTheSameSamplesInWholeBlocksAsFrameByFrame)
	{
		const auto value = [](const std::size_t i) {
			switch (i % 7)
			{
			case 0:
				return 0.9f; // above the knee
			case 3:
				return -0.0f;
			default:
				return std::sin(0.01f * static_cast<float>(i)) * 0.6f;
			}
		};
		std::vector<float> outputs[2];
		std::array<float, detail::MixerReadout::Frames> readouts[2];
		// 1536 is six blocks of 256, so both runs render the same number of frames and their
		// outputs can be compared whole.
		for (const std::size_t chunk : { std::size_t{ 1 }, std::size_t{ 256 } })
		{
			Mixer mixer{ 44100 };
			PlanarSound sound{ 2000, 44100.0, value };
			// The NaN enters through the bus, while the direct voice stays finite.
			sound.left[301] = std::numeric_limits<float>::quiet_NaN();
			PlanarSound direct{ 2000, 44100.0, value };
			detail::MixerBusSource bus;
			const uint32 busVoice = mixer.play(bus, 0.8, 0.25, false);
			mixer.play(sound.source, 1.0, 0.0, false, busVoice);
			mixer.play(direct.source, 0.3, -0.5, false);
			// A global fade for the first 882 frames, then a steady volume; both cross the clip's knee.
			mixer.setGlobalVolume(1.2);
			mixer.fadeGlobalVolume(0.9, 0.02);
			std::vector<float>& out = outputs[(chunk == 1) ? 0 : 1];
			for (std::size_t done = 0; done < 1536; done += chunk)
			{
				const std::vector<float> part = Render(mixer, chunk);
				out.insert(out.end(), part.begin(), part.end());
			}
			readouts[(chunk == 1) ? 0 : 1] = mixer.getSamples();
			// The bus is declared after the mixer and so is destroyed before it; its voices are
			// ended while it still exists.
			mixer.stopSource(bus);
		}
		ASSERT_EQ(outputs[0].size(), outputs[1].size());
		// Bit for bit, so that a negative zero counts.
		EXPECT_EQ(std::memcmp(outputs[0].data(), outputs[1].data(), outputs[0].size() * sizeof(float)), 0);
		EXPECT_EQ(std::memcmp(readouts[0].data(), readouts[1].data(), sizeof(readouts[0])), 0);
		// Frame 301 is a multiple of 7, so the direct voice adds a nonzero sample there. The
		// result must still be 0: the NaN silences the summed sample, not just the bus's share.
		EXPECT_EQ(outputs[1][301 * 2], 0.0f);
	}

	TEST(MixerGains, NonFiniteSettersAreIgnored)
	{
		Mixer mixer{ 44100 };
		PlanarSound sound = PlanarSound::Constant(1000, 0.5f);
		const uint32 voice = mixer.play(sound.source, 0.5, 0.25, false);
		const double nan = std::numeric_limits<double>::quiet_NaN();
		mixer.setVolume(voice, nan);
		mixer.setPan(voice, std::numeric_limits<double>::infinity());
		mixer.fadeVolume(voice, nan, 1.0);
		mixer.fadeVolume(voice, 1.0, nan); // a non-finite time sets at once
		// The 1.0 comes from the last fade, whose target is finite; the voice started at 0.5.
		EXPECT_EQ(mixer.getVolume(voice), 1.0);
		EXPECT_EQ(mixer.getPan(voice), 0.25);
		// A speed has to be finite and above 0. Others return 1 and leave the speed as it was; 0
		// means success.
		for (const double speed : { 0.0, -1.0, nan })
		{
			EXPECT_EQ(mixer.setRelativePlaySpeed(voice, speed), 1);
			EXPECT_EQ(mixer.getRelativePlaySpeed(voice), 1.0);
		}
		EXPECT_EQ(mixer.setRelativePlaySpeed(voice, 1.5), 0);
		EXPECT_EQ(mixer.getRelativePlaySpeed(voice), 1.5);
	}
}
