// The whole output rendered offline: master volume and its fade, pausing every voice, the sample and spectrum
// read-outs of the master and the buses, and bus volumes.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/FFTResult.hpp"
#include "engine/audio/GlobalAudio.hpp"
#include "engine/audio/FFTReference.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/audio/mixer/MixerTestSupport.hpp"
#include "engine/audio/mixer/OfflineAudioEngine.hpp"

namespace vlk::test
{
	namespace
	{
		// The channels differ on purpose: left is a sine at the gain, right a cosine at half of
		// it. With the default gain, frame 0 is 0 on the left and 0.25 on the right, so a mean of
		// both cannot be confused with either one.
		[[nodiscard]] Wave StereoSine(const std::size_t frames, const double hz, const uint32 rate, const float gain = 0.5f)
		{
			Wave wave(frames, rate);
			for (std::size_t i = 0; i < frames; ++i)
			{
				wave[i] = WaveSample{ float(gain * std::sin(2.0 * std::numbers::pi * hz * double(i) / rate)),
					float(0.5 * gain * std::cos(2.0 * std::numbers::pi * hz * double(i) / rate)) };
			}
			return wave;
		}

		template <uint32 Rate>
		[[nodiscard]] IVelkorAudio& Component()
		{
			return OfflineAudioEngine<Rate>::Component();
		}
	}

	TEST(GlobalAudio, AFadeIsLinearOverOutputFramesAndSetVolumeStopsIt)
	{
		const OfflineAudioEngine<44100> engine;
		EXPECT_EQ(GlobalAudio::GetVolume(), 1.0);
		// Three seconds outlast everything rendered below, and with a constant 0.5 as input each
		// output sample is simply half the volume.
		const Audio constant{ Wave(3 * 44100, WaveSample{ 0.5f }, 44100) };
		constant.play();
		GlobalAudio::FadeVolume(0.0, Duration{ 1.0 });
		const std::vector<float> out = engine.Render(22050);
		for (std::size_t k = 0; k < out.size() / 2; ++k)
		{
			// Frame 11025, a quarter of the way through the fade, must give 0.5 * 0.75 = 0.375.
			ASSERT_NEAR(out[2 * k], 0.5 * (1.0 - double(k) / 44100.0), 1e-6) << "frame " << k;
		}
		// Half of the one-second fade has been rendered, so the getter reports the volume reached
		// so far, not the target.
		EXPECT_NEAR(GlobalAudio::GetVolume(), 0.5, 1e-9);
		GlobalAudio::SetVolume(0.8);
		EXPECT_EQ(GlobalAudio::GetVolume(), 0.8);
		const std::vector<float> after = engine.Render(44100);
		for (const float v : after)
		{
			// 0.8 * 0.5 = 0.4 for a whole second. The old fade had only half a second left, so it
			// would have shown here had it gone on.
			ASSERT_FLOAT_EQ(v, 0.4f);
		}
		// A time of 0, or the volume it has, sets at once.
		GlobalAudio::FadeVolume(0.2, Duration{ 0.0 });
		EXPECT_EQ(GlobalAudio::GetVolume(), 0.2);
		GlobalAudio::FadeVolume(0.6, Duration{ -3.0 });
		EXPECT_EQ(GlobalAudio::GetVolume(), 0.6);
		GlobalAudio::FadeVolume(0.6, Duration{ 5.0 });
		// The volume is 0.6 already, so the very first frame is 0.6 * 0.5 = 0.3.
		EXPECT_FLOAT_EQ(engine.Render(1)[0], 0.3f);
		// A fade runs to its end and stays there.
		GlobalAudio::FadeVolume(1.0, Duration{ 0.01 });
		(void)engine.Render(441 + 256);
		// 0.01 s is 441 frames; the 256 rendered beyond them show that the volume does not
		// overshoot its target.
		EXPECT_EQ(GlobalAudio::GetVolume(), 1.0);
		EXPECT_FLOAT_EQ(engine.Render(1)[0], 0.5f);
	}

