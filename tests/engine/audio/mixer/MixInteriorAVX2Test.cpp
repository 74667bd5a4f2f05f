#include <gtest/gtest.h>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>
#include "engine/audio/mixer/MixInteriorAVX2.hpp"

namespace vlk::test
{
	using detail::MixRunGains;

	namespace
	{
		// The mixer's one-frame-at-a-time form: the interpolated frame times each channel's gain, rounded to float and
		// added, then the gains stepped.
		void MixOneByOne(const std::vector<float>& sourceLeft, const std::vector<float>& sourceRight, const uint64 base,
			uint64& position, const uint64 step, const std::size_t frames, MixRunGains& gains, float* left,
			float* right)
		{
			for (std::size_t k = 0; k < frames; ++k)
			{
				const auto at = static_cast<std::size_t>((position >> 32) - base);
				const float frac = static_cast<float>(position & 0xFFFF'FFFFull) * (1.0f / 4294967296.0f);
				const float l = sourceLeft[at] + (sourceLeft[at + 1] - sourceLeft[at]) * frac;
				const float r = sourceRight[at] + (sourceRight[at + 1] - sourceRight[at]) * frac;
				left[k] += static_cast<float>(l * gains.left);
				right[k] += static_cast<float>(r * gains.right);
				if (!gains.steady)
				{
					gains.left += gains.dLeft;
					gains.right += gains.dRight;
				}
				position += step;
			}
		}

		struct InteriorCase
		{
			const char* name;
			// Source frames per output frame.
			double step;
			uint64 base;
			double start;
			std::size_t frames;
			MixRunGains gains;
		};

		[[nodiscard]] bool SameBits(const float a, const float b)
		{
			return std::bit_cast<uint32>(a) == std::bit_cast<uint32>(b);
		}

		[[nodiscard]] bool SameBits(const double a, const double b)
		{
			return std::bit_cast<uint64>(a) == std::bit_cast<uint64>(b);
		}
	}

