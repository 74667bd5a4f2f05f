/*
 * Pins down the arithmetic of WaveSample and the container, fade, silence-trimming and
 * channel-splitting behaviour of Wave, on buffers built in memory. Ramp supplies waves with no
 * repeated value, so a lost or misplaced frame shows, and Lefts reduces a wave to one channel for
 * comparison with a plain list. Sample values are compared exactly, so a change in rounding can
 * fail a test even where the ear would hear nothing. Deinterleaving is checked on raw bits against
 * two separate results, a planar copy and DeinterleaveByCycles. The tests share no state and need
 * no order.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>
#include "AudioTestSupport.hpp"
#include "engine/audio/Wave.hpp"
#include "support/DeinterleaveSteps.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	// Frame i holds (2i+1, 2i+2), so Ramp(3) is (1,2), (3,4), (5,6). No sample is zero, which
	// keeps the ramp distinct from silence.
	[[nodiscard]] Wave Ramp(const std::size_t frames)
	{
		Wave wave(frames);
		for (std::size_t i = 0; i < frames; ++i)
		{
			wave[i] = WaveSample{ static_cast<float>(2 * i + 1), static_cast<float>(2 * i + 2) };
		}
		return wave;
	}

	[[nodiscard]] std::vector<float> Lefts(const Wave& wave)
	{
		std::vector<float> lefts;
		for (const WaveSample& s : wave)
		{
			lefts.push_back(s.left);
		}
		return lefts;
	}
}

TEST(WaveSample, Members)
{
	// The deinterleave test copies raw 32-bit words over data() and casts it to float*, which
	// needs frames of two floats without padding.
	static_assert(sizeof(WaveSample) == 8);
	// The divisor is 32768: -32768 gives exactly -1 and 16384 gives 0.5. A single argument fills
	// both channels.
	EXPECT_EQ(WaveSample::FromInt16(-32768), (WaveSample{ -1.0f, -1.0f }));
	EXPECT_EQ(WaveSample::FromInt16(16384, -16384), (WaveSample{ 0.5f, -0.5f }));
	EXPECT_EQ(WaveSample{ 0.5f }, (WaveSample{ 0.5f, 0.5f }));

	WaveSample s{ 0.25f, -0.5f };
	s *= 2.0;
	EXPECT_EQ(s, (WaveSample{ 0.5f, -1.0f }));
	// The factor is rounded to single precision first: 1/3 as a float, not as a double.
	s = WaveSample{ 3.0f, 3.0f };
	s *= (1.0 / 3.0);
	EXPECT_EQ(s.left, 3.0f * static_cast<float>(1.0 / 3.0));

	// The swap has to reach s itself: if set() returned a copy, s would stay (1, 2).
	s.set(1.0f, 2.0f).swapChannel();
	EXPECT_EQ(s, (WaveSample{ 2.0f, 1.0f }));
	EXPECT_EQ(s * 0.5f, (WaveSample{ 1.0f, 0.5f }));
	EXPECT_EQ(0.5f * s, (WaveSample{ 1.0f, 0.5f }));
	s.clear();
	EXPECT_EQ(s, WaveSample::Zero());
	// From zero, a quarter of the way to (1, -1) is (0.25, -0.25). The check after it shows that
	// lerp leaves its own object unchanged.
	EXPECT_EQ(s.lerp(WaveSample{ 1.0f, -1.0f }, 0.25f), (WaveSample{ 0.25f, -0.25f }));
	EXPECT_EQ(s, WaveSample::Zero());
	s = 0.75f;
	EXPECT_EQ(s, (WaveSample{ 0.75f, 0.75f }));
	EXPECT_EQ(WaveSample::Min(), (WaveSample{ -1.0f, -1.0f }));
	EXPECT_EQ(WaveSample::Max(), (WaveSample{ 1.0f, 1.0f }));
}

TEST(Wave, Constructors)
{
	const Wave empty;
	EXPECT_EQ(empty.size(), 0u);
	EXPECT_EQ(empty.sampleRate(), 44100u);
	EXPECT_EQ(empty.lengthSec(), 0.0);

	const Wave ten(10);
	EXPECT_EQ(ten.size(), 10u);
	EXPECT_EQ(ten.sampleRate(), 44100u);
	EXPECT_EQ(ten[9], WaveSample::Zero());

	const Wave filled(3, WaveSample{ 0.5f, -0.5f }, 8000);
	EXPECT_EQ(filled.sampleRate(), 8000u);
	EXPECT_EQ(filled[2], (WaveSample{ 0.5f, -0.5f }));

	const Wave fromArray(Array<WaveSample>{ WaveSample{ 1.0f }, WaveSample{ 2.0f } }, 22050);
	EXPECT_EQ(fromArray.size(), 2u);
	EXPECT_EQ(fromArray.sampleRate(), 22050u);
	EXPECT_DOUBLE_EQ(fromArray.lengthSec(), 2.0 / 22050.0);

	// Nothing enforces the known rates.
	Wave odd(4);
	odd.setSampleRate(1);
	EXPECT_EQ(odd.sampleRate(), 1u);
	odd.setSampleRate(1000000);
	EXPECT_EQ(odd.sampleRate(), 1000000u);
	// The length is a floating-point division by the rate, so 4 frames at rate 0 give infinity and
	// 0 frames give NaN, with no exception.
	odd.setSampleRate(0);
	EXPECT_EQ(odd.lengthSec(), std::numeric_limits<double>::infinity());
	EXPECT_TRUE(std::isnan(Wave{ 0, 0 }.lengthSec()));
}

TEST(Wave, DurationCounts)
{
	// 1.5 s × 8000 Hz is 12000 frames, so 11999 on the next line is the last valid index.
	EXPECT_EQ(Wave(SecondsF(1.5), 8000).size(), 12000u);
	EXPECT_EQ(Wave(SecondsF(1.5), WaveSample{ 0.25f }, 8000)[11999], WaveSample{ 0.25f });
	// Truncated toward zero.
	EXPECT_EQ(Wave(SecondsF(0.99999 / 8000.0), 8000).size(), 0u);
	EXPECT_EQ(Wave(SecondsF(0.0)).size(), 0u);
	// A finite negative duration gives an empty wave, but negative infinity throws below, so
	// clamping at zero alone would not satisfy both.
	EXPECT_EQ(Wave(SecondsF(-1.0)).size(), 0u);
	EXPECT_THROW(Wave(SecondsF(std::numeric_limits<double>::quiet_NaN())), std::length_error);
	EXPECT_THROW(Wave(SecondsF(std::numeric_limits<double>::infinity())), std::length_error);
	EXPECT_THROW(Wave(SecondsF(-std::numeric_limits<double>::infinity())), std::length_error);
	// This duration is finite, yet even at one frame per second it exceeds 2^64, so it must be
	// refused before the conversion to an integer.
	EXPECT_THROW(Wave(SecondsF(1e30), WaveSample{}), std::length_error);
	EXPECT_EQ(detail::DurationToSampleCount(SecondsF(2.0), 0), 0u);
}

TEST(Wave, AssignKeepsTheRateAssignmentTakesIt)
{
	const Wave other(3, WaveSample{ 1.0f }, 8000);
	Wave assigned(1, 22050);
	// assign() copies frames only; operator= further down takes the rate as well. The rates 8000
	// and 22050 differ so that the surviving one can be told.
	assigned.assign(other);
	EXPECT_EQ(assigned.size(), 3u);
	EXPECT_EQ(assigned.sampleRate(), 22050u);

	Wave copied(1, 22050);
	copied = other;
	EXPECT_EQ(copied.size(), 3u);
	EXPECT_EQ(copied.sampleRate(), 8000u);

	Wave fromArray(1, 22050);
	// An Array carries no rate, so here even operator= leaves the wave's own.
	fromArray = Array<WaveSample>{ WaveSample{ 2.0f }, WaveSample{ 3.0f } };
	EXPECT_EQ(fromArray.size(), 2u);
	EXPECT_EQ(fromArray.sampleRate(), 22050u);
	fromArray.assign(Array<WaveSample>{ WaveSample{ 4.0f } });
	EXPECT_EQ(fromArray[0], WaveSample{ 4.0f });
	EXPECT_EQ(fromArray.sampleRate(), 22050u);
}

TEST(Wave, MoveAssignment)
{
	Wave target(5, 8000);
	Wave source(2, WaveSample{ 0.5f }, 96000);
	target = std::move(source);
	EXPECT_EQ(target.size(), 2u);
	EXPECT_EQ(target.sampleRate(), 96000u);

	Wave& alias = target;
	// This moves the wave onto itself. An assignment that freed the target's frames before taking
	// the source's would leave it empty.
	target = std::move(alias);
	EXPECT_EQ(target.size(), 2u);
	EXPECT_EQ(target[1], WaveSample{ 0.5f });
	EXPECT_EQ(target.sampleRate(), 96000u);
}

TEST(Wave, SequenceMembers)
{
	Wave wave = Ramp(3);
	EXPECT_EQ(wave.at(2), (WaveSample{ 5.0f, 6.0f }));
	try
	{
		(void)wave.at(3);
		ADD_FAILURE() << "at(size()) did not throw";
	}
	catch (const std::out_of_range& error)
	{
		// The exact text is checked, so rewording the exception fails this test.
		EXPECT_STREQ(error.what(), "invalid vector subscript");
	}
	wave.push_front(WaveSample{ 9.0f });
	wave << WaveSample{ 8.0f };
	wave.push_back(WaveSample{ 7.0f });
	EXPECT_EQ(Lefts(wave), (std::vector<float>{ 9, 1, 3, 5, 8, 7 }));
	wave.pop_front();
	wave.pop_back();
	EXPECT_EQ(wave.front().left, 1.0f);
	EXPECT_EQ(wave.back().left, 8.0f);
	// After the two pops the lefts are 1, 3, 5, 8; dropping two leaves 1, 3.
	wave.pop_back_N(2);
	EXPECT_EQ(Lefts(wave), (std::vector<float>{ 1, 3 }));
	// A count above the size empties the wave; it must not wrap the unsigned size.
	wave.pop_back_N(10);
	EXPECT_TRUE(wave.empty());

	wave = Ramp(3);
	wave.pop_front_N(10);
	EXPECT_TRUE(wave.isEmpty());
	EXPECT_FALSE(static_cast<bool>(wave));

	wave = Ramp(4);
	EXPECT_EQ(wave.size_bytes(), 32u);
	// This is 2^61 - 1, the largest 64-bit byte count divided by the 8 bytes of a frame.
	EXPECT_EQ(wave.max_size(), 2305843009213693951u);
	wave.fillZero();
	EXPECT_EQ(wave.size(), 4u);
	EXPECT_EQ(wave[3], WaveSample::Zero());

	wave.reserve(100);
	EXPECT_GE(wave.capacity(), 100u);
	EXPECT_EQ(wave.size(), 4u);
	// clear() keeps the storage for reuse; shrink_to_fit() is what gives it back.
	wave.clear();
	EXPECT_GE(wave.capacity(), 100u);
	wave.shrink_to_fit();
	EXPECT_EQ(wave.capacity(), 0u);
	wave = Ramp(4);
	wave.setSampleRate(8000);
	// release() frees the storage in one call but leaves the sample rate alone.
	wave.release();
	EXPECT_EQ(wave.capacity(), 0u);
	EXPECT_EQ(wave.sampleRate(), 8000u);

	// 2^61 frames of 8 bytes are 2^64 bytes, which wraps to 0 in 64 bits, so the count must be
	// refused before it becomes a byte size.
	EXPECT_THROW(wave.reserve(wave.max_size() + 1), std::length_error);
	// The storage underneath refuses counts far below max_size(), with the array's own message.
	try
	{
		wave.reserve(wave.max_size());
		ADD_FAILURE() << "reserve(max_size()) did not throw";
	}
	catch (const std::length_error& error)
	{
		EXPECT_STREQ(error.what(), "vector too long");
	}
}

TEST(Wave, Fades)
{
	struct Case
	{
		bool in;
		std::size_t n;
		std::vector<float> factors;
	};
	// fadeIn(4) scales frame i by i/4 up to frame 3 and leaves the rest; fadeOut mirrors it, so
	// the last frame reaches 0. A length of 100 is cut to the 6 frames present, making the step
	// 1/6. Length 0 changes nothing, and length 1 silences a single frame.
	const Case cases[] = {
		{ true, 4, { 0, 0.25f, 0.5f, 0.75f, 1, 1 } },
		{ false, 4, { 1, 1, 0.75f, 0.5f, 0.25f, 0 } },
		{ true, 100, { 0, 1 / 6.0f, 2 * (1 / 6.0f), 3 * (1 / 6.0f), 4 * (1 / 6.0f), 5 * (1 / 6.0f) } },
		{ false, 6, { 5 * (1 / 6.0f), 4 * (1 / 6.0f), 3 * (1 / 6.0f), 2 * (1 / 6.0f), 1 / 6.0f, 0 } },
		{ true, 0, { 1, 1, 1, 1, 1, 1 } },
		{ false, 0, { 1, 1, 1, 1, 1, 1 } },
		{ true, 1, { 0, 1, 1, 1, 1, 1 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << (c.in ? "fadeIn(" : "fadeOut(") << c.n << ")");
		// Samples of 1 and -1 turn the result into the factor itself, and the opposite signs show
		// that both channels get the same one.
		Wave wave(6, WaveSample{ 1.0f, -1.0f });
		Wave& result = (c.in ? wave.fadeIn(c.n) : wave.fadeOut(c.n));
		EXPECT_EQ(&result, &wave);
		for (std::size_t i = 0; i < 6; ++i)
		{
			EXPECT_EQ(wave[i].left, c.factors[i]) << i;
			EXPECT_EQ(wave[i].right, -c.factors[i]) << i;
		}
	}
	Wave empty;
	EXPECT_TRUE(empty.fadeIn(5).fadeOut(5).isEmpty());
}

TEST(Wave, FadesAreSinglePrecision)
{
	// i × (1/m) in floats differs in the last bit from i / m for some i: 3 × (1/7) against 3/7.
	Wave wave(7, WaveSample{ 1.0f });
	wave.fadeIn(7);
	const float c = 1.0f / 7.0f;
	for (std::size_t i = 0; i < 7; ++i)
	{
		EXPECT_EQ(wave[i].left, static_cast<float>(i) * c);
	}
}

TEST(Wave, SilenceRemoval)
{
	// One channel above zero is enough to make a frame count as sound.
	const WaveSample x{ 0.5f, 0.0f };
	const WaveSample o = WaveSample::Zero();
	const WaveSample negativeZero{ -0.0f, -0.0f };
	const WaveSample nan{ std::numeric_limits<float>::quiet_NaN(), 0.0f };
	struct Case
	{
		std::vector<WaveSample> in;
		std::vector<WaveSample> beginning;
		std::vector<WaveSample> end;
	};
	// Trimming keeps one silent frame next to the sound: o, o, o, x becomes o, x. A wave of
	// silence alone shrinks to one frame and an empty one stays empty. Negative zero counts as
	// silence because it compares equal to zero; NaN counts as sound because it does not.
	const Case cases[] = {
		{ { o, o, o, x }, { o, x }, { o, o, o, x } },
		{ { o, x }, { o, x }, { o, x } },
		{ { x }, { x }, { x } },
		{ { x, o, o }, { x, o, o }, { x, o } },
		{ { o, o, o }, { o }, { o } },
		{ { o }, { o }, { o } },
		{ {}, {}, {} },
		{ { negativeZero, o, x, negativeZero, negativeZero }, { o, x, negativeZero, negativeZero },
			{ negativeZero, o, x, negativeZero } },
		{ { nan, o, o }, { nan, o, o }, { nan, o } },
		{ { o, o, nan }, { o, nan }, { o, o, nan } },
	};
	for (std::size_t k = 0; k < std::size(cases); ++k)
	{
		SCOPED_TRACE(k);
		const Case& c = cases[k];
		Wave a{ Array<WaveSample>(c.in.begin(), c.in.end()) };
		a.removeSilenceFromBeginning();
		EXPECT_TRUE(SameFrames(a, c.beginning));
		Wave b{ Array<WaveSample>(c.in.begin(), c.in.end()) };
		b.removeSilenceFromEnd();
		EXPECT_TRUE(SameFrames(b, c.end));
	}
}

TEST(Wave, SwapLR)
{
	Wave wave = Ramp(2);
	EXPECT_EQ(&wave.swapLR(), &wave);
	EXPECT_EQ(wave[0], (WaveSample{ 2.0f, 1.0f }));
	EXPECT_EQ(wave[1], (WaveSample{ 4.0f, 3.0f }));
}

TEST(Wave, DeinterleaveSmall)
{
	Wave wave = Ramp(4);
	wave.setSampleRate(8000);
	wave.deinterleave();
	// The eight floats become the lefts 1 3 5 7 followed by the rights 2 4 6 8; read back as
	// frames, these pair up as (1,3), (5,7), (2,4), (6,8).
	EXPECT_TRUE(SameFrames(wave, { { 1, 3 }, { 5, 7 }, { 2, 4 }, { 6, 8 } }));
	EXPECT_EQ(wave.sampleRate(), 8000u);
}

TEST(Wave, DeinterleaveMatchesTheStepsAndAPlanarCopy)
{
	std::mt19937 random{ 2024 };
	// The sizes include none, one, and the neighbours of 4096 and 16384. With an odd count one
	// frame ends up holding the last left beside the first right.
	for (const std::size_t frames : { 0u, 1u, 2u, 3u, 4095u, 4096u, 4097u, 16383u, 16384u, 16385u, 49153u, 100001u })
	{
		SCOPED_TRACE(frames);
		Wave wave(frames);
		// The samples are made and compared as integers, since a NaN never equals itself and float
		// handling may alter a signalling one.
		std::vector<uint32> bits(frames * 2);
		for (uint32& b : bits)
		{
			b = random();
			// Now and then a NaN with a payload, quiet or signalling.
			if ((b % 97) == 0)
			{
				// The exponent bits are all set while sign and mantissa stay; the final 1 keeps
				// the mantissa from being zero, which would mean infinity.
				b = (0x7F800000u | (b & 0x807FFFFFu) | 1u);
			}
		}
		// An empty vector may give a null pointer, which memcpy must not receive even for zero
		// bytes.
		if (!bits.empty())
		{
			std::memcpy(wave.data(), bits.data(), bits.size() * sizeof(uint32));
		}

		// Copied before deinterleave() runs, so that both routes start from the same bits.
		Wave steps = wave;
		DeinterleaveByCycles(reinterpret_cast<float*>(steps.data()), frames);

		std::vector<uint32> planar(frames * 2);
		for (std::size_t i = 0; i < frames; ++i)
		{
			// Left i goes to slot i and right i to slot frames + i: with 4 frames, the right of
			// frame 2 moves from slot 5 to slot 6.
			planar[i] = bits[2 * i];
			planar[frames + i] = bits[2 * i + 1];
		}

		wave.deinterleave();
		ASSERT_EQ(wave.size(), frames);
		// An empty wave has no data pointer to compare.
		EXPECT_TRUE(planar.empty() || (std::memcmp(wave.data(), planar.data(), planar.size() * sizeof(uint32)) == 0));
		EXPECT_TRUE(SameBits(wave.data(), steps.data(), frames));
	}
}
