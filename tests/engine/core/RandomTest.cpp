/*
 * Checks the random draws for reals, integers and booleans, mostly by feeding them chosen words
 * and comparing the result with a value worked out by hand. ScriptedWords plays the generator: it
 * hands out its list in order, reports a failure when a draw asks for more, and counts the words
 * taken, which shows whether a word was rejected or none was needed. The forms without a generator
 * argument use the default generator, so their tests call Reseed first and see the same sequence
 * in each run.
 */
#include <gtest/gtest.h>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include "ScriptedWords.hpp"
#include "engine/core/Random.hpp"

using namespace vlk;

namespace
{
	constexpr uint64 AllOnes = std::numeric_limits<uint64>::max();
	constexpr uint64 TopBit = uint64{ 1 } << 63;
	constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

	/// w / 2^64 with only the first `bits` significant bits of w kept, built without the bit tricks.
	template <class T>
	T TruncatedQuotient(const uint64 w, const int bits)
	{
		if (w == 0)
		{
			return T(0);
		}
		// Counts the bits from the highest set one down. For w = 2^53 + 1 and 53 bits that is 54,
		// so the mask clears one low bit and keeps 2^53. What is kept fits the mantissa of T, so
		// the conversion and ldexp below are exact.
		const int significant = 64 - std::countl_zero(w);
		const uint64 kept = (significant > bits) ? (w & ~((uint64{ 1 } << (significant - bits)) - 1)) : w;
		return static_cast<T>(std::ldexp(static_cast<long double>(kept), -64));
	}
}

// Truncation matters at the top: rounding all ones to the nearest double would give 1.0 and break
// the half-open interval, while truncating gives 1 - 2^-53. UnitValue counts its 53 bits from the
// highest set bit, so the word 1 still gives 2^-64; Unit53 takes the top 53 bits of the word, so
// there 1 becomes 0.
TEST(RandomUnitValue, TruncatesToTheSignificantBits)
{
	EXPECT_EQ(detail::UnitValue<double>(0), 0.0);
	EXPECT_EQ(detail::UnitValue<double>(1), 0x1p-64);
	EXPECT_EQ(detail::Unit53(1), 0.0);
	EXPECT_EQ(detail::UnitValue<double>(TopBit), 0.5);
	EXPECT_EQ(detail::UnitValue<double>(AllOnes), 1.0 - 0x1p-53);
	EXPECT_EQ(detail::Unit53(AllOnes), 1.0 - 0x1p-53);
	EXPECT_EQ(detail::UnitValue<float>(AllOnes), 1.0f - 0x1p-24f);
	EXPECT_EQ(detail::UnitValue<float>(1), 0x1p-64f);

	std::mt19937_64 words{ 7 };
	for (int i = 0; i < 20000; ++i)
	{
		// Spread over every magnitude, so that small words are covered as well as large ones.
		const uint64 w = words() >> (i % 64);
		ASSERT_EQ(detail::UnitValue<double>(w), TruncatedQuotient<double>(w, 53)) << w;
		ASSERT_EQ(detail::UnitValue<float>(w), TruncatedQuotient<float>(w, 24)) << w;
		ASSERT_LT(detail::UnitValue<double>(w), 1.0);
	}
}

TEST(RandomReal, UnitIntervalUses53Bits)
{
	// The word 1 gives exactly 0 here, not 2^-64, which tells the 53-bit unit from UnitValue.
	ScriptedWords words{ 1, AllOnes, TopBit };
	EXPECT_EQ(Random(words), 0.0);
	EXPECT_EQ(Random(words), 1.0 - 0x1p-53);
	EXPECT_EQ(Random(words), 0.5);
}

TEST(RandomReal, ProductThatRoundsToMaxIsDrawnAgain)
{
	// max is 1 + 2^-52, the next double after 1. The largest unit gives 1 + (1 - 2^-53) * 2^-52,
	// which is nearer to max than to 1 and rounds to the excluded bound. The draw has to discard
	// it and use the second word, hence two words taken.
	const double max = std::nextafter(1.0, 2.0);
	ScriptedWords words{ AllOnes, 0 };
	EXPECT_EQ(Random(1.0, max, words), 1.0);
	EXPECT_EQ(words.taken(), 2u);

	ScriptedWords twin{ AllOnes, 0 };
	EXPECT_EQ(detail::RandomDoubleClosed(1.0, max, twin), 1.0);
	EXPECT_EQ(twin.taken(), 2u);

	ScriptedWords again{ AllOnes, 0 };
	EXPECT_EQ(detail::UniformRealDistribution(1.0, max)(again), 1.0);
	EXPECT_EQ(again.taken(), 2u);
}