	TEST(GlobalAudio, VolumesThatAreNotNumbersChangeNothing)
	{
		const OfflineAudioEngine<44100> engine;
		const Audio constant{ Wave(44100, WaveSample{ 0.5f }, 44100) };
		constant.play();
		// Each pass tries the bad value as a volume, as a fade target and as a fade length. The
		// first two must be ignored, while a bad length still applies its valid target.
		for (const double bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
				 -std::numeric_limits<double>::infinity() })
		{
			GlobalAudio::SetVolume(bad);
			GlobalAudio::FadeVolume(bad, Duration{ 1.0 });
			GlobalAudio::FadeVolume(0.5, Duration{ bad });
		}
		// The last one, a fade of no valid length, set 0.5 at once.
		EXPECT_EQ(GlobalAudio::GetVolume(), 0.5);
		for (const float v : engine.Render(1000))
		{
			ASSERT_FLOAT_EQ(v, 0.25f);
		}
		GlobalAudio::SetVolume(-1.0);
		for (const float v : engine.Render(1000))
		{
			// Only finite output is required for a negative volume; the level it leads to is left
			// open.
			ASSERT_TRUE(std::isfinite(v));
		}
	}

	TEST(GlobalAudio, PauseAllAndResumeAllTakeEveryVoice)
	{
		const OfflineAudioEngine<44100> engine;
		// Three different pitches let the one-shot be picked out of the mix at the end.
		const Audio main{ StereoSine(44100, 440.0, 44100), true };
		const Audio pausedBefore{ StereoSine(44100, 550.0, 44100), true };
		const Audio shots{ StereoSine(44100, 660.0, 44100), true };
		main.play(MixBus0);
		pausedBefore.play(MixBus1);
		pausedBefore.pause();
		shots.playOneShot(MixBus2);
		(void)engine.Render(256);
		// Three bus voices, the sound and the one-shot; the paused sound does not count.
		EXPECT_EQ(GlobalAudio::GetActiveVoiceCount(), 5u);

		GlobalAudio::PauseAll();
		(void)engine.Render(256);
		// The bus voices drop out of the count as well, not just the sounds on them.
		EXPECT_EQ(GlobalAudio::GetActiveVoiceCount(), 0u);
		EXPECT_TRUE(main.isPaused());
		for (const float v : engine.Render(256))
		{
			ASSERT_EQ(v, 0.0f);
		}

		GlobalAudio::ResumeAll();
		(void)engine.Render(256);
		// One more than before the pause: ResumeAll also restarts the sound that had been paused
		// on its own.
		EXPECT_EQ(GlobalAudio::GetActiveVoiceCount(), 6u);
		EXPECT_TRUE(main.isPlaying());
		EXPECT_TRUE(pausedBefore.isPlaying());
		// The one-shot plays on: its tone is in the mix.
		const std::vector<float> out = engine.Render(4410);
		// 4410 frames are a tenth of a second, which holds 44, 55 and 66 whole cycles of the three
		// tones, so the other two add next to nothing at 660 Hz.
		EXPECT_GT(Goertzel(out, 4410, 660.0, 44100.0), 1000.0);
	}

	TEST(GlobalAudio, TheMasterReadOutIsTheLastOutputAndItsSpectrumNumpys)
	{
		const OfflineAudioEngine<44100> engine;
		// Before anything is rendered the master gives a full block of zeros, unlike an unused
		// bus, whose read-out is empty.
		const Array<float> silent = GlobalAudio::GetSamples();
		ASSERT_EQ(silent.size(), 256u);
		for (const float v : silent)
		{
			EXPECT_EQ(v, 0.0f);
		}
		const Audio tone{ StereoSine(44100, 1000.0, 44100), true };
		tone.play();
		// A volume other than 1 makes a read-out taken before the global volume differ from the
		// output.
		GlobalAudio::SetVolume(0.9);
		const std::vector<float> out = engine.Render(1000);
		const Array<float> samples = GlobalAudio::GetSamples();
		ASSERT_EQ(samples.size(), 256u);
		for (std::size_t i = 0; i < 256; ++i)
		{
			// After the global volume: the mean of the output's last 256 frames.
			const std::size_t frame = 1000 - 256 + i;
			ASSERT_FLOAT_EQ(samples[i], (out[2 * frame] + out[(2 * frame) + 1]) * 0.5f);
		}
		FFTResult spectrum;
		Component<44100>().GetFFT(spectrum);
		EXPECT_EQ(spectrum.sampleRate, 44100u);
		// 44100 / 512 = 86.13 Hz a bin: the transform is 512 long, although the read-out holds 256
		// samples.
		EXPECT_NEAR(spectrum.resolution, 86.13, 0.01);
		ASSERT_EQ(spectrum.magnitudes.size(), 256u);
		EXPECT_TRUE(WithinOf(
			spectrum.magnitudes.data(), NumpySpectrum("readout", 512, samples.data(), samples.size()), 256, 1e-5));
		const auto peak = std::max_element(spectrum.magnitudes.begin(), spectrum.magnitudes.end());
		// 1000 / 86.13 is about 11.6, so the peak must lie in bin 12.
		EXPECT_EQ(std::size_t(peak - spectrum.magnitudes.begin()), std::size_t(std::lround(1000.0 / spectrum.resolution)));
	}

	TEST(GlobalAudio, BusReadOutsAndVolumes)
	{
		const OfflineAudioEngine<44100> engine;
		// A bus nothing has used.
		EXPECT_TRUE(GlobalAudio::BusGetSamples(MixBus2).empty());
		EXPECT_EQ(GlobalAudio::BusGetVolume(MixBus2), 0.0);
		FFTResult spectrum;
		// A leftover value, so that the zero below shows the call resets the result even for a bus
		// that does not exist.
		spectrum.sampleRate = 7;
		Component<44100>().BusGetFFT(MixBus2, spectrum);
		EXPECT_TRUE(spectrum.magnitudes.empty());
		EXPECT_EQ(spectrum.sampleRate, 0u);
		// Setting its volume makes it.
		GlobalAudio::BusSetVolume(MixBus2, 0.5);
		EXPECT_EQ(GlobalAudio::BusGetVolume(MixBus2), 0.5);
		EXPECT_EQ(GlobalAudio::BusGetSamples(MixBus2).size(), 256u);

		// Bus 2's read-out is after its filters and before its volume: the tone at full size, while the master
		// hears it at half.
		const Audio tone{ StereoSine(44100, 1000.0, 44100), true };
		tone.play(MixBus2);
		const std::vector<float> out = engine.Render(1024);
		const Array<float> bus = GlobalAudio::BusGetSamples(MixBus2);
		const Array<float> master = GlobalAudio::GetSamples();
		ASSERT_EQ(bus.size(), 256u);
		for (std::size_t i = 0; i < 256; ++i)
		{
			// Bus 2 is the only one with a sound and the global volume is 1, so the bus volume is
			// the sole difference between the two.
			ASSERT_NEAR(master[i], 0.5f * bus[i], 1e-6f);
		}
		Component<44100>().BusGetFFT(MixBus2, spectrum);
		EXPECT_EQ(spectrum.sampleRate, 44100u);
		EXPECT_NEAR(spectrum.resolution, 86.13, 0.01);
		EXPECT_TRUE(WithinOf(spectrum.magnitudes.data(), NumpySpectrum("readout", 512, bus.data(), bus.size()), 256, 1e-5));

		GlobalAudio::BusFadeVolume(MixBus2, 0.1, Duration{ 1.0 });
		(void)engine.Render(22050);
		// Half of the way from 0.5 to 0.1 is 0.3.
		EXPECT_NEAR(GlobalAudio::BusGetVolume(MixBus2), 0.3, 1e-3);
		// Indices above 3 reach nothing.
		GlobalAudio::BusSetVolume(MixBus(4), 0.5);
		GlobalAudio::BusFadeVolume(MixBus(255), 0.5, Duration{ 1.0 });
		EXPECT_EQ(GlobalAudio::BusGetVolume(MixBus(4)), 0.0);
		EXPECT_TRUE(GlobalAudio::BusGetSamples(MixBus(255)).empty());
		// The result still holds bus 2's spectrum here, so an empty one proves it was cleared.
		Component<44100>().BusGetFFT(MixBus(4), spectrum);
		EXPECT_TRUE(spectrum.magnitudes.empty());
	}

	TEST(GlobalAudio, SpectraReportTheMixingRate)
	{
		// A second rate shows that the spectra follow the engine and do not assume 44100.
		const OfflineAudioEngine<48000> engine;
		const Audio tone{ StereoSine(48000, 1000.0, 48000), true };
		tone.play(MixBus1);
		(void)engine.Render(2048);
		FFTResult master;
		FFTResult bus;
		OfflineAudioEngine<48000>::Component().GetFFT(master);
		OfflineAudioEngine<48000>::Component().BusGetFFT(MixBus1, bus);
		EXPECT_EQ(master.sampleRate, 48000u);
		// 48000 / 512 is exactly 93.75.
		EXPECT_DOUBLE_EQ(master.resolution, 93.75);
		EXPECT_EQ(bus.sampleRate, 48000u);
		EXPECT_DOUBLE_EQ(bus.resolution, 93.75);
		for (const FFTResult* result : { &master, &bus })
		{
			const auto peak = std::max_element(result->magnitudes.begin(), result->magnitudes.end());
			// 1000 / 93.75 is about 10.7, so the tone falls in bin 11 here, not in bin 12 as at
			// 44100 Hz.
			EXPECT_EQ(std::size_t(peak - result->magnitudes.begin()), std::size_t(std::lround(1000.0 / 93.75)));
		}
	}
}