	// Every output bit, the position and the gains after the run equal the one-frame form's, over steps that take the
	// two-load path (below one frame a step), both paths in turn (just above one) and the gathers (above 8/7).
	TEST(MixInteriorAVX2, MatchesTheOneFrameFormBitForBit)
	{
		if (!detail::HasMixAVX2())
		{
			GTEST_SKIP() << "no AVX2 on this processor";
		}
		const InteriorCase cases[] = {
			{ "slower than the source, steady gains", 0.83, 0, 3.25, 1000, { 0.4, 0.7, 0.0, 0.0, true } },
			{ "one frame a step", 1.0, 0, 0.5, 512, { 1.0, 0.25, 0.0, 0.0, true } },
			{ "just above one frame a step", 1.0106, 0, 17.999, 2000, { 0.3, 0.3, 0.0, 0.0, true } },
			{ "eight sevenths", 8.0 / 7.0, 0, 0.0, 777, { 0.9, 0.1, 0.0, 0.0, true } },
			{ "three frames a step", 3.0, 0, 1.75, 600, { 0.5, 0.5, 0.0, 0.0, true } },
			{ "many frames a step", 17.3, 0, 0.0, 100, { 0.5, 0.5, 0.0, 0.0, true } },
			{ "a fade on both channels", 0.9187, 0, 2.5, 1500, { 0.2, 0.6, 1e-4, -3e-4, false } },
			{ "a fade through zero", 1.05, 0, 0.1, 800, { 0.01, -0.01, -1e-5, 2.5e-5, false } },
			{ "negative zero gains stepped by zero", 0.95, 0, 0.0, 64, { -0.0, -0.0, 0.0, 0.0, false } },
			{ "a window's indices from its first frame", 0.7, 4096, 4096 + 10.6, 900, { 0.5, 0.8, 0.0, 0.0, true } },
			{ "a fraction a hair below one", 0.999999, 0, 5.0 - 1e-9, 300, { 1.0, 1.0, 1e-6, 1e-6, false } },
			{ "fewer than eight frames", 1.0, 0, 0.0, 7, { 1.0, 1.0, 0.0, 0.0, true } },
		};
		std::mt19937 random{ 86 };
		std::uniform_real_distribution<float> sample{ -1.0f, 1.0f };
		for (const InteriorCase& c : cases)
		{
			SCOPED_TRACE(c.name);
			const auto step = static_cast<uint64>(c.step * 4294967296.0);
			const auto start = static_cast<uint64>(c.start * 4294967296.0);
			// Exactly the frames the run reads, plus the loads' reach past its last one.
			const std::size_t used = static_cast<std::size_t>(((start + step * (c.frames - 1)) >> 32) - c.base) + 2;
			const std::size_t readable = used + 8;
			std::vector<float> sourceLeft(readable);
			std::vector<float> sourceRight(readable);
			for (std::size_t i = 0; i < readable; ++i)
			{
				sourceLeft[i] = sample(random);
				// A denormal and a large value among the right channel's.
				sourceRight[i] = (i % 97 == 5) ? 1e-40f : ((i % 89 == 3) ? 3.0e5f : sample(random));
			}
			std::vector<float> expectedLeft(c.frames);
			std::vector<float> expectedRight(c.frames);
			for (std::size_t k = 0; k < c.frames; ++k)
			{
				expectedLeft[k] = expectedRight[k] = 0.001f * static_cast<float>(k);
			}
			std::vector<float> left = expectedLeft;
			std::vector<float> right = expectedRight;

			uint64 position = start;
			MixRunGains gains = c.gains;
			const std::size_t mixed = detail::MixInteriorAVX2(sourceLeft.data(), sourceRight.data(), c.base, readable,
				position, step, c.frames, gains, left.data(), right.data());
			ASSERT_EQ(mixed, c.frames - c.frames % 8);

			uint64 expectedPosition = start;
			MixRunGains expectedGains = c.gains;
			MixOneByOne(sourceLeft, sourceRight, c.base, expectedPosition, step, mixed, expectedGains,
				expectedLeft.data(), expectedRight.data());
			EXPECT_EQ(position, expectedPosition);
			EXPECT_TRUE(SameBits(gains.left, expectedGains.left)) << gains.left << " " << expectedGains.left;
			EXPECT_TRUE(SameBits(gains.right, expectedGains.right)) << gains.right << " " << expectedGains.right;
			for (std::size_t k = 0; k < c.frames; ++k)
			{
				ASSERT_TRUE(SameBits(left[k], expectedLeft[k]))
					<< "frame " << k << ": " << left[k] << " against " << expectedLeft[k];
				ASSERT_TRUE(SameBits(right[k], expectedRight[k]))
					<< "frame " << k << ": " << right[k] << " against " << expectedRight[k];
			}
		}
	}

	// The run stops before any eight frames whose loads would pass the readable frames, and leaves those to the
	// caller untouched.
	TEST(MixInteriorAVX2, StopsBeforeLoadsPastTheReadableFrames)
	{
		if (!detail::HasMixAVX2())
		{
			GTEST_SKIP() << "no AVX2 on this processor";
		}
		constexpr std::size_t Readable = 100;
		std::vector<float> source(Readable, 0.5f);
		for (const double speed : { 0.9, 1.0, 2.0 })
		{
			SCOPED_TRACE(speed);
			const auto step = static_cast<uint64>(speed * 4294967296.0);
			std::vector<float> left(200, 0.0f);
			std::vector<float> right(200, 0.0f);
			uint64 position = 0;
			MixRunGains gains{ 1.0, 1.0, 0.0, 0.0, true };
			const std::size_t mixed = detail::MixInteriorAVX2(
				source.data(), source.data(), 0, Readable, position, step, 200, gains, left.data(), right.data());
			ASSERT_EQ(mixed % 8, 0u);
			// The next eight would load up to 8 frames past the first one's next frame.
			const uint64 next = position >> 32;
			EXPECT_LT(Readable, next + 9);
			EXPECT_LE(((position - 8 * step) >> 32) + 9, Readable);
			EXPECT_EQ(position, step * mixed);
			for (std::size_t k = 0; k < 200; ++k)
			{
				ASSERT_EQ(left[k], (k < mixed) ? 0.5f : 0.0f) << "frame " << k;
			}
		}
	}
}
