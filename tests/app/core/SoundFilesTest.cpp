/*
 * Decodes each sound effect listed in a table from the program's embedded files and compares it
 * with the length, loudness and ends expected of it. One engine is set up first, because decoding
 * goes through its audio decoders, and it lives for the whole loop over the table. Looping sounds
 * are judged by the jump from their last sample to their first, the others by silence at both
 * ends.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "engine/audio/AudioFile.hpp"
#include "engine/audio/IVelkorAudioDecoder.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/text/TextCodec.hpp"

using namespace vlk;

namespace
{
	struct SoundFile
	{
		const char* name;
		double seconds;
		bool loop;
	};

	constexpr SoundFile Files[] = {
		{ "fly_normal_loop.wav", 2.0, true },
		{ "fly_normal_start.wav", 0.7, false },
		{ "fly_rotation.wav", 0.4, false },
		{ "fly_rise_start.wav", 0.7, false },
		{ "fly_rise_loop.wav", 2.0, true },
		{ "fly_descent_start.wav", 0.7, false },
		{ "fly_descent_loop.wav", 2.0, true },
		{ "ground_landing.wav", 1.5, false },
		{ "ground_start.wav", 0.4, false },
		{ "ground_loop.wav", 2.0, true },
		{ "wind_1.wav", 4.0, true },
		{ "wind_2.wav", 4.0, true },
		{ "system_beep.wav", 0.12, false },
		{ "system_beep_double.wav", 0.35, false },
		{ "system_title.wav", 2.0, false },
	};

	/// The headless engine with its audio decoders, enough to read the embedded files.
	class DecoderEngine
	{
	public:
		DecoderEngine()
			: m_engine{ std::make_unique<VelkorEngine>(detail::MakeFactoryTable(1)) }
		{
			VELKOR_ENGINE(AudioDecoder)->init();
		}

	private:
		std::unique_ptr<VelkorEngine> m_engine;
	};
}

TEST(SoundFiles, EmbeddedFilesDecodeWithTheirLengthPeakAndSeams)
{
	const DecoderEngine engine;
	for (const SoundFile& file : Files)
	{
		SCOPED_TRACE(file.name);
		const Wave wave = detail::DecodeAudioFile(
			TextCodec::DecodeUTF8(std::string{ "/Hovrix/sound/se/" } + file.name), AudioFormat::Unspecified);
		ASSERT_EQ(wave.sampleRate(), 44100u);
		// Rounded, since a product such as 0.7 * 44100 may land just beside the whole number
		// 30870. A mismatch ends the whole test, so the samples read below exist.
		ASSERT_EQ(wave.lengthSample(), std::size_t(std::lround(file.seconds * 44100.0)));

		float peak = 0.0f;
		std::vector<float> steps;
		for (std::size_t i = 0; i < wave.size(); ++i)
		{
			EXPECT_EQ(wave[i].left, wave[i].right) << i;
			peak = std::max(peak, std::abs(wave[i].left));
			if (i > 0)
			{
				steps.push_back(std::abs(wave[i].left - wave[i - 1].left));
			}
		}
		EXPECT_LE(peak, 0.89f);
		EXPECT_GT(peak, 0.05f);
		if (file.loop)
		{
			// Played end to start, the seam is a step like the ordinary ones.
			const float seam = std::abs(wave[0].left - wave[wave.size() - 1].left);
			// Once sorted, the step at 99.9 % is the limit: a 2 s loop has 88199 steps and uses
			// index 88110, so its 88 largest steps cannot raise the limit.
			std::sort(steps.begin(), steps.end());
			EXPECT_LE(seam, steps[steps.size() * 999 / 1000]);
		}
		else
		{
			EXPECT_EQ(wave[0].left, 0.0f);
			EXPECT_EQ(wave[wave.size() - 1].left, 0.0f);
		}
	}
}
