// The FFT component over KissFFT: every size against numpy, the filling rules of the three forms, and what it is
// given outside its contract.
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>
#include "engine/audio/AudioTestSupport.hpp"
#include "engine/audio/CFFT.hpp"
#include "engine/audio/FFTResult.hpp"
#include "engine/audio/FFTReference.hpp"
#include "engine/audio/Wave.hpp"

namespace vlk::test
{
	namespace
	{
		// The same seed gives the same samples on each run, so a failure can be repeated.
		[[nodiscard]] std::vector<float> Noise(const std::size_t count, const unsigned seed)
		{
			std::mt19937 random{ seed };
			std::uniform_real_distribution<float> value{ -1.0f, 1.0f };
			std::vector<float> samples(count);
			for (float& s : samples)
			{
				s = value(random);
			}
			return samples;
		}

		// One instance serves all the tests that call this, and init() runs again on each call, so
		// repeating it must be harmless. Its work buffers carry over from one analysis to the
		// next, which the zero-tail test relies on.
		[[nodiscard]] CFFT& Started()
		{
			static CFFT fft;
			fft.init();
			return fft;
		}

		[[nodiscard]] FFTResult FromSamples(const std::vector<float>& samples, const std::size_t sizeIndex)
		{
			FFTResult result;
			Started().analyze(result, samples.data(), samples.size(), 44100, sizeIndex);
			return result;
		}
	}

	TEST(CFFT, EverySizeMatchesNumpy)
	{
		for (std::size_t k = 0; k < IVelkorFFT::SizeCount; ++k)
		{
			// Each size index doubles the length: 0 gives 256, 2 gives 1024 and 6 gives 16384.
			const std::size_t n = (std::size_t{ 256 } << k);
			SCOPED_TRACE(n);
			const std::vector<float> input = Noise(n, unsigned(k + 1));
			const FFTResult result = FromSamples(input, k);
			// Fatal on a mismatch, since the comparison below reads n/2 values through a bare
			// pointer.
			ASSERT_EQ(result.magnitudes.size(), n / 2);
			EXPECT_EQ(result.sampleRate, 44100u);
			EXPECT_DOUBLE_EQ(result.resolution, 44100.0 / double(n));
			EXPECT_TRUE(WithinOf(result.magnitudes.data(), NumpySpectrum("half", n, input.data(), n), n / 2, 1e-5));
		}
	}

	TEST(CFFT, ADirectCurrentOfOneIsTwoInBinZero)
	{
		// The 1024 ones sum to 1024, so a value of 2 in bin 0 means that magnitudes are scaled by
		// 2/N. The other bins must stay near zero.
		const FFTResult result = FromSamples(std::vector<float>(1024, 1.0f), 2);
		ASSERT_EQ(result.magnitudes.size(), 512u);
		EXPECT_NEAR(result.magnitudes[0], 2.0f, 1e-6f);
		for (std::size_t i = 1; i < 512; ++i)
		{
			ASSERT_NEAR(result.magnitudes[i], 0.0f, 1e-6f) << "bin " << i;
		}
		EXPECT_DOUBLE_EQ(result.resolution, 44100.0 / 1024.0);
	}

