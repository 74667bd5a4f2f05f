/*
 * Follows voices through their life in the mixer: starting, pausing, looping, resampling, grouping
 * and ending. Many sources are ramps, whose sample value tells which source frame was read, so an
 * output sample also proves the voice's position. Levels are kept low so that the master's clip
 * leaves the sums unchanged. Handles returned by play() carry the control calls, and 0 stands for
 * no voice. Scheduled times turn into frame numbers by the mixer's rate, which is why the render
 * lengths are chosen around them.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>
#include "engine/audio/mixer/MixerTestSupport.hpp"

namespace vlk::test
{
	using detail::Mixer;

	TEST(MixerVoices, AScheduledPauseIsSilentFromItsFrameAndResumesThere)
	{
		Mixer mixer{ 44100 };
		PlanarSound ramp{ 100000, 44100.0, [](const std::size_t i) { return static_cast<float>(i) / 200000.0f; } };
		const uint32 voice = mixer.play(ramp.source, 1.0, 0.0, false);
		// 0.5 s is frame 22050, so 22049 is the last one heard.
		mixer.schedulePause(voice, 0.5);
		auto out = Render(mixer, 30000);
		EXPECT_EQ(out[22049 * 2], ramp.left[22049]);
		for (std::size_t k = 22050; k < 30000; ++k)
		{
			ASSERT_EQ(out[k * 2], 0.0f) << k;
		}
		EXPECT_TRUE(mixer.isValidVoiceHandle(voice));
		EXPECT_TRUE(mixer.getPause(voice));
		mixer.setPause(voice, false);
		out = Render(mixer, 10);
		// The 7950 silent frames consumed nothing from the source.
		EXPECT_EQ(out[0], ramp.left[22050]);
	}

	TEST(MixerVoices, AStaleHandleNeverReachesTheVoiceThatReusesItsSlot)
	{
		Mixer mixer{ 44100 };
		PlanarSound sound = PlanarSound::Constant(100000, 0.25f);
		const uint32 first = mixer.play(sound.source, 1.0, 0.0, false);
		// 0.01 s is 441 frames: the voice is still alive after 440 and gone after 442.
		mixer.scheduleStop(first, 0.01);
		(void)Render(mixer, 440);
		EXPECT_TRUE(mixer.isValidVoiceHandle(first));
		(void)Render(mixer, 2);
		EXPECT_FALSE(mixer.isValidVoiceHandle(first));
		const uint32 second = mixer.play(sound.source, 1.0, 0.0, false);
		EXPECT_NE(second, first);
		// The low bits of a handle are the slot, and the bits above tell its successive users
		// apart. The mask works because the slot count is a power of two.
		EXPECT_EQ(second & (Mixer::VoiceSlots - 1), first & (Mixer::VoiceSlots - 1));
		mixer.setVolume(first, 0.0);
		mixer.stop(first);
		EXPECT_FALSE(mixer.isValidVoiceHandle(first));
		EXPECT_TRUE(mixer.isValidVoiceHandle(second));
		EXPECT_EQ(mixer.getVolume(second), 1.0);
		EXPECT_FALSE(mixer.isValidVoiceHandle(0));
	}

	TEST(MixerVoices, WhenEverySlotIsTakenPlayGivesZero)
	{
		Mixer mixer{ 44100 };
		PlanarSound sound = PlanarSound::Constant(100, 0.0f);
		for (std::size_t i = 0; i < Mixer::VoiceSlots; ++i)
		{
			// Paused voices keep their slots without being heard, and even a short sound cannot
			// end and free one.
			ASSERT_NE(mixer.play(sound.source, 1.0, 0.0, true), 0u);
		}
		EXPECT_EQ(mixer.play(sound.source, 1.0, 0.0, true), 0u);
		mixer.stopSource(sound.source);
		EXPECT_NE(mixer.play(sound.source, 1.0, 0.0, true), 0u);
	}

	struct ResampleCase
	{
		double speed;
		// Output length expected from a source of one second: 48000 / speed, so speed 1.025 gives
		// 46829. The tone scales the other way, 440 * 1.025 = 451 Hz.
		std::size_t frames;
		double hz;
	};

	TEST(MixerVoices, SpeedResamplesToTheDeviceRate)
	{
		const ResampleCase cases[] = { { 1.0, 48000, 440.0 }, { 2.0, 24000, 880.0 }, { 1.025, 46829, 451.0 } };
		for (const ResampleCase& c : cases)
		{
			SCOPED_TRACE(c.speed);
			Mixer mixer{ 48000 };
			PlanarSound sine = PlanarSound::Sine(44100, 440.0, 44100.0);
			const uint32 voice = mixer.play(sine.source, 1.0, 0.0, false);
			ASSERT_EQ(mixer.setRelativePlaySpeed(voice, c.speed), 0);
			// Longer than the slowest case, so each voice reaches its end and its handle expires.
			const auto out = Render(mixer, 50000);
			EXPECT_NEAR(static_cast<double>(AudibleLength(out)), static_cast<double>(c.frames), 2.0);
			EXPECT_FALSE(mixer.isValidVoiceHandle(voice));
			EXPECT_NEAR(StrongestTone(out, c.frames - 10, c.hz - 20.0, c.hz + 20.0, 48000.0), c.hz, 1.0);
		}
	}

	// Every output frame against linear interpolation worked out here, with distinct channels, a loop point, a pan,
	// a volume fade and odd render sizes, so a frame read from the wrong place or channel shows.
	TEST(MixerVoices, ResampledFramesInterpolateTheirTwoNeighbours)
	{
		constexpr std::size_t Frames = 10007;
		constexpr std::size_t LoopPoint = 1234;
		constexpr std::size_t Rendered = 40000;
		constexpr double Speed = 1.1;
		constexpr double Pan = 0.3;
		PlanarSound sound = PlanarSound::Sine(Frames, 300.0, 44100.0);
		for (std::size_t i = 0; i < Frames; ++i)
		{
			// Written after the source was loaded, yet the output is expected to follow it, so the
			// arrays must stay the ones the source reads.
			sound.right[i] = static_cast<float>(0.4 * std::cos(0.0173 * static_cast<double>(i)));
		}
		sound.source.setLooping(true);
		sound.source.setLoopPointFrame(LoopPoint);
		Mixer mixer{ 48000 };
		const uint32 voice = mixer.play(sound.source, 1.0, Pan, false);
		ASSERT_EQ(mixer.setRelativePlaySpeed(voice, Speed), 0);
		mixer.fadeVolume(voice, 0.2, static_cast<double>(Rendered) / 48000.0);
		std::vector<float> out(Rendered * 2);
		for (std::size_t done = 0; done < Rendered;)
		{
			// Sizes run from 333 to 339, so block borders fall at irregular places in the loop and
			// the fade.
			const std::size_t n = std::min<std::size_t>(333 + done % 7, Rendered - done);
			mixer.render(out.data() + done * 2, n);
			done += n;
		}
		const double step = Speed * 44100.0 / 48000.0;
		// A pan to the right lowers the left channel, here to about 0.891, and leaves the right at
		// full gain.
		const double far = std::cos(Pan * std::numbers::pi / 2.0);
		for (std::size_t k = 0; k < Rendered; ++k)
		{
			double position = static_cast<double>(k) * step;
			if (Frames <= position)
			{
				// Past the end, the overshoot is taken modulo the looped part of 8773 frames and
				// added to the loop point. Position 10008.5 becomes 1235.5.
				position = LoopPoint + std::fmod(position - Frames, static_cast<double>(Frames - LoopPoint));
			}
			const auto index = static_cast<std::size_t>(position);
			// The last frame interpolates towards the loop point, not towards frame 0 or silence.
			const std::size_t next = (index + 1 < Frames) ? (index + 1) : LoopPoint;
			const double frac = position - static_cast<double>(index);
			const double volume = 1.0 - 0.8 * static_cast<double>(k) / Rendered;
			const double l = sound.left[index] + (sound.left[next] - sound.left[index]) * frac;
			const double r = sound.right[index] + (sound.right[next] - sound.right[index]) * frac;
			ASSERT_NEAR(out[k * 2], l * volume * far, 2e-5) << "frame " << k;
			ASSERT_NEAR(out[k * 2 + 1], r * volume, 2e-5) << "frame " << k;
		}
	}

	TEST(MixerVoices, ALoopOfWholePeriodsHasNoSeam)
	{
		Mixer mixer{ 48000 };
		// 441 Hz at 44100: 100 frames a period.
		PlanarSound sine = PlanarSound::Sine(4400, 441.0, 44100.0);
		sine.source.setLooping(true);
		mixer.play(sine.source, 1.0, 0.0, false);
		const auto out = Render(mixer, 3 * 48000);
		float ownLargest = 0.0f;
		for (std::size_t i = 1; i < 4400; ++i)
		{
			ownLargest = std::max(ownLargest, std::abs(sine.left[i] - sine.left[i - 1]));
		}
		for (std::size_t k = 1; k < 3 * 48000; ++k)
		{
			// A jump at the seam would exceed the largest step inside the sound itself; the extra
			// tenth leaves room for rounding.
			ASSERT_LE(std::abs(out[k * 2] - out[(k - 1) * 2]), 1.1f * ownLargest) << "frame " << k;
		}
	}

	TEST(MixerVoices, LoopCountStreamTimeAndPosition)
	{
		Mixer mixer{ 44100 };
		PlanarSound sound = PlanarSound::Constant(44100, 0.1f);
		sound.source.setLooping(true);
		const uint32 voice = mixer.play(sound.source, 1.0, 0.0, false);
		(void)Render(mixer, 110250);
		EXPECT_EQ(mixer.getLoopCount(voice), 2u);
		EXPECT_DOUBLE_EQ(mixer.getStreamTime(voice), 2.5);
		EXPECT_DOUBLE_EQ(mixer.getStreamPosition(voice), 0.5);

		mixer.seek(voice, 0.25);
		EXPECT_DOUBLE_EQ(mixer.getStreamPosition(voice), 0.25);
	}

	TEST(MixerVoices, ALoopPointRepeatsFromItsFrameAndPastTheEndFromZero)
	{
		Mixer mixer{ 44100 };
		PlanarSound ramp{ 2000, 44100.0, [](const std::size_t i) { return static_cast<float>(i) / 8000.0f; } };
		ramp.source.setLooping(true);
		ramp.source.setLoopPointFrame(1000);
		mixer.play(ramp.source, 1.0, 0.0, false);
		// Both voices share the source. The first is expected to keep the loop point of 1000 it
		// started with, so this change affects the second alone.
		ramp.source.setLoopPointFrame(5000);
		mixer.play(ramp.source, 1.0, 0.0, false);
		const auto out = Render(mixer, 4000);
		// Repeats of the first start at 1000, of the second at 0.
		EXPECT_EQ(out[2000 * 2], ramp.left[1000] + ramp.left[0]);
		// The first voice has finished its second pass of 1000 frames and is back at 1000; the
		// second, which restarted at 0 on frame 2000, has just reached 1000.
		EXPECT_EQ(out[3000 * 2], ramp.left[1000] + ramp.left[1000]);
		EXPECT_EQ(out[3999 * 2], ramp.left[1999] + ramp.left[1999]);
	}

	TEST(MixerVoices, OnlyTheLoudest72AreMixedAndTheRestStayOnTime)
	{
		Mixer mixer{ 44100 };
		detail::MixerBusSource bus;
		const uint32 busVoice = mixer.play(bus, 1.0, 0.0, false);
		ASSERT_NE(busVoice, 0u);
		PlanarSound ramp{ 100000, 44100.0, [](const std::size_t i) { return static_cast<float>(i) * 1e-6f; } };
		std::vector<uint32> voices;
		double loudest71 = 0.0;
		for (int i = 0; i < 72; ++i)
		{
			const double volume = 0.001 * (i + 1);
			voices.push_back(mixer.play(ramp.source, volume, 0.0, false, (i % 2) ? busVoice : 0));
			// The bus voice takes one of the 72 places, which leaves 71 for the ramps. The
			// quietest, at 0.001, is left out of the sum.
			if (0 < i)
			{
				loudest71 += volume;
			}
		}
		auto out = Render(mixer, 512);
		EXPECT_EQ(mixer.getActiveVoiceCount(), 72u);
		EXPECT_NEAR(out[511 * 2], ramp.left[511] * loudest71, 1e-6);

		mixer.stop(voices.back());
		out = Render(mixer, 256);
		// Stopping the loudest ramp, at 0.072, frees a place for the one at 0.001.
		const double now = loudest71 - 0.072 + 0.001;
		EXPECT_NEAR(out[0], ramp.left[512] * now, 1e-6);
		EXPECT_NEAR(out[255 * 2], ramp.left[767] * now, 1e-6);
	}

	TEST(MixerVoices, AGroupStartsItsVoicesOnTheSameFrame)
	{
		Mixer mixer{ 44100 };
		PlanarSound impulse{ 1000, 44100.0, [](const std::size_t i) { return (i == 0) ? 0.25f : 0.0f; } };
		const uint32 a = mixer.play(impulse.source, 1.0, 0.0, true);
		(void)Render(mixer, 100);
		// Started 100 frames after the first, but both are paused, so neither has moved from its
		// impulse at frame 0.
		const uint32 b = mixer.play(impulse.source, 1.0, 0.0, true);
		const uint32 group = mixer.createVoiceGroup();
		ASSERT_NE(group, 0u);
		ASSERT_TRUE(mixer.addVoiceToGroup(group, a));
		ASSERT_TRUE(mixer.addVoiceToGroup(group, b));
		(void)Render(mixer, 37);
		mixer.setPause(group, false);
		const auto out = Render(mixer, 100);
		// Both impulses of 0.25 must land on this one frame; a voice starting late would leave a
		// sample further on.
		EXPECT_EQ(out[0], 0.5f);
		for (std::size_t k = 1; k < 100; ++k)
		{
			ASSERT_EQ(out[k * 2], 0.0f);
		}
	}

	TEST(MixerVoices, StoppingASourceEndsItsVoicesAndABusEndsItsOwn)
	{
		Mixer mixer{ 44100 };
		auto bus = std::make_unique<detail::MixerBusSource>();
		const uint32 busVoice = mixer.play(*bus, 1.0, 0.0, false);
		PlanarSound sound = PlanarSound::Constant(100000, 0.25f);
		const uint32 onBus = mixer.play(sound.source, 1.0, 0.0, false, busVoice);
		const uint32 onMaster = mixer.play(sound.source, 1.0, 0.0, false);
		// A bus cannot be played into its own voice, and the refused call returns 0.
		EXPECT_EQ(mixer.play(*bus, 1.0, 0.0, false, busVoice), 0u);
		auto out = Render(mixer, 10);
		EXPECT_EQ(out[0], 0.5f);
		// Has to come before the bus is destroyed. It also ends the voice playing into the bus,
		// though that voice's source goes on sounding on the master.
		mixer.stopSource(*bus);
		bus.reset();
		EXPECT_FALSE(mixer.isValidVoiceHandle(onBus));
		EXPECT_TRUE(mixer.isValidVoiceHandle(onMaster));
		out = Render(mixer, 10);
		EXPECT_EQ(out[0], 0.25f);
	}
}
