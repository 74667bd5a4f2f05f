/*
 * Pins the numeric rules of the colour types: conversion between bytes, doubles and HSV,
 * arithmetic, colour codes, hashing, and text in both directions. Each test builds small values
 * and compares them with results worked out by hand. Byte colours go through Same(), which prints
 * the channels as numbers on a mismatch, while results in doubles are compared exactly where the
 * arithmetic allows and with a tolerance elsewhere. The tests share no mutable state and can run
 * in any order.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include "engine/image/Color.hpp"
#include "engine/image/LinearPalette.hpp"
#include "engine/image/Palette.hpp"
#include "engine/image/ColorText.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/ParseValue.hpp"
#include "engine/core/Error.hpp"

using namespace vlk;

namespace
{
	constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

	::testing::AssertionResult Same(const Color& actual, const Color& expected)
	{
		if (actual == expected)
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure()
			<< "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
			<< ") expected (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
			<< int(expected.a) << ")";
	}

	Color Code(const std::u32string& s)
	{
		return Color::FromCode(s.data(), s.size());
	}

	template <class T>
	T Read(const std::wstring& text, bool* ok = nullptr)
	{
		std::wistringstream is(text);
		T value{};
		is >> value;
		// Only fail() is asked: reading up to the end of the text may set the end-of-file bit,
		// which is not an error.
		if (ok)
		{
			*ok = not is.fail();
		}
		return value;
	}
}

TEST(Color, ByteRuleTable)
{
	struct Case
	{
		double in;
		uint8 out;
	};
	// The expected bytes follow from scaling by 255 and rounding to nearest: 0.998 gives 254.49
	// and so 254, 0.999 gives 254.745 and so 255, 0.002 gives 0.51 and so 1. Values outside 0..1
	// saturate, infinities included, and NaN becomes 0.
	const Case cases[] = { { 0.5, 128 }, { 1.0000001, 255 }, { 1.0, 255 }, { -0.1, 0 }, { 0.0, 0 }, { NaN, 0 },
		{ 0.998, 254 }, { 0.999, 255 }, { 1.0 / 255.0, 1 }, { 0.001, 0 }, { 0.002, 1 },
		{ std::numeric_limits<double>::infinity(), 255 }, { -std::numeric_limits<double>::infinity(), 0 } };
	for (const auto& c : cases)
	{
		EXPECT_EQ(Color::ToUint8(c.in), c.out) << c.in;
		EXPECT_TRUE(Same(Color(ColorF(c.in, c.in, c.in, c.in)), Color(c.out, c.out, c.out, c.out))) << c.in;
	}
	EXPECT_TRUE(Same(Color(ColorF(0.5, 0.5, 0.5, 1.0)), Color(128, 128, 128, 255)));
	// The second argument is a byte alpha used as it is, while the colour channels are scaled: 0.2
	// * 255 = 51 and 0.4 * 255 = 102.
	EXPECT_TRUE(Same(Color(ColorF(0.2, NaN, 0.4), 7), Color(51, 0, 102, 7)));
	EXPECT_EQ(Color::ToUint8(0.5f), 128);
}

TEST(Color, ToColorIsGreyAndOpaque)
{
	EXPECT_TRUE(Same(Color::ToColor(1.0), Color(255, 255, 255, 255)));
	EXPECT_TRUE(Same(Color::ToColor(-3.0), Color(0, 0, 0, 255)));
	EXPECT_TRUE(Same(Color::ToColor(0.5f), Color(128, 128, 128, 255)));
}

TEST(Color, LerpTruncatesAndSaturates)
{
	const Color from(10, 20, 30, 40);
	const Color to(20, 20, 20, 40);
	EXPECT_TRUE(Same(from.lerp(to, 0.5), Color(15, 20, 25, 40)));
	// t is not clamped to 0..1: 10 + 10 * 1.5 = 25 and 30 - 10 * 1.5 = 15.
	EXPECT_TRUE(Same(from.lerp(to, 1.5), Color(25, 20, 15, 40)));
	EXPECT_TRUE(Same(from.lerp(to, 0.0), from));
	EXPECT_TRUE(Same(from.lerp(to, 1.0), to));
	// Far outside 0..1 the channels saturate instead of wrapping; a NaN t gives 0.
	EXPECT_TRUE(Same(from.lerp(to, 30.0), Color(255, 20, 0, 40)));
	// Red would be 10 - 300 = -290 and blue 30 + 300 = 330, so they stop at 0 and 255. Green and
	// alpha have no difference to scale and stay put.
	EXPECT_TRUE(Same(from.lerp(to, -30.0), Color(0, 20, 255, 40)));
	EXPECT_TRUE(Same(from.lerp(to, NaN), Color(0, 0, 0, 0)));
	// The difference is truncated towards zero: 10 + 15 * 0.5 = 17.5 -> 17, 30 - 15 * 0.5 = 22.5 -> 22.
	EXPECT_TRUE(Same(Color(10, 30, 0, 0).lerp(Color(25, 15, 0, 0), 0.5), Color(17, 22, 0, 0)));
}

TEST(Color, GammaKeepsAlphaAndBlackForNonPositive)
{
	const Color c(64, 128, 255, 77);
	EXPECT_TRUE(Same(c.gamma(0.0), Color(0, 0, 0, 77)));
	EXPECT_TRUE(Same(c.gamma(-1.0), Color(0, 0, 0, 77)));
	EXPECT_TRUE(Same(c.gamma(1.0), c));
	// trunc(pow(128 / 255, 0.5) * 255) = trunc(180.66) = 180
	EXPECT_EQ(c.gamma(2.0).g, 180);
	const ColorF f(0.25, 0.5, 1.0, 0.3);
	EXPECT_EQ(f.gamma(0.0), ColorF(0.0, 0.0, 0.0, 0.3));
	// The exponent is the reciprocal of the argument: 0.25 to the power 1 / 2 is 0.5.
	EXPECT_DOUBLE_EQ(f.gamma(2.0).r, 0.5);
}

TEST(Color, SRGBCurvesUseStrictLessThan)
{
	EXPECT_DOUBLE_EQ(ColorF(0.003).applySRGBCurve().r, 0.003 * 12.92);
	// Exactly at the threshold the power branch is expected, not the linear one. The two branches
	// differ slightly there, so changing the comparison to less-or-equal would alter the result.
	EXPECT_DOUBLE_EQ(ColorF(0.0031308).applySRGBCurve().r, 1.055 * std::pow(0.0031308, 1.0 / 2.4) - 0.055);
	EXPECT_DOUBLE_EQ(ColorF(0.04).removeSRGBCurve().r, 0.04 / 12.92);
	EXPECT_DOUBLE_EQ(ColorF(0.04045).removeSRGBCurve().r, std::pow((0.04045 + 0.055) / 1.055, 2.4));
	EXPECT_EQ(ColorF(0.5, 0.5, 0.5, 0.25).removeSRGBCurve().a, 0.25);
	const ColorF round = ColorF(0.2, 0.6, 0.9).removeSRGBCurve().applySRGBCurve();
	EXPECT_NEAR(round.r, 0.2, 1e-12);
	EXPECT_NEAR(round.b, 0.9, 1e-12);
	// NaN fails the less-than test, takes the power branch and stays NaN.
	EXPECT_TRUE(std::isnan(ColorF(NaN).applySRGBCurve().r));
	// The byte value is first scaled to 128 / 255; the result agrees with Linear::Palette::Gray,
	// tested further down.
	EXPECT_NEAR(Color(128, 128, 128).removeSRGBCurve().r, 0.21586, 5e-6);
	EXPECT_NEAR(HSV(0, 0, 1).applySRGBCurve().g, 1.0, 1e-12);
}

TEST(Color, RGBToHSV)
{
	EXPECT_EQ(HSV(Color(0, 0, 255)), HSV(240.0, 1.0, 1.0, 1.0));
	const HSV grey{ Color(128, 128, 128) };
	// With equal channels the spread between largest and smallest is 0, so hue and saturation must
	// come out as 0 rather than from a division by zero.
	EXPECT_EQ(grey.h, 0.0);
	EXPECT_EQ(grey.s, 0.0);
	EXPECT_DOUBLE_EQ(grey.v, 128 / 255.0);
	EXPECT_NEAR(HSV(ColorF(0.0, 1.0, 0.0)).h, 120.0, 1e-9);
	EXPECT_NEAR(HSV(ColorF(1.0, 0.0, 1.0)).h, 300.0, 1e-9);
	// Red is the largest channel, so the hue is 60 * (0.5 - 0) / (1 - 0) = 30.
	EXPECT_NEAR(HSV(ColorF(1.0, 0.5, 0.0)).h, 30.0, 1e-9);
	// Exact equality holds because 51 / 255 is one fifth, and a correctly rounded division gives
	// the same double as the literal 0.2.
	EXPECT_EQ(HSV(Color(255, 0, 0, 51)).a, 0.2);
}

TEST(Color, HSVSectorTable)
{
	// Hue 0, 60, ... 300 at s = v = 1 walk the six sectors.
	const Color expected[6] = { Color(255, 0, 0), Color(255, 255, 0), Color(0, 255, 0), Color(0, 255, 255),
		Color(0, 0, 255), Color(255, 0, 255) };
	for (int i = 0; i < 6; ++i)
	{
		EXPECT_TRUE(Same(HSV(60.0 * i, 1.0, 1.0).toColor(), expected[i])) << i;
		EXPECT_TRUE(Same(HueToColor(60.0 * i), expected[i])) << i;
	}
	// Mid-sector, each candidate feeds its channel: h = 30 + 60i with s = 1, v = 1 gives 128 (0.5 rounded up).
	const Color middles[6] = { Color(255, 128, 0), Color(128, 255, 0), Color(0, 255, 128), Color(0, 128, 255),
		Color(128, 0, 255), Color(255, 0, 128) };
	for (int i = 0; i < 6; ++i)
	{
		EXPECT_TRUE(Same(HSV(30.0 + 60.0 * i, 1.0, 1.0).toColor(), middles[i])) << i;
		const ColorF f = HueToColorF(30.0 + 60.0 * i);
		EXPECT_TRUE(Same(Color(f), middles[i])) << i;
	}
	// s = 0.5, v = 0.8 in sector 1 (h = 90): (P1, P3, P0) = (0.6, 0.8, 0.4).
	const ColorF m = HSV(90.0, 0.5, 0.8).toColorF();
	// 90 / 60 = 1.5 lies halfway through sector 1. Red is 0.8 * (1 - 0.5 * 0.5) = 0.6, green is v
	// itself, and blue is 0.8 * (1 - 0.5) = 0.4.
	EXPECT_NEAR(m.r, 0.6, 1e-12);
	EXPECT_NEAR(m.g, 0.8, 1e-12);
	EXPECT_NEAR(m.b, 0.4, 1e-12);
}

TEST(Color, HueReductionAndSaturation)
{
	// Hues are reduced to one turn at conversion, for negative values too: -30 becomes 330, and
	// 840 below becomes 120.
	EXPECT_TRUE(Same(HSV(-30.0, 1.0, 1.0).toColor(), HSV(330.0, 1.0, 1.0).toColor()));
	EXPECT_TRUE(Same(HSV(360.0, 1.0, 1.0).toColor(), Color(255, 0, 0)));
	EXPECT_TRUE(Same(HSV(720.0 + 120.0, 1.0, 1.0).toColor(), Color(0, 255, 0)));
	// A hue just below zero rounds to exactly one turn: still sector 0, never past the table.
	EXPECT_TRUE(Same(HSV(-1e-18, 1.0, 1.0).toColor(), Color(255, 0, 0)));
	// A NaN hue has no sector of its own, yet must still give a defined colour, that of sector 0.
	EXPECT_TRUE(Same(HSV(NaN, 1.0, 1.0).toColor(), Color(255, 0, 0)));
	// s or v outside 0..1 saturate instead of narrowing out-of-range doubles.
	EXPECT_TRUE(Same(HSV(0.0, 1.0, 2.0).toColor(), Color(255, 0, 0)));
	// With s = 3 the low channels would be 1 * (1 - 3) = -2, which saturates to 0.
	EXPECT_TRUE(Same(HSV(0.0, 3.0, 1.0).toColor(), Color(255, 0, 0)));
	EXPECT_TRUE(Same(HSV(0.0, 1.0, -1.0).toColor(), Color(0, 0, 0)));
	EXPECT_TRUE(Same(HSV(0.0, 0.0, NaN).toColor(), Color(0, 0, 0)));
	EXPECT_TRUE(Same(HSV(0.0, 0.0, 1.0, 0.5).toColor(), Color(255, 255, 255, 128)));
	// An explicit alpha replaces the stored 0.5 and keeps just its low byte: 0x1FF gives 0xFF and
	// 0x120 gives 0x20.
	EXPECT_TRUE(Same(HSV(0.0, 0.0, 1.0, 0.5).toColor(0x1FF), Color(255, 255, 255, 255)));
	EXPECT_TRUE(Same(HSV(0.0, 0.0, 1.0, 0.5).toColor(0x120), Color(255, 255, 255, 0x20)));
	EXPECT_EQ(HSV(0.0, 0.0, 1.0, 0.5).toColorF(0.25).a, 0.25);
}

TEST(Color, HSVArithmetic)
{
	const HSV sum = HSV(350, 0.5, 0.5) + HSV(20, 0.8, 0.8, 0.1);
	// The hue is left unreduced at 370, saturation and value stop at 1 (0.5 + 0.8 = 1.3), and
	// alpha is the left operand's, so the 0.1 on the right has no effect.
	EXPECT_EQ(sum, HSV(370, 1.0, 1.0, 1.0));
	const HSV diff = HSV(10, 0.5, 0.5, 0.3) - HSV(20, 0.8, 0.1);
	// Subtraction mirrors this: the hue may go negative, 0.5 - 0.8 stops at 0, and the left alpha
	// of 0.3 stays.
	EXPECT_EQ(diff.h, -10.0);
	EXPECT_EQ(diff.s, 0.0);
	EXPECT_DOUBLE_EQ(diff.v, 0.4);
	EXPECT_EQ(diff.a, 0.3);
	// The hue is interpolated as a plain number, (350 + 10) / 2 = 180, and not along the short way
	// round through 0. Unlike in the sum, alpha takes part.
	EXPECT_EQ(HSV(350, 0, 0, 0).lerp(HSV(10, 1, 1, 1), 0.5), HSV(180, 0.5, 0.5, 0.5));
	EXPECT_EQ(HSV(), HSV(0, 0, 0, 1));
	EXPECT_EQ(HSV(120.0), HSV(120, 1, 1, 1));
	EXPECT_EQ(HSV::Zero(), HSV(0, 0, 0, 0));
	EXPECT_NE(HSV(NaN, 0, 0), HSV(NaN, 0, 0));
}

TEST(Color, HSVElementsByIndex)
{
	constexpr HSV hsv{ 300.0, 0.25, 0.5, 0.75 };
	const double expected[] = { 300.0, 0.25, 0.5, 0.75, 0.0, 0.0 };
	// Indices past the last element, up to the largest size_t, must give 0.0 instead of reading
	// outside the object.
	const size_t indices[] = { 0, 1, 2, 3, 4, size_t(-1) };
	for (size_t k = 0; k < std::size(indices); ++k)
	{
		EXPECT_EQ(hsv.elem(indices[k]), expected[k]) << indices[k];
	}
	static_assert(HSV(1.0, 2.0, 3.0, 4.0).elem(3) == 4.0);
}

TEST(Color, ColorCodesByLength)
{
	// The length, counted with the leading character, picks the form. Short forms double each
	// digit, so f gives 0xFF and 8 gives 0x88 = 136; forms without alpha digits are opaque.
	EXPECT_TRUE(Same(Code(U"#f80"), Color(255, 136, 0, 255)));
	EXPECT_TRUE(Same(Code(U"#12345678"), Color(0x12, 0x34, 0x56, 0x78)));
	EXPECT_TRUE(Same(Code(U"#1234"), Color(0x11, 0x22, 0x33, 0x44)));
	// A length that fits no form gives opaque black, as does the empty text.
	EXPECT_TRUE(Same(Code(U"#12"), Color(0, 0, 0, 255)));
	EXPECT_TRUE(Same(Code(U""), Color(0, 0, 0, 255)));
	EXPECT_TRUE(Same(Code(U"#aBcDeF"), Color(0xAB, 0xCD, 0xEF, 255)));
	// The first character is not examined.
	EXPECT_TRUE(Same(Code(U"x00ff00"), Color(0, 255, 0, 255)));
	// Non-hex digits decode to something, without a failure.
	(void)Code(U"#zz!");
	EXPECT_EQ(ColorF::FromCode(U"#ff0000", 7), ColorF(1.0, 0.0, 0.0, 1.0));
}

TEST(Color, ByteOrderAndPacking)
{
	const Color c(0x11, 0x22, 0x33, 0x44);
	// Red sits in the lowest byte of the packed value. FromABGR reads that layout back, whereas
	// FromRGBA takes red from the highest byte, so the same number gives the reversed colour.
	EXPECT_EQ(c.asUint32(), 0x44332211u);
	EXPECT_TRUE(Same(Color::FromABGR(0x44332211u), c));
	EXPECT_TRUE(Same(Color::FromRGBA(0x44332211u), Color(0x44, 0x33, 0x22, 0x11)));
	// Inversion is 255 minus each colour channel; alpha is left alone.
	EXPECT_TRUE(Same(~Color(10, 20, 30, 40), Color(245, 235, 225, 40)));
	EXPECT_TRUE(Same(Color::Alpha(9), Color(255, 255, 255, 9)));
	EXPECT_TRUE(Same(Color(200, 7), Color(200, 200, 200, 7)));
	EXPECT_TRUE(Same(Color(Color(1, 2, 3, 4), 99), Color(1, 2, 3, 99)));
	// Integer setters keep the low byte instead of saturating: 0x1FF becomes 255, 0x102 becomes 2,
	// and 300 further down becomes 300 - 256 = 44.
	EXPECT_TRUE(Same(Color(1, 2, 3).withR(0x1FF).withA(0x102), Color(255, 2, 3, 2)));
	Color s = Color::Zero();
	s.setRGB(7).setA(300);
	EXPECT_TRUE(Same(s, Color(7, 7, 7, 44)));
	EXPECT_EQ(Color(1, 200, 3, 4).maxRGBComponent(), 200);
	EXPECT_EQ(Color(9, 200, 3, 4).minRGBComponent(), 3);
	EXPECT_EQ(Color(9, 200, 3, 1).minComponent(), 1);
	// Here alpha counts, so the answer is 255; the RGB variants above ignore it.
	EXPECT_EQ(Color(9, 200, 3, 255).maxComponent(), 255);
}

TEST(Color, Grayscale)
{
	EXPECT_EQ(Color(255, 255, 255).grayscale0_255(), 255);
	// 100 * 0.587 + 50 * 0.299 + 200 * 0.114 = 96.45
	EXPECT_EQ(Color(50, 100, 200).grayscale0_255(), 96);
	EXPECT_NEAR(Color(50, 100, 200).grayscale(), 96.45 / 255.0, 1e-12);
	// Red contributes 0.5 * 0.299 = 0.1495 and green its full weight of 0.587.
	EXPECT_DOUBLE_EQ(ColorF(0.5, 1.0, 0.0).grayscale(), 0.587 + 0.1495);
}

TEST(Color, ColorFArithmeticKeepsAlpha)
{
	const ColorF x(0.1, 0.2, 0.3, 0.4);
	const ColorF y(0.5, 0.5, 0.5, 0.9);
	EXPECT_EQ((x + y).a, 0.4);
	EXPECT_EQ((x - y).a, 0.4);
	EXPECT_EQ((x * 2.0), ColorF(0.2, 0.4, 0.6, 0.4));
	EXPECT_EQ((2.0 * x), ColorF(0.2, 0.4, 0.6, 0.4));
	// Multiplying by another colour is the exception: alpha is multiplied as well, whereas sums,
	// differences and scalar factors keep the left one.
	EXPECT_EQ((x * y), ColorF(0.05, 0.1, 0.15, 0.4 * 0.9));
	ColorF z = x;
	z += y;
	z -= y;
	z *= 1.0;
	EXPECT_NEAR(z.g, 0.2, 1e-15);
	// Interpolation does include alpha: (0.4 + 0.9) / 2 = 0.65.
	EXPECT_EQ(x.lerp(y, 0.5).a, 0.65);
	EXPECT_EQ(x.elem(2), 0.3);
	EXPECT_EQ(x.elem(4), 0.0);
	EXPECT_NE(ColorF(NaN), ColorF(NaN));
	EXPECT_EQ(ColorF(Palette::White), ColorF(1.0, 1.0, 1.0, 1.0));
	EXPECT_EQ(ColorF(Color(255, 0, 0), 0.5), ColorF(1.0, 0.0, 0.0, 0.5));
	// Transparency is the complement of alpha, so 0.25 gives 1 - 0.25 = 0.75, unlike AlphaF below.
	EXPECT_EQ(ColorF::Transparency(0.25), ColorF(1, 1, 1, 0.75));
	EXPECT_EQ(ColorF::AlphaF(0.25), ColorF(1, 1, 1, 0.25));
	EXPECT_EQ(ColorF(0.5, 0.25), ColorF(0.5, 0.5, 0.5, 0.25));
}

TEST(Color, DefaultArgumentFromPaletteIsOpaqueWhite)
{
	// The reference binds to a temporary converted from the palette entry. Returning by value
	// matters, since that temporary is gone once the calling expression ends.
	const auto take = [](const ColorF& c = Palette::White) { return c; };
	EXPECT_EQ(take(), ColorF(1.0, 1.0, 1.0, 1.0));
}

TEST(Color, HashesAreFNV1aOverTheBytes)
{
	// FNV-1a 64 of the bytes 00 00 00 00.
	EXPECT_EQ(Color::Zero().hash(), 0x4d25767f9dce13f5ull);
	EXPECT_NE(Color(1, 2, 3, 4).hash(), Color(4, 3, 2, 1).hash());
	// The two zeros compare equal as doubles but differ in their sign bit, and the hash works on
	// the stored bytes.
	EXPECT_NE(ColorF(0.0).hash(), ColorF(-0.0).hash());
	EXPECT_EQ(HSV(1, 2, 3, 4).hash(), HSV(1, 2, 3, 4).hash());
	EXPECT_NE(HSV(1, 2, 3, 4).hash(), HSV(1, 2, 3, 5).hash());
}

TEST(Color, ReadingFromAWideStream)
{
	bool ok = false;
	EXPECT_TRUE(Same(Read<Color>(L"(1, 2, 3)", &ok), Color(1, 2, 3, 255)));
	EXPECT_TRUE(ok);
	EXPECT_TRUE(Same(Read<Color>(L"(1, 2, 3, 4)", &ok), Color(1, 2, 3, 4)));
	EXPECT_TRUE(ok);
	EXPECT_TRUE(Same(Read<Color>(L"  #0000ff", &ok), Color(0, 0, 255, 255)));
	EXPECT_TRUE(ok);
	// A component above 255 is not an error when read; its low byte is kept, 257 - 256 = 1.
	EXPECT_TRUE(Same(Read<Color>(L"(257, 2, 3)", &ok), Color(1, 2, 3, 255)));
	(void)Read<Color>(L"(1, x, 3)", &ok);
	EXPECT_FALSE(ok);
	(void)Read<Color>(L"", &ok);
	EXPECT_FALSE(ok);

	EXPECT_EQ(Read<ColorF>(L"(0.5, 0.25, 1)", &ok), ColorF(0.5, 0.25, 1.0, 1.0));
	EXPECT_TRUE(ok);
	EXPECT_EQ(Read<ColorF>(L"(0.5, 0.25, 1, 0.125)", &ok), ColorF(0.5, 0.25, 1.0, 0.125));
	// The last pair of digits is alpha: 0x80 is 128, hence 128 / 255 and not exactly 0.5.
	EXPECT_EQ(Read<ColorF>(L"#ff000080", &ok), ColorF(1.0, 0.0, 0.0, 128 / 255.0));
	EXPECT_TRUE(ok);

	EXPECT_EQ(Read<HSV>(L"(120, 0.5, 0.25, 1)", &ok), HSV(120, 0.5, 0.25, 1.0));
	EXPECT_TRUE(ok);
	(void)Read<HSV>(L"(120, 0.5, 0.25)", &ok);
	// HSV text needs all four components, whereas the colour types accept three and take alpha as
	// opaque.
	EXPECT_FALSE(ok);
}

TEST(Color, WideStreamOutputIsBracketed)
{
	std::wostringstream os;
	os << Color(255, 128, 0, 255);
	EXPECT_EQ(os.str(), L"(255, 128, 0, 255)");
}

TEST(Color, LinearPaletteSamples)
{
	EXPECT_EQ(Linear::Palette::Gray, ColorF(0.21586, 0.21586, 0.21586, 1.0));
	// The linear entries are rounded to five decimals: byte 1 gives 1 / 255 / 12.92 = 0.0003035,
	// stored as 0.0003. They correspond to the byte colour (1, 2, 3) checked below.
	EXPECT_EQ(Linear::Palette::DefaultLetterbox, ColorF(0.0003, 0.00061, 0.00091, 1.0));
	EXPECT_EQ(Linear::Palette::DefaultBackground, ColorF(0.00335, 0.00802, 0.01521, 1.0));
	EXPECT_TRUE(Same(Palette::DefaultLetterbox, Color(1, 2, 3, 255)));
	EXPECT_TRUE(Same(Palette::DefaultBackground, Color(11, 22, 33, 255)));
	EXPECT_TRUE(Same(Palette::Lightgoldenrodyellow, Color(250, 250, 210)));
	EXPECT_TRUE(Same(Palette::Darkslategrey, Palette::Darkslategray));
}

TEST(Color, TextForms)
{
	EXPECT_EQ(Color(255, 0, 0, 255).toHex(), String(U"FF0000"));
	// The hex text leaves alpha out and pads each channel to two digits.
	EXPECT_EQ(Color(1, 2, 3, 0).toHex(), String(U"010203"));
	EXPECT_EQ(Color(0, 0, 0).toHex(), String(U"000000"));
	EXPECT_TRUE(Same(Color(StringView(U"#f80")), Color(255, 136, 0, 255)));
	EXPECT_EQ(ColorF(StringView(U"#0000ff")), ColorF(0.0, 0.0, 1.0, 1.0));
	EXPECT_EQ(Fmt(U"{}", Color(255, 128, 0, 255)), String(U"(255, 128, 0, 255)"));
	// The width applies to the finished text: twelve characters are padded with eight spaces to
	// reach 20.
	EXPECT_EQ(Fmt(U"[{:>20}]", Color(1, 2, 3, 4)), String(U"[        (1, 2, 3, 4)]"));
}

TEST(Color, FormattedAndParsed)
{
	EXPECT_EQ(Format(Color(255, 128, 0, 255)), String(U"(255, 128, 0, 255)"));
	EXPECT_EQ(Format(ColorF(0.5, 0.25, 1.0, 1.0)), String(U"(0.5, 0.25, 1, 1)"));
	// At most five decimals are written and trailing zeros are dropped, so 0.123456789 becomes
	// 0.12346 and 1.0 becomes 1.
	EXPECT_EQ(Format(HSV(240.0, 1.0, 0.123456789)), String(U"(240, 1, 0.12346, 1)"));
	EXPECT_EQ(Fmt(U"{}", ColorF(0.5, 0.25, 1.0, 1.0)), String(U"(0.5, 0.25, 1, 1)"));
	// A precision applies to each component in turn. 0.25 is an exact tie in binary and rounds to
	// the even digit, 0.2.
	EXPECT_EQ(Fmt(U"{:.1f}", ColorF(0.5, 0.25, 1.0, 1.0)), String(U"(0.5, 0.2, 1.0, 1.0)"));
	EXPECT_EQ(Fmt(U"{}", HSV(10, 0.5, 0.5, 1)), String(U"(10, 0.5, 0.5, 1)"));

	EXPECT_TRUE(Same(Parse<Color>(U"(1, 2, 3)"), Color(1, 2, 3, 255)));
	EXPECT_TRUE(Same(Parse<Color>(U"#0000ff"), Color(0, 0, 255, 255)));
	EXPECT_EQ(Parse<ColorF>(U"(0.5, 0.5, 0.5, 0.5)"), ColorF(0.5, 0.5, 0.5, 0.5));
	EXPECT_EQ(Parse<HSV>(U"(120, 1, 1, 1)"), HSV(120, 1, 1, 1));
	EXPECT_THROW((void)Parse<Color>(U"(1, x)"), ParseError);
	try
	{
		(void)Parse<ColorF>(U"nothing");
		// Reached only when the parse did not throw; without it the test would pass with the catch
		// block never run.
		ADD_FAILURE() << "no ParseError";
	}
	catch (const ParseError& e)
	{
		EXPECT_NE(String(e.what()).indexOf(U"ColorF"), String::npos) << Format(e);
	}
	EXPECT_TRUE(Same(ParseOr<Color>(U"", Color(9, 9, 9)), Color(9, 9, 9)));
}

TEST(Color, VectorViews)
{
	const ColorF c(0.1, 0.2, 0.3, 0.4);
	// The Float4 view narrows each component to float, so it is compared with float literals; the
	// other views keep doubles.
	EXPECT_EQ(c.toFloat4(), Float4(0.1f, 0.2f, 0.3f, 0.4f));
	EXPECT_EQ(c.toVec4(), Vec4(0.1, 0.2, 0.3, 0.4));
	EXPECT_EQ(c.rg(), Vec2(0.1, 0.2));
	EXPECT_EQ(c.gb(), Vec2(0.2, 0.3));
	EXPECT_EQ(c.ba(), Vec2(0.3, 0.4));
	EXPECT_EQ(c.rgb(), Vec3(0.1, 0.2, 0.3));
	EXPECT_EQ(c.gba(), Vec3(0.2, 0.3, 0.4));
	EXPECT_EQ(c.bgr(), Vec3(0.3, 0.2, 0.1));
	EXPECT_EQ(c.rgb0(), Vec4(0.1, 0.2, 0.3, 0.0));
	EXPECT_EQ(c.rgb1(), Vec4(0.1, 0.2, 0.3, 1.0));
	EXPECT_EQ(c.argb(), Vec4(0.4, 0.1, 0.2, 0.3));
	EXPECT_EQ(c.abgr(), Vec4(0.4, 0.3, 0.2, 0.1));
	EXPECT_EQ(ColorF(Vec3(0.5, 0.6, 0.7)), ColorF(0.5, 0.6, 0.7, 1.0));
	EXPECT_EQ(ColorF(Vec4(0.5, 0.6, 0.7, 0.8)), ColorF(0.5, 0.6, 0.7, 0.8));
	EXPECT_EQ(HSV(10, 0.5, 0.25, 0.125).hsva(), Vec4(10, 0.5, 0.25, 0.125));
	EXPECT_EQ(HSV(10, 0.5, 0.25, 0.125).hsv(), Vec3(10, 0.5, 0.25));
}