	TEST(CFFT, AWaveIsReadFromThePositionLessNMinusOne)
	{
		constexpr std::size_t N = 256;
		const std::vector<float> noise = Noise(N + 100, 7);
		Wave wave(noise.size(), 48000);
		for (std::size_t i = 0; i < noise.size(); ++i)
		{
			// The channels differ on purpose: their mean is a quarter of the noise, so using one
			// channel, or the sum, would give another spectrum.
			wave[i] = WaveSample{ noise[i], -noise[i] * 0.5f };
		}
		// Builds the expected input by hand, as the mean of both channels with zeros past the end,
		// and sends it through the plain sample form.
		const auto framesFrom = [&](const std::size_t first) {
			std::vector<float> mono(N, 0.0f);
			for (std::size_t i = 0; (i < N) && (first + i < wave.size()); ++i)
			{
				mono[i] = (wave[first + i].left + wave[first + i].right) * 0.5f;
			}
			return FromSamples(mono, 0).magnitudes;
		};
		// The first frame read is position - 257, held at 0 for smaller positions: 257 still reads
		// from frame 0, 258 from frame 1, 346 from frame 89. The last pair starts far past the 356
		// frames, so its input is all zeros.
		for (const auto& [position, first] : { std::pair{ uint64{ 0 }, std::size_t{ 0 } }, std::pair{ uint64{ N + 1 }, std::size_t{ 0 } },
				 std::pair{ uint64{ N + 2 }, std::size_t{ 1 } }, std::pair{ uint64{ N + 90 }, std::size_t{ 89 } },
				 std::pair{ uint64{ 1'000'000'000 }, std::size_t{ 999'999'743 } } })
		{
			SCOPED_TRACE(position);
			FFTResult result;
			Started().analyze(result, wave, position, 0);
			EXPECT_EQ(result.sampleRate, 48000u);
			// Past the wave's end the values are zeros.
			EXPECT_EQ(result.magnitudes, framesFrom(first));
		}
		// An empty wave still gives a full-length result of 128 zeros.
		FFTResult empty;
		Started().analyze(empty, Wave{}, 10, 0);
		EXPECT_EQ(empty.magnitudes, Array<float>(N / 2, 0.0f));
	}

	TEST(CFFT, ARingIsReadBackwardsFromThePosition)
	{
		constexpr std::size_t N = 256;
		// The ring's first half is silent, its second half a tone.
		Array<WaveSampleS16> ring(2 * N, WaveSampleS16{ 0, 0 });
		for (std::size_t i = N; i < 2 * N; ++i)
		{
			// Ten whole periods in 256 frames put the tone into bin 10 without spilling over.
			const auto v = int16(12000 * std::sin(2.0 * std::numbers::pi * 10.0 * double(i) / double(N)));
			ring[i] = WaveSampleS16{ v, int16(v / 2) };
		}
		const auto tone = [&](const std::size_t from) {
			std::vector<float> mono(N);
			for (std::size_t i = 0; i < N; ++i)
			{
				// The newest frame comes first: from 512, the indices run from 511 down to 256.
				const WaveSampleS16& s = ring[from - 1 - i];
				// Dividing by 65536 averages two channels and scales 16-bit values to below 1 in
				// one step.
				mono[i] = float(s.left + s.right) / 65536.0f;
			}
			return FromSamples(mono, 0).magnitudes;
		};
		FFTResult result;
		// Position 0 wraps to the ring's end: the tone, from its last frame back.
		Started().analyze(result, ring, 0, 44100, 0);
		EXPECT_EQ(result.magnitudes, tone(2 * N));
		// Makes sure that the equality above didn't compare two silent spectra; the tone's mean
		// amplitude is about 18000 / 65536 = 0.27.
		EXPECT_GT(result.magnitudes[10], 0.1f);
		// A position past the end counts as the end.
		Started().analyze(result, ring, 1'000'000'000, 44100, 0);
		EXPECT_EQ(result.magnitudes, tone(2 * N));
		// From the middle back: the silent half.
		Started().analyze(result, ring, N, 44100, 0);
		EXPECT_EQ(result.magnitudes, Array<float>(N / 2, 0.0f));
		Started().analyze(result, Array<WaveSampleS16>{}, 5, 44100, 0);
		EXPECT_EQ(result.magnitudes, Array<float>(N / 2, 0.0f));
	}

	TEST(CFFT, FewerSamplesThanNLeaveAZeroTailNotTheLastInput)
	{
		const std::vector<float> noise = Noise(1024, 3);
		const std::vector<float> head(noise.begin(), noise.begin() + 100);
		std::vector<float> padded(1024, 0.0f);
		std::copy(head.begin(), head.end(), padded.begin());
		// The order matters: the reference is taken first, then a full block of noise fills the
		// shared buffer, and only then come the 100 samples. Stale input after them would change
		// the spectrum.
		const FFTResult expected = FromSamples(padded, 2);
		(void)FromSamples(noise, 2);
		EXPECT_EQ(FromSamples(head, 2).magnitudes, expected.magnitudes);
		// More than N (and more than the 16384 the buffer holds): the first N.
		const std::vector<float> many = Noise(20000, 4);
		EXPECT_EQ(FromSamples(many, 2).magnitudes, FromSamples(std::vector<float>(many.begin(), many.begin() + 1024), 2).magnitudes);
		FFTResult result;
		// A null pointer counts as silence even with a non-zero count, and the result keeps its
		// 512 bins.
		Started().analyze(result, nullptr, 1024, 44100, 2);
		EXPECT_EQ(result.magnitudes, Array<float>(512, 0.0f));
		Started().analyze(result, noise.data(), 0, 44100, 2);
		EXPECT_EQ(result.magnitudes, Array<float>(512, 0.0f));
	}

	TEST(CFFT, ASizeIndexAboveSixLeavesTheResultCleared)
	{
		const std::vector<float> noise = Noise(1024, 5);
		// Filled first, so that the clearing can be seen.
		FFTResult result = FromSamples(noise, 2);
		ASSERT_FALSE(result.magnitudes.empty());
		Started().analyze(result, noise.data(), noise.size(), 44100, 7);
		EXPECT_TRUE(result.magnitudes.empty());
		EXPECT_EQ(result.sampleRate, 0u);
		EXPECT_EQ(result.resolution, 0.0);
		// Before init nothing is set up: cleared too.
		CFFT idle;
		// Filled again, because the previous call left it empty.
		result = FromSamples(noise, 2);
		idle.analyze(result, noise.data(), noise.size(), 44100, 2);
		EXPECT_TRUE(result.magnitudes.empty());
	}

	TEST(CFFT, ASecondAnalysisOfOneSizeAllocatesNothing)
	{
		const std::vector<float> noise = Noise(16384, 6);
		FFTResult result;
		// The first run may allocate, for the result as well as for the work buffers.
		Started().analyze(result, noise.data(), noise.size(), 44100, 6);
		AllocationProbe probe;
		// Started() calls init() again inside the probed stretch, so that must not allocate
		// either.
		Started().analyze(result, noise.data(), noise.size(), 44100, 6);
		EXPECT_EQ(probe.count(), 0u);
	}
}
