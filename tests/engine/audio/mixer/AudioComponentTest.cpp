/*
 * Drives Audio handles and the component behind them without a device, and compares the rendered
 * samples with values worked out by hand. Time advances just by the frames a test asks Render()
 * for, so fades, loops and ends of sounds fall on known frames. Output is interleaved stereo:
 * frame i has its left sample at 2i and its right one at 2i + 1. The engine is declared ahead of
 * the handles in a test, so they are destroyed while it still exists.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include "engine/audio/Audio.hpp"
#include "engine/audio/GlobalAudio.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/mixer/OfflineAudioEngine.hpp"
#include "support/LogCapture.hpp"

namespace vlk::test
{
	namespace
	{
		/// 1 s (or `frames`) of a ramp that tells every frame apart, quiet enough to stay below the knee.
		[[nodiscard]] Wave RampWave(const std::size_t frames = 44100, const uint32 rate = 44100)
		{
			Wave wave(frames, rate);
			for (std::size_t i = 0; i < frames; ++i)
			{
				wave[i] = WaveSample{ static_cast<float>(i) / 400000.0f, -static_cast<float>(i) / 400000.0f };
			}
			return wave;
		}

		// Repeats the division RampWave() uses for the left channel, so rendered samples can be
		// compared with EXPECT_EQ; frame 1000 gives 0.0025.
		[[nodiscard]] float RampAt(const std::size_t frame)
		{
			return static_cast<float>(frame) / 400000.0f;
		}
	}

	TEST(AudioComponent, InitNamesTheOfflineOutputAndItsRate)
	{
		// The capture has to exist before the engine, because the line it looks for is logged
		// while the engine starts.
		LogCapture log;
		const OfflineAudioEngine<48000> engine;
		EXPECT_TRUE(log.contains(
			LogSeverity::Info, U"🎧 Audio backend: Offline (channel count: 2, sample rate: 48000, buffer size: 0)"));
		EXPECT_EQ(engine.Component().getMixer().sampleRate(), 48000u);
		EXPECT_EQ(engine.Component().getAudioCount(), 1u);
	}

	TEST(AudioComponent, TheNullAudioIsTheRisingTone)
	{
		const OfflineAudioEngine<> engine;
		const Audio null;
		EXPECT_EQ(null.samples(), 22050u);
		EXPECT_EQ(null.sampleRate(), 44100u);
		EXPECT_DOUBLE_EQ(null.lengthSec(), 0.5);
		null.play();
		const auto out = engine.Render(22050 + 100);
		for (const std::size_t i : { 0u, 5512u, 11025u, 16537u })
		{
			const double t = static_cast<double>(i) * (1.0 / 44100.0);
			const double w = 2.0 * std::numbers::pi * t;
			// A half-period envelope of height 0.5 over a tone whose pitch rises with t. At t =
			// 0.25 the envelope is at its top, but the tone's phase is 220 pi, so the sample there
			// is close to zero.
			const auto expected = static_cast<float>(0.5 * std::sin(w) * std::sin((4.0 * t + 1.0) * 220.0 * w));
			EXPECT_EQ(out[i * 2], expected) << i;
			EXPECT_EQ(out[i * 2 + 1], expected) << i;
		}
		std::size_t peak = 0;
		for (std::size_t i = 0; i < 22050; ++i)
		{
			if (std::abs(out[peak * 2]) < std::abs(out[i * 2]))
			{
				peak = i;
			}
		}
		EXPECT_GT(std::abs(out[peak * 2]), 0.4999f);
		// The loudest sample is the tone's crest next to the envelope's top, not the top itself,
		// hence the 2 ms of tolerance.
		EXPECT_NEAR(static_cast<double>(peak) / 44100.0, 0.25, 0.002);
		EXPECT_EQ(out[22060 * 2], 0.0f);
		EXPECT_FALSE(null.isPlaying());
	}

	TEST(AudioComponent, EveryEmptyOrFailedHandleDrivesTheOneNullAudio)
	{
		const OfflineAudioEngine<> engine;
		const Audio a;
		const Audio missing{ U"no/such/file.wav" };
		const Audio zeroHz{ Wave{ 100, WaveSample{ 0.1f }, 0 } };
		const Audio empty{ Wave{} };
		EXPECT_TRUE(missing.isEmpty());
		EXPECT_TRUE(zeroHz.isEmpty());
		EXPECT_TRUE(empty.isEmpty());
		// These handles share one sound, so a volume set through one of them is read back through
		// another.
		missing.setVolume(0.25);
		EXPECT_EQ(a.getVolume(), 0.25);
		EXPECT_EQ(zeroHz.samples(), 22050u);
		EXPECT_EQ(engine.Component().getAudioCount(), 1u);
	}

	TEST(AudioComponent, HandlesShareTheirSoundUntilTheLastGoes)
	{
		const OfflineAudioEngine<> engine;
		Wave wave = RampWave(1000);
		auto first = std::make_unique<Audio>(std::move(wave));
		EXPECT_TRUE(wave.isEmpty()); // the frames moved into the sound
		ASSERT_FALSE(first->isEmpty());
		Audio second = *first;
		// The null audio and the ramp make two; copying the handle adds no sound. The count drops
		// only when the second handle lets go as well.
		EXPECT_EQ(engine.Component().getAudioCount(), 2u);
		first.reset();
		EXPECT_EQ(engine.Component().getAudioCount(), 2u);
		second.release();
		EXPECT_EQ(engine.Component().getAudioCount(), 1u);
	}

	TEST(AudioComponent, MembersConvertAsTheHandleDocuments)
	{
		const OfflineAudioEngine<> engine;
		const Audio audio{ RampWave(88200) };
		// The speed is 2^(semitones / 12), so 12 doubles it and -12 halves it.
		audio.setSpeedBySemitone(12);
		EXPECT_EQ(audio.getSpeed(), 2.0);
		audio.setSpeedBySemitone(-12);
		EXPECT_EQ(audio.getSpeed(), 0.5);
		audio.setSpeed(1.0);
		EXPECT_EQ(&audio.setPan(3.0), &audio);
		EXPECT_EQ(audio.getPan(), 1.0);
		audio.setPan(0.0).setVolume(1.0);
		audio.seekTime(-1.0);
		EXPECT_EQ(audio.posSec(), 0.0);
		audio.seekTime(1.5);
		EXPECT_EQ(audio.posSample(), 66150);
		audio.play();
		EXPECT_EQ(audio.posSample(), 66150);
		// 0.01 s is 441 frames at 44100 Hz, so one render of that size finishes the fade, and the
		// target of -2 is held at -1.
		audio.fadePan(-2.0, Duration{ 0.01 });
		(void)engine.Render(441);
		EXPECT_EQ(audio.getPan(), -1.0);
		(void)engine.Render(441);
		audio.seekSamples(100);
		EXPECT_EQ(audio.posSample(), 100);

		// A loop in seconds truncates to frames.
		const AudioID id = engine.Component().create(
			RampWave(1000), Duration{ 0.5 / 44100.0 + 10.0 / 44100.0 }, Duration{ 800.9 / 44100.0 });
		ASSERT_NE(id, 0u);
		// The begin of 10.5 frames becomes 10 and the end of 800.9 becomes 800; the end also cuts
		// the 1000-frame ramp down to 800.
		EXPECT_EQ(engine.Component().getLoopTiming(id), (AudioLoopTiming{ 10, 800 }));
		EXPECT_EQ(engine.Component().samples(id), 800u);
		// This sound was made through the component and has no handle to free it, so it is
		// released by its ID.
		engine.Component().release(id);
	}

	TEST(AudioComponent, PlayPauseResumeAndPendingValues)
	{
		const OfflineAudioEngine<> engine;
		const Audio audio{ RampWave(10000) };
		audio.setVolume(0.5);
		audio.play();
		audio.play(); // does nothing
		EXPECT_EQ(audio.getVolume(), 0.5);
		auto out = engine.Render(1000);
		// The volume set before play() was kept for the voice, and the second play() neither
		// restarted the sound nor reset that volume.
		EXPECT_EQ(out[999 * 2], 0.5f * RampAt(999));
		audio.pause();
		EXPECT_TRUE(audio.isPaused());
		EXPECT_FALSE(audio.isPlaying());
		out = engine.Render(500);
		EXPECT_EQ(out[0], 0.0f);
		audio.play();
		out = engine.Render(10);
		// A paused voice keeps its position: the 500 silent frames in between do not count, and
		// the sound goes on at frame 1000.
		EXPECT_EQ(out[0], 0.5f * RampAt(1000));
		(void)engine.Render(10000);
		EXPECT_FALSE(audio.isActive());
		EXPECT_EQ(audio.getVolume(), 1.0); // the pending value was reset at the start
	}

	TEST(AudioComponent, FadesOfPlayPauseAndStop)
	{
		const OfflineAudioEngine<> engine;
		const Audio audio{ Wave{ 200000, WaveSample{ 0.5f } } };
		audio.setVolume(0.5);
		// A fade-in runs from 0 to full volume and does not stop at the 0.5 set before it. The
		// wave is a constant 0.5, so halfway, at frame 44100, the output is 0.25, and after 88200
		// frames it is 0.5.
		audio.play(Duration{ 2.0 }, MixBus0);
		auto out = engine.Render(88200 + 10);
		EXPECT_EQ(out[0], 0.0f);
		EXPECT_NEAR(out[44100 * 2], 0.25f, 1e-6f);
		EXPECT_NEAR(out[88200 * 2], 0.5f, 1e-6f);

		audio.pause(Duration{ 1.0 });
		(void)engine.Render(44100 + 10);
		EXPECT_TRUE(audio.isPaused());
		// The pause faded the volume down to 0, and a play() without a fade resumes the voice
		// without raising it again.
		audio.play();
		out = engine.Render(100);
		EXPECT_TRUE(audio.isPlaying());
		EXPECT_EQ(out[99 * 2], 0.0f); // resumes at volume 0

		audio.stop(Duration{ 1.0 });
		(void)engine.Render(44099);
		EXPECT_TRUE(audio.isActive());
		(void)engine.Render(2);
		// The renders so far add up to 176521 frames, fewer than the sound's 200000, so it is the
		// stop that ended the voice and not the end of the sound.
		EXPECT_FALSE(audio.isActive());
		audio.play();
		EXPECT_NEAR(audio.posSec(), 0.0, 1e-9);
	}

	TEST(AudioComponent, SeekBeforePlayStartsThere)
	{
		const OfflineAudioEngine<> engine;
		const Audio audio{ RampWave(200000) };
		audio.seekTime(3.0);
		EXPECT_EQ(audio.posSec(), 3.0);
		audio.play();
		const auto out = engine.Render(10);
		// 3 s at 44100 Hz is frame 132300, so the first output sample is already 0.33075.
		EXPECT_EQ(out[0], RampAt(132300));
	}

	TEST(AudioComponent, OneShotsOverlapAndNeverCountAsPlaying)
	{
		const OfflineAudioEngine<> engine;
		const Audio audio{ Wave{ 44100, WaveSample{ 0.1f } } };
		for (int i = 0; i < 3; ++i)
		{
			audio.playOneShot(MixBus1, 1.0, 0.0, 1.0);
			EXPECT_FALSE(audio.isPlaying());
		}
		auto out = engine.Render(100);
		// Three overlapping shots of 0.1 add up to 0.3, which shows that a new shot does not cut
		// off the one before.
		EXPECT_NEAR(out[50 * 2], 0.3f, 1e-6f);
		EXPECT_FALSE(audio.isPlaying());
		audio.stopAllShots();
		out = engine.Render(100);
		EXPECT_EQ(out[50 * 2], 0.0f);
		EXPECT_FALSE(audio.isPlaying());
	}

	TEST(AudioComponent, ALoopTimingCutsTheFramesAndRepeatsFromItsBegin)
	{
		const OfflineAudioEngine<> engine;
		const Audio audio{ RampWave(100000), AudioLoopTiming{ 1000, 50000 } };
		EXPECT_EQ(audio.samples(), 50000u);
		EXPECT_TRUE(audio.isLoop());
		// The right channel follows the left one directly in memory, at a distance of the cut
		// length and not of the 100000 frames passed in.
		EXPECT_EQ(audio.getSamples(1), audio.getSamples(0) + 50000);
		EXPECT_EQ(audio.getSamples(0)[49999], RampAt(49999));
		EXPECT_FALSE(audio.isStreaming());
		audio.play();
		// The first pass lasts 50000 frames and each repeat 49000, since it starts at frame 1000.
		// Output frames 50000 and 99000 are therefore both source frame 1000, and the voice has
		// wrapped twice.
		const auto out = engine.Render(50000 + 49000 + 10);
		EXPECT_EQ(out[50000 * 2], RampAt(1000));
		EXPECT_EQ(out[(50000 + 49000) * 2], RampAt(1000));
		EXPECT_EQ(audio.loopCount(), 2u);
	}

	TEST(AudioComponent, SetLoopChangesOnlyTheNextVoice)
	{
		const OfflineAudioEngine<> engine;
		const Audio audio{ RampWave(1000) };
		audio.play();
		audio.setLoop(true);
		(void)engine.Render(1010);
		// The voice that was already playing keeps its setting and ends after 1000 frames. The one
		// started next wraps at 1000 and 2000 within its 2500 frames.
		EXPECT_FALSE(audio.isActive());
		audio.play();
		(void)engine.Render(2500);
		EXPECT_TRUE(audio.isActive());
		EXPECT_EQ(audio.loopCount(), 2u);
	}

	TEST(AudioComponent, ABusAbove3PlaysNothing)
	{
		const OfflineAudioEngine<> engine;
		const Audio audio{ RampWave(1000) };
		audio.play(static_cast<MixBus>(7));
		audio.playOneShot(static_cast<MixBus>(7));
		EXPECT_FALSE(audio.isActive());
		const auto out = engine.Render(100);
		EXPECT_EQ(out[99 * 2], 0.0f);
		EXPECT_EQ(GlobalAudio::GetActiveVoiceCount(), 0u);
	}

	TEST(AudioComponent, RefusedSpeedsAreReportedAndKept)
	{
		const OfflineAudioEngine<> engine;
		CAudio& component = engine.Component();
		const Audio audio{ RampWave(100000) };
		audio.play();
		// The component's setSpeed() returns true when it refuses a value, and false when it takes
		// it. The handle's version returns the handle for chaining, so the result can be seen only
		// here.
		EXPECT_TRUE(component.setSpeed(audio.id(), 0.0));
		EXPECT_TRUE(component.setSpeed(audio.id(), -1.0));
		EXPECT_FALSE(component.setSpeed(audio.id(), 1.25));
		EXPECT_EQ(audio.getSpeed(), 1.25);
	}

	TEST(AudioComponent, TheApplicationsPatternStaysBoundedAndClickFree)
	{
		const OfflineAudioEngine<48000> engine;
		Wave hum(88200);
		for (std::size_t i = 0; i < hum.size(); ++i)
		{
			// 150 Hz: whole periods, so the loop has no seam of its own.
			hum[i] =
				static_cast<float>(0.4 * std::sin(2.0 * std::numbers::pi * 150.0 * static_cast<double>(i) / 44100.0));
		}
		const Audio loop{ hum, true };
		const Audio shot{ Wave{ 4410, WaveSample{ 0.3f } } };
		EXPECT_EQ(GlobalAudio::GetActiveVoiceCount(), 0u);
		loop.play(MixBus1);
		(void)engine.Render(800);
		// One play() on an idle mixer raises the count by two. Only one of these is the loop's own
		// voice: one is still counted at the end of the test, after the loop has stopped.
		EXPECT_EQ(GlobalAudio::GetActiveVoiceCount(), 2u);

		float largest = 0.0f;
		float largestStep = 0.0f;
		float previous = 0.0f;
		// Each pass renders 800 frames, 1/60 s at 48000 Hz, so the 120 passes cover two seconds of
		// per-frame volume, pan and speed changes.
		for (int frame = 0; frame < 120; ++frame)
		{
			const double phase = frame / 60.0;
			loop.setVolume(0.6 + 0.3 * std::sin(phase * 5.0))
				.setPan(std::sin(phase * 3.0))
				.setSpeed((frame % 20 < 10) ? 1.0 : 1.025);
			// Shots start at frames 0, 7, 14, 21 and 28. Each lasts 0.1 s, or six passes, so they
			// do not overlap and the last is over before the step check begins at frame 40.
			if (frame % 7 == 0 && frame < 35)
			{
				shot.playOneShot(MixBus1, 1.5, 1.5, 1.0);
				EXPECT_FALSE(shot.isPlaying());
			}
			const auto out = engine.Render(800);
			for (std::size_t i = 0; i < 800; ++i)
			{
				largest = std::max(largest, std::abs(out[i * 2 + 1]));
				if (frame >= 40) // past the one-shots' edges, which are part of their sound
				{
					largestStep = std::max(largestStep, std::abs(out[i * 2 + 1] - previous));
				}
				// Kept across render calls, so that a jump at the border between two blocks is
				// measured too.
				previous = out[i * 2 + 1];
			}
		}
		EXPECT_LE(largest, 1.0f);
		EXPECT_GT(largest, 0.75f); // the one-shots went past the knee
		// The loop's own steepest step at 1.025 is 0.4 x 2 pi x 153.75 / 48000 = 0.008.
		EXPECT_LT(largestStep, 0.012f);
		EXPECT_FALSE(shot.isPlaying());
		loop.stop();
		(void)engine.Render(256);
		EXPECT_EQ(GlobalAudio::GetActiveVoiceCount(), 1u);
	}

	TEST(AudioComponent, SoundTouchLoadsByItsSonameOrNotAtAll)
	{
		{
			LogCapture log;
			const OfflineAudioEngine<> engine;
			const SoundTouchFunctions* functions = engine.Component().getSoundTouchFunctions();
			ASSERT_TRUE(engine.Component().SupportsPitchShift()) << "libsoundtouch1 is in scripts/packages.txt";
			ASSERT_NE(functions, nullptr);
			for (void* entry : { functions->createInstance, functions->destroyInstance, functions->setPitchSemiTones,
					 functions->setChannels, functions->setSampleRate, functions->putSamples, functions->receiveSamples,
					 functions->numSamples })
			{
				EXPECT_NE(entry, nullptr);
			}
			EXPECT_TRUE(log.contains(LogSeverity::Info, U"ℹ️ SoundTouch is available"));
		}
		// The first library does not exist; the second is the C math library, which can be loaded
		// but has no SoundTouch functions. Both must leave pitch shifting off.
		for (const char32* name : { U"libNoSuchSoundTouch.so.1", U"libm.so.6" })
		{
			LogCapture log;
			// The engine is assembled by hand with the offline factory in the audio slot, which
			// leaves room to set the library name before init().
			AudioEngine engine{ [](VelkorEngine::FactoryTable& table) {
				table[IVelkorAudio::EngineSlot] = &MakeOfflineAudio<44100>;
			} };
			auto& component = *static_cast<CAudio*>(VELKOR_ENGINE(Audio));
			component.setSoundTouchLibraryName(name);
			component.init();
			EXPECT_FALSE(component.SupportsPitchShift());
			EXPECT_EQ(component.getSoundTouchFunctions(), nullptr);
			EXPECT_FALSE(log.contains(LogSeverity::Info, U"ℹ️ SoundTouch is available"));
		}
	}
}