TEST(RandomReal, ClosedFormReachesMax)
{
	// The closed form draws up to the next double above max. With all ones, (1 - 2^-53) * (1 +
	// 2^-52) is just under 1 + 2^-53, the midpoint between 1 and its successor, so it rounds to
	// 1.0.
	ScriptedWords words{ AllOnes };
	EXPECT_EQ(RandomClosed(0.0, 1.0, words), 1.0);
	EXPECT_EQ(words.taken(), 1u);
}

TEST(RandomReal, BadBoundsGiveTheFirstWithoutDrawing)
{
	struct Case
	{
		double a, b;
	};
	// { -DBL_MAX, DBL_MAX } counts as bad although both ends are finite, because b - a overflows
	// to infinity.
	const Case cases[] = { { 2.0, 1.0 }, { NaN, 1.0 }, { 1.0, NaN }, { -DBL_MAX, DBL_MAX }, { 0.0, INFINITY },
		{ -INFINITY, 0.0 } };
	for (const Case& c : cases)
	{
		ScriptedWords words{};
		const double r = Random(c.a, c.b, words);
		EXPECT_TRUE((r == c.a) || (std::isnan(r) && std::isnan(c.a))) << c.a << ", " << c.b;
		EXPECT_EQ(words.taken(), 0u) << c.a << ", " << c.b;
		for (const double other :
			{ RandomClosed(c.a, c.b, words), RandomOpen(c.a, c.b, words), RandomOpenClosed(c.a, c.b, words) })
		{
			EXPECT_TRUE((other == c.a) || (std::isnan(other) && std::isnan(c.a))) << c.a << ", " << c.b;
		}
		EXPECT_EQ(words.taken(), 0u) << c.a << ", " << c.b;
	}
	// The closed form's upper bound above DBL_MAX is infinite: the span is too.
	ScriptedWords none{};
	EXPECT_EQ(RandomClosed(0.0, DBL_MAX, none), 0.0);
	EXPECT_EQ(none.taken(), 0u);

	ScriptedWords one{ 12345 };
	EXPECT_EQ(Random(1.0, 1.0, one), 1.0);
}

TEST(RandomReal, OpenFormsExcludeTheirOpenEnds)
{
	const double next = std::nextafter(1.0, 2.0);
	ScriptedWords low{ 0 };
	EXPECT_EQ(RandomOpen(1.0, 2.0, low), next);
	ScriptedWords high{ AllOnes, 0 };
	EXPECT_LT(RandomOpen(1.0, 2.0, high), 2.0);
	ScriptedWords openClosed{ 0 };
	EXPECT_EQ(RandomOpenClosed(1.0, 2.0, openClosed), next);
	ScriptedWords topOfOpenClosed{ AllOnes };
	EXPECT_EQ(RandomOpenClosed(0.0, 1.0, topOfOpenClosed), 1.0);
	// Nothing lies strictly between 1 and the next double.
	ScriptedWords none{};
	// With nothing to choose from, the open forms fall back to their first bound even though it is
	// excluded, and take no word.
	EXPECT_EQ(RandomOpen(1.0, next, none), 1.0);
	EXPECT_EQ(RandomOpenClosed(1.0, 1.0, none), 1.0);
	EXPECT_EQ(none.taken(), 0u);
}

TEST(RandomReal, NeverReturnsMax)
{
	Reseed(99);
	for (double a : { 0.0, 1.0, -3.5, 1e300 })
	{
		// [a, b) holds a single double, so each draw must return a. Units near 1 round a + u * (b
		// - a) up to b, so the redraw is exercised many times here.
		const double b = std::nextafter(a, INFINITY);
		for (int i = 0; i < 2000; ++i)
		{
			ASSERT_EQ(Random(a, b), a);
		}
	}
	for (int i = 0; i < 100000; ++i)
	{
		const double r = Random(-1.0, 1.0);
		ASSERT_TRUE((-1.0 <= r) && (r < 1.0)) << r;
	}
}

TEST(RandomReal, FloatAndDurationForms)
{
	// 2^63 gives the unit 0.5, so the first three draws land in the middle of their ranges.
	ScriptedWords words{ TopBit, TopBit, TopBit, AllOnes };
	EXPECT_EQ(Random(1.0f, 2.0f, words), 1.5f);
	EXPECT_EQ(Random(Duration{ 4.0 }, words).count(), 2.0);
	EXPECT_EQ(Random(Duration{ 1.0 }, Duration{ 3.0 }, words).count(), 2.0);
	EXPECT_EQ(Random(8.0, words), 8.0 * (1.0 - 0x1p-53));
	EXPECT_EQ(words.taken(), 4u);
}

TEST(RandomInteger, SpanRules)
{
	{
		// n = 3: the word 0 falls in the rejected zone, 2^63 gives 1.
		ScriptedWords words{ 0, TopBit };
		// The offset is the whole part of word * n / 2^64: 2^63 * 3 / 2^64 is 1.5, so the result
		// is 10 + 1. Since 2^64 mod 3 is 1, a product whose low 64 bits are below 1 is rejected to
		// keep the three values equally likely; the word 0 is such a case.
		EXPECT_EQ(Random(uint64{ 10 }, uint64{ 12 }, words), 11u);
		EXPECT_EQ(words.taken(), 2u);
	}
	{
		// A range of one value still costs a word, unlike a reversed range, which costs none.
		ScriptedWords words{ 0xDEADBEEF };
		EXPECT_EQ(Random(int64{ -7 }, int64{ -7 }, words), -7);
		EXPECT_EQ(words.taken(), 1u);
	}
	{
		ScriptedWords words{ 0x0123456789ABCDEF, 0, AllOnes };
		// A span of all ones means 2^64 values, a count that does not fit in uint64, so the word
		// is added to the minimum without scaling.
		EXPECT_EQ(detail::UniformIntDistribution64::generate(5, AllOnes, words), 5 + 0x0123456789ABCDEFu);
		EXPECT_EQ(Random(std::numeric_limits<int64>::min(), std::numeric_limits<int64>::max(), words),
			std::numeric_limits<int64>::min());
		EXPECT_EQ(Random(std::numeric_limits<int64>::min(), std::numeric_limits<int64>::max(), words),
			std::numeric_limits<int64>::max());
	}
	{
		// A power-of-two count is a mask of the low bits.
		ScriptedWords words{ 0xFFFF'FFFF'FFFF'FFF5 };
		EXPECT_EQ(Random(int32{ 100 }, int32{ 107 }, words), 105);
	}
	{
		ScriptedWords none{};
		EXPECT_EQ(Random(int32{ 5 }, int32{ 4 }, none), 5);
		EXPECT_EQ(Random(int16{ -5 }, none), 0);
		EXPECT_EQ(none.taken(), 0u);
	}
}

TEST(RandomInteger, NarrowWidthsUseTheLowBits)
{
	constexpr uint64 Word = 0x1234567890ABCDEF;
	ScriptedWords words{ Word, Word, Word, Word, Word, Word, Word, Word };
	EXPECT_EQ(RandomUint8(words), 0xEF);
	EXPECT_EQ(RandomUint16(words), 0xCDEF);
	EXPECT_EQ(RandomUint32(words), 0x90ABCDEFu);
	EXPECT_EQ(RandomUint64(words), Word);
	// Signed full ranges are the minimum plus the low bits.
	EXPECT_EQ(RandomInt8(words), -128 + 0xEF);
	// The low bits are added as a number, not read as signed: 0xCDEF is 52719, so the result is
	// 19951, where a cast to int16 would give -12817.
	EXPECT_EQ(RandomInt16(words), -32768 + 0xCDEF);
	EXPECT_EQ(RandomInt32(words), 0x10ABCDEF); // -2^31 + 0x90ABCDEF
	EXPECT_EQ(RandomInt64(words), std::numeric_limits<int64>::min() + 0x1234567890ABCDEF);

	{
		// 8 bits, n = 3: the threshold is 256 mod 3 = 1, so a low byte of 0 is rejected although the whole word
		// (256) would pass a 64-bit draw; the next low byte 128 gives 128 * 3 >> 8 = 1.
		ScriptedWords narrow{ 0x100, 0x80 };
		EXPECT_EQ(Random(uint8{ 0 }, uint8{ 2 }, narrow), 1);
		EXPECT_EQ(narrow.taken(), 2u);
	}
	{
		ScriptedWords narrow{ 0xFFFF'0000'0000'FFFF };
		EXPECT_EQ(Random(uint16{ 0 }, uint16{ 2 }, narrow), 2); // 65535 * 3 >> 16
	}
	{
		ScriptedWords narrow{ 0x0000'0001'8000'0000 };
		EXPECT_EQ(Random(int32{ 0 }, int32{ 2 }, narrow), 1); // 2^31 * 3 >> 32
	}
}

TEST(RandomInteger, OpenFormsAtTheTypeLimits)
{
	constexpr int8 Min = std::numeric_limits<int8>::min();
	constexpr int8 Max = std::numeric_limits<int8>::max();
	struct Case
	{
		const char* name;
		int8 (*draw)(int8, int8, ScriptedWords&);
		int8 a, b;
		uint64 word;
		int8 expected;
		size_t words;
	};
	// A bound stops at the type limit instead of wrapping, which the word counts show: (127, 127]
	// still costs a word, while (5, 5] is empty and costs none. An empty range returns a as
	// passed. In the full open case 254 values remain, and 255 * 254 >> 8 is 253, so -127 + 253
	// gives 126.
	const Case cases[] = {
		{ "open full", [](int8 a, int8 b, ScriptedWords& g) { return RandomOpen(a, b, g); }, Min, Max, 0xFF,
			int8(Max - 1), 1 },
		{ "open empty", [](int8 a, int8 b, ScriptedWords& g) { return RandomOpen(a, b, g); }, 126, Max, 0, 126, 0 },
		{ "open at max", [](int8 a, int8 b, ScriptedWords& g) { return RandomOpen(a, b, g); }, Max, Max, 0, Max, 0 },
		{ "open at min", [](int8 a, int8 b, ScriptedWords& g) { return RandomOpen(a, b, g); }, Min, Min, 0, Min, 0 },
		{ "open one value", [](int8 a, int8 b, ScriptedWords& g) { return RandomOpen(a, b, g); }, 1, 3, 0xFF, 2, 1 },
		{ "open-closed top", [](int8 a, int8 b, ScriptedWords& g) { return RandomOpenClosed(a, b, g); }, 126, Max, 0xFF,
			Max, 1 },
		{ "open-closed at max", [](int8 a, int8 b, ScriptedWords& g) { return RandomOpenClosed(a, b, g); }, Max, Max, 0,
			Max, 1 },
		{ "open-closed empty", [](int8 a, int8 b, ScriptedWords& g) { return RandomOpenClosed(a, b, g); }, 5, 5, 0, 5,
			0 },
		{ "closed-open at min", [](int8 a, int8 b, ScriptedWords& g) { return RandomClosedOpen(a, b, g); }, Min, Min, 0,
			Min, 1 },
		{ "closed-open empty", [](int8 a, int8 b, ScriptedWords& g) { return RandomClosedOpen(a, b, g); }, 5, 5, 0, 5,
			0 },
		{ "closed-open range", [](int8 a, int8 b, ScriptedWords& g) { return RandomClosedOpen(a, b, g); }, -2, 2, 0xFF,
			1, 1 },
		{ "closed full", [](int8 a, int8 b, ScriptedWords& g) { return RandomClosed(a, b, g); }, Min, Max, 0xFF, Max,
			1 },
	};
	for (const Case& c : cases)
	{
		ScriptedWords words{ c.word };
		EXPECT_EQ(c.draw(c.a, c.b, words), c.expected) << c.name;
		EXPECT_EQ(words.taken(), c.words) << c.name;
	}

	// Span 2^64 - 3: the word 0 is rejected, all ones gives the top of (min, max).
	ScriptedWords words{ 0, AllOnes, AllOnes };
	// 2^64 - 2 values give a rejection threshold of 2. All ones times that count has exactly 2 as
	// its low 64 bits and so just passes, with 2^64 - 3 as its high half.
	EXPECT_EQ(RandomOpen(std::numeric_limits<int64>::min(), std::numeric_limits<int64>::max(), words),
		std::numeric_limits<int64>::max() - 1);
	EXPECT_EQ(words.taken(), 2u);
	EXPECT_EQ(RandomOpen(std::numeric_limits<uint64>::min(), std::numeric_limits<uint64>::max(), words),
		std::numeric_limits<uint64>::max() - 1);
	EXPECT_EQ(words.taken(), 3u);
}

// The result is unit < p, compared strictly. 2^63 gives exactly 0.5, so p = 0.5 is false and a
// slightly larger p is true. As the unit lies in [0, 1), p = 0 is always false and p = 1 always
// true.
TEST(RandomBoolean, ComparesWithThe53BitUnit)
{
	ScriptedWords words{ TopBit, TopBit, 0, AllOnes };
	EXPECT_FALSE(RandomBool(0.5, words));
	EXPECT_TRUE(RandomBool(0.5000001, words));
	EXPECT_FALSE(RandomBool(0.0, words));
	EXPECT_TRUE(RandomBool(1.0, words));
}

TEST(RandomInteger, UniformOverTenValues)
{
	Reseed(20240705);
	constexpr int Draws = 1000000;
	std::array<int, 10> counts{};
	for (int i = 0; i < Draws; ++i)
	{
		++counts[static_cast<size_t>(Random(0, 9))];
	}
	double chiSquare = 0.0;
	// Each value is expected 100000 times; a count of 100300, say, adds 300 * 300 / 100000 = 0.9
	// to the sum.
	for (const int count : counts)
	{
		const double expected = Draws / 10.0;
		chiSquare += (count - expected) * (count - expected) / expected;
	}
	// The 0.1 % point of the chi-square distribution with 9 degrees of freedom.
	EXPECT_LT(chiSquare, 27.88);
}

TEST(RandomInteger, DefaultGeneratorFormsStayInRange)
{
	Reseed(5);
	for (int i = 0; i < 10000; ++i)
	{
		const int32 v = Random(-3, 3);
		ASSERT_TRUE((-3 <= v) && (v <= 3));
		const uint8 u = RandomOpen(uint8{ 10 }, uint8{ 20 });
		ASSERT_TRUE((10 < u) && (u < 20));
		const double d = RandomClosed(2.0, 3.0);
		ASSERT_TRUE((2.0 <= d) && (d <= 3.0));
	}
}

TEST(RandomSteppedRanges, EdgesAndWordsTaken)
{
	const double below1 = std::nextafter(1.0, 0.0);
	const double above1 = std::nextafter(1.0, 2.0);
	using Form = double (*)(double, double, ScriptedWords&);
	const Form closed = [](double a, double b, ScriptedWords& g) { return detail::SteppedClosed(a, b, g); };
	const Form open = [](double a, double b, ScriptedWords& g) { return detail::SteppedOpen(a, b, g); };
	const Form openClosed = [](double a, double b, ScriptedWords& g) { return detail::SteppedOpenClosed(a, b, g); };
	struct Case
	{
		const char* name;
		Form form;
		double a, b;
		uint64 word;
		double expected;
		size_t words;
	};
	// For a = 1 and b = below1 the closed form steps b up to 1, so the range shrinks to one value,
	// and that still costs a word. Bounds reversed by more than a step, or NaN, give a and take
	// none. An infinite b is brought down to DBL_MAX, so 2^63 gives half of it.
	const Case cases[] = {
		{ "closed reaches b", closed, 0.0, 1.0, AllOnes, 1.0, 1 },
		{ "closed from a", closed, 0.0, 1.0, 0, 0.0, 1 },
		// RandomClosed gives 0 here without drawing: its step above DBL_MAX is infinite.
		{ "closed to DBL_MAX", closed, 0.0, DBL_MAX, TopBit, DBL_MAX / 2.0, 1 },
		{ "closed to infinity steps down", closed, 0.0, INFINITY, TopBit, DBL_MAX / 2.0, 1 },
		{ "closed, a one step above b", closed, 1.0, below1, AllOnes, 1.0, 1 },
		{ "closed reversed", closed, 2.0, 1.0, 0, 2.0, 0 },
		{ "closed NaN bound", closed, 0.0, NaN, 0, 0.0, 0 },
		{ "open leaves a", open, 1.0, 2.0, 0, above1, 1 },
		{ "open of equal bounds costs a word", open, 1.0, 1.0, AllOnes, 1.0, 1 },
		{ "open reversed", open, 3.0, 1.0, 0, 3.0, 0 },
		{ "open-closed reaches b", openClosed, 0.0, 1.0, AllOnes, 1.0, 1 },
		{ "open-closed leaves a", openClosed, 1.0, 2.0, 0, above1, 1 },
		{ "open-closed reversed", openClosed, 3.0, 1.0, 0, 3.0, 0 },
	};
	for (const Case& c : cases)
	{
		ScriptedWords words{ c.word };
		EXPECT_EQ(c.form(c.a, c.b, words), c.expected) << c.name;
		EXPECT_EQ(words.taken(), c.words) << c.name;
	}

	ScriptedWords floats{ AllOnes, 0 };
	EXPECT_EQ(detail::SteppedClosed(0.0f, 1.0f, floats), 1.0f);
	EXPECT_EQ(detail::SteppedOpen(1.0f, 2.0f, floats), std::nextafter(1.0f, 2.0f));
	EXPECT_EQ(floats.taken(), 2u);
}
