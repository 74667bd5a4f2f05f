/*
 * Checks how one image is drawn onto another by overwrite, paint and stamp: where the pixels land,
 * how they are clipped and what colour results. Single-pixel helpers reduce a blend to one source,
 * one destination and one tint, which lets worked examples and random inputs be compared directly.
 * The integer form serves as the reference for the vector forms, and a floating-point formula
 * bounds the rounding error of them all. A last test then ties whole-image painting back to the
 * single-pixel results.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <vector>
#include "engine/image/Image.hpp"
#include "engine/image/ImagePainting.hpp"

using namespace vlk;
using detail::PaintForm;

namespace
{
	constexpr Color White{ 255, 255, 255, 255 };
	constexpr Color Marker{ 9, 9, 9, 9 };

	Image Numbered(std::size_t w, std::size_t h)
	{
		Image image{ w, h };
		for (int32 y = 0; y < image.height(); ++y)
		{
			for (int32 x = 0; x < image.width(); ++x)
			{
				// Red and green hold the position, so a misplaced pixel shows up in a comparison.
				// Alpha 255 lets an untinted paint or stamp reproduce the source colour exactly.
				image[y][x] = Color{ uint8(x), uint8(y), uint8(100 + x + y), 255 };
			}
		}
		return image;
	}

	/// The forms this processor can run.
	std::vector<PaintForm> Forms()
	{
		// The integer form needs no processor feature, so the list is never empty. The vector
		// forms are added after a run-time check, because executing an unsupported instruction
		// would end the test program.
		std::vector<PaintForm> forms{ PaintForm::Integer };
		if (__builtin_cpu_supports("ssse3"))
		{
			forms.push_back(PaintForm::SSSE3);
		}
		if (__builtin_cpu_supports("sse4.1"))
		{
			forms.push_back(PaintForm::SSE41);
		}
		return forms;
	}

	Color PaintOne(PaintForm form, Color s, Color d, Color k)
	{
		const Image src{ 1, 1, s };
		Image dst{ 1, 1, d };
		detail::PaintWithForm(form, src, dst, 0, 0, k);
		return dst[0][0];
	}

	// Goes through the public call, so unlike PaintOne it cannot choose a form.
	Color StampOne(Color s, Color d, Color k)
	{
		const Image src{ 1, 1, s };
		Image dst{ 1, 1, d };
		src.stamp(dst, 0, 0, k);
		return dst[0][0];
	}

	/// The exact value that each tint case's integer formula truncates.
	double RealBlend(int s, int d, Color k, int sa, int kc)
	{
		// The combined weight of source and tint alpha, from 0 to 255 * 255 = 65025. The divisors
		// below follow from how many factors of 255 each case multiplies in: 255, its square 65025
		// or its cube 16581375.
		const double w = double(sa) * k.a;
		if ((k.r == 255) && (k.g == 255) && (k.b == 255))
		{
			if (k.a == 255)
			{
				return (d * (255.0 - sa) + s * double(sa)) / 255.0;
			}
			return (s * w + d * (65025.0 - w)) / 65025.0;
		}
		if (k.a < 255)
		{
			// Tinting the source brings in a third factor of 255, so the destination term is
			// multiplied by 255 as well to share the divisor.
			return (double(s) * kc * w + d * (65025.0 - w) * 255.0) / 16581375.0;
		}
		return (double(kc) * s * sa + d * (255.0 - sa) * 255.0) / 65025.0;
	}
}

TEST(ImagePainting, PlacementAndClipping)
{
	const Image src = Numbered(4, 4);
	Image dst{ 3, 3, Marker };
	// Source pixel (2, 3) lands on (0, 0). Of the 4 x 4 source, columns 2 and 3 of row 3 are all
	// that remain inside.
	src.overwrite(dst, Point(-2, -3));
	// Only columns 0..1 of row 0 change, read from (2, 3).
	EXPECT_EQ(dst[0][0], src[3][2]);
	EXPECT_EQ(dst[0][1], src[3][3]);
	for (int32 y = 0; y < 3; ++y)
	{
		for (int32 x = 0; x < 3; ++x)
		{
			if ((y != 0) || (x > 1))
			{
				EXPECT_EQ(dst[y][x], Marker) << x << "," << y;
			}
		}
	}

	Image painted{ 3, 3, Marker };
	// The source alpha is 255, so its colour replaces the marker's completely, while paint keeps
	// the destination's alpha.
	src.paint(painted, -2, -3);
	EXPECT_EQ(painted[0][1], Color(src[3][3].r, src[3][3].g, src[3][3].b, Marker.a));
	EXPECT_EQ(painted[1][0], Marker);

	// Centred forms: a 5 x 5 image at (10, 10) starts at (8, 8).
	const Image five = Numbered(5, 5);
	Image big{ 20, 20, Marker };
	five.overwriteAt(big, Point(10, 10));
	EXPECT_EQ(big[8][8], five[0][0]);
	EXPECT_EQ(big[12][12], five[4][4]);
	// Five pixels from 8 end at 12, so 7 and 13 are the first untouched positions on either side.
	EXPECT_EQ(big[7][8], Marker);
	EXPECT_EQ(big[13][12], Marker);
	// The destination is fully transparent, so stamp copies the source pixel with its alpha.
	Image stamped{ 20, 20, Color{ 0, 0, 0, 0 } };
	five.stampAt(stamped, 10, 10);
	EXPECT_EQ(stamped[8][8], five[0][0]);
	// Paint does not write alpha, so the destination must already have 255 for the whole pixel to
	// equal the source.
	Image paintedAt{ 20, 20, Color{ 0, 0, 0, 255 } };
	five.paintAt(paintedAt, Point(10, 10), White);
	EXPECT_EQ(paintedAt[12][12], five[4][4]);
	EXPECT_EQ(paintedAt[7][7], Color(0, 0, 0, 255));

	// Wholly outside, far outside, and empty images change nothing.
	Image untouched{ 3, 3, Marker };
	// Both placements miss by exactly one column: 3 is just past the right edge, and four columns
	// from -4 end at -1.
	src.overwrite(untouched, 3, 0);
	src.overwrite(untouched, -4, 0);
	// Adding the source size to a position of 2147483647 overflows 32 bits, so clipping has to
	// cope with positions at both ends of the range.
	src.paint(untouched, 2147483647, -2147483647 - 1);
	src.stampAt(untouched, -2147483647 - 1, 2147483647);
	Image{}.overwrite(untouched, 0, 0);
	EXPECT_EQ(untouched, Image(3, 3, Marker));
}

TEST(ImagePainting, PaintingIntoItselfDoesNothing)
{
	Image image = Numbered(4, 4);
	const Image before = image;
	// Offset by one, the source and destination areas overlap, so a real draw would read pixels it
	// had already changed. The contract checked here is that nothing happens.
	image.paint(image, 1, 1, Color{ 10, 20, 30, 40 });
	image.stamp(image, 1, 1);
	image.overwrite(image, 1, 1);
	EXPECT_EQ(image, before);
}

TEST(ImagePainting, WorkedExamples)
{
	for (const PaintForm form : Forms())
	{
		// Red gives 255 * 128 / 255 = 128 and blue 255 * 127 / 255 = 127. The destination alpha of
		// 200 stays.
		EXPECT_EQ(PaintOne(form, Color(255, 0, 0, 128), Color(0, 0, 255, 200), White), Color(128, 0, 127, 200))
			<< int(form);
		// A transparent source leaves the destination in every form and tint.
		for (const Color k : { White, Color(255, 255, 255, 77), Color(10, 200, 30, 77), Color(10, 200, 30, 255) })
		{
			EXPECT_EQ(PaintOne(form, Color(255, 9, 7, 0), Color(3, 4, 5, 6), k), Color(3, 4, 5, 6)) << int(form);
		}
	}
	// With destination alpha 0 the source is copied unblended. With 255, on the next line, the
	// colours blend as in paint and the larger alpha wins.
	EXPECT_EQ(StampOne(Color(255, 0, 0, 128), Color(0, 0, 255, 0), White), Color(255, 0, 0, 128));
	EXPECT_EQ(StampOne(Color(255, 0, 0, 128), Color(0, 0, 255, 255), White), Color(128, 0, 127, 255));
	// A transparent source under stamp: nothing unless the destination is transparent too.
	EXPECT_EQ(StampOne(Color(255, 9, 7, 0), Color(3, 4, 5, 6), White), Color(3, 4, 5, 6));
	EXPECT_EQ(StampOne(Color(255, 9, 7, 0), Color(3, 4, 5, 0), White), Color(255, 9, 7, 0));
}

TEST(ImagePainting, StampTintCases)
{
	// A coloured tint onto a transparent destination copies the tinted source, alpha scaled by the tint's.
	EXPECT_EQ(StampOne(Color(200, 100, 50, 180), Color(0, 0, 0, 0), Color(255, 128, 0, 255)), Color(200, 50, 0, 180));
	// Green is 100 * 128 / 255 = 50 and alpha 180 * 100 / 255 = 70, both truncated. The
	// destination's 7s have no part in the result.
	EXPECT_EQ(StampOne(Color(200, 100, 50, 180), Color(7, 7, 7, 0), Color(255, 128, 0, 100)), Color(200, 50, 0, 70));
	EXPECT_EQ(
		StampOne(Color(200, 100, 50, 180), Color(7, 7, 7, 0), Color(255, 255, 255, 100)), Color(200, 100, 50, 70));

	// Other destinations keep the blend arithmetic; alpha becomes the larger of both.
	// White, translucent tint: w = 180 * 100 = 18000, wa = 70.
	EXPECT_EQ(StampOne(Color(200, 100, 50, 180), Color(10, 20, 30, 40), Color(255, 255, 255, 100)),
		Color(uint8((10 * 47025 + 200 * 18000) / 65025), uint8((20 * 47025 + 100 * 18000) / 65025),
			uint8((30 * 47025 + 50 * 18000) / 65025), 70));
	// Coloured, translucent tint.
	EXPECT_EQ(StampOne(Color(200, 100, 50, 180), Color(10, 20, 30, 250), Color(255, 128, 0, 100)),
		Color(uint8((200u * 255 * 18000 + 10u * 47025 * 255) / 16581375),
			uint8((100u * 128 * 18000 + 20u * 47025 * 255) / 16581375), uint8((0u + 30u * 47025 * 255) / 16581375),
			250));
	// Coloured, opaque tint.
	EXPECT_EQ(StampOne(Color(200, 100, 50, 180), Color(10, 20, 30, 40), Color(255, 128, 0, 255)),
		Color(uint8((255u * 200 * 180 + 10u * 75 * 255) / 65025), uint8((128u * 100 * 180 + 20u * 75 * 255) / 65025),
			uint8((30u * 75 * 255) / 65025), 180));
	// Source and tint are both opaque, so the destination's weight is 0 and the tinted source
	// remains: green 128 * 100 / 255 = 50.
	EXPECT_EQ(
		StampOne(Color(200, 100, 50, 255), Color(10, 20, 30, 40), Color(255, 128, 0, 255)), Color(200, 50, 0, 255));
}

TEST(ImagePainting, EveryFormAgreesOnAMillionRandomPairs)
{
	// The fixed seed gives the same pairs in each run, so a reported pair index can be reproduced.
	std::mt19937 rng{ 2026 };
	const auto forms = Forms();
	int worstVector = 0;
	double worstReal = 0.0;
	for (int i = 0; i < 1000000; ++i)
	{
		const uint32 a = rng(), b = rng(), c = rng();
		const Color s{ uint8(a), uint8(a >> 8), uint8(a >> 16), uint8(a >> 24) };
		const Color d{ uint8(b), uint8(b >> 8), uint8(b >> 16), uint8(b >> 24) };
		// Each tint case a quarter of the time, with the boundary alphas 0 and 255 appearing often.
		Color k{ uint8(c), uint8(c >> 8), uint8(c >> 16), uint8(c >> 24) };
		// The top two bits of the draw choose the tint case. The remainders by 255 give 0 to 254,
		// which keeps a value off 255 and so stops a tint from slipping into another case.
		switch ((c >> 30) & 3)
		{
		case 0:
			k = White;
			break;
		case 1:
			k = Color(255, 255, 255, uint8(c % 255));
			break;
		case 2:
			k.a = uint8((c >> 24) % 255);
			k.r = uint8(k.r % 255);
			break;
		default:
			k.a = 255;
			k.g = uint8(k.g % 255);
			break;
		}

		const Color integer = PaintOne(PaintForm::Integer, s, d, k);
		for (const PaintForm form : forms)
		{
			const Color result = (form == PaintForm::Integer) ? integer : PaintOne(form, s, d, k);
			ASSERT_EQ(result.a, d.a);
			// Each row holds the result, the integer form's result, the source and the destination
			// for one channel.
			const int channels[3][4] = { { result.r, integer.r, s.r, d.r }, { result.g, integer.g, s.g, d.g },
				{ result.b, integer.b, s.b, d.b } };
			const uint8 kc[3] = { k.r, k.g, k.b };
			for (int ch = 0; ch < 3; ++ch)
			{
				const int vectorDiff = std::abs(channels[ch][0] - channels[ch][1]);
				const double realDiff =
					std::abs(channels[ch][0] - RealBlend(channels[ch][2], channels[ch][3], k, s.a, kc[ch]));
				worstVector = std::max(worstVector, vectorDiff);
				worstReal = std::max(worstReal, realDiff);
				// Vector forms may round differently from the integer form, but by at most one
				// step.
				ASSERT_LE(vectorDiff, 1) << "form " << int(form) << " pair " << i;
				// Truncation loses less than 1, so the bound is strict: a difference of a full
				// step from the real value is already an error.
				ASSERT_LT(realDiff, 1.0) << "form " << int(form) << " pair " << i;
			}
		}
	}
	EXPECT_LE(worstVector, 1);
	EXPECT_LT(worstReal, 1.0);
}

TEST(ImagePainting, FormsOverWholeImagesMatchPixelByPixel)
{
	// The row walk of each form over a clipped placement, against single-pixel results.
	std::mt19937 rng{ 5 };
	Image src{ 17, 9 };
	Image dst{ 13, 11 };
	for (Color& c : src)
	{
		const uint32 v = rng();
		c = Color{ uint8(v), uint8(v >> 8), uint8(v >> 16), uint8(v >> 24) };
	}
	for (Color& c : dst)
	{
		const uint32 v = rng();
		c = Color{ uint8(v), uint8(v >> 8), uint8(v >> 16), uint8(v >> 24) };
	}
	const Color k{ 200, 180, 90, 140 };
	for (const PaintForm form : Forms())
	{
		// Each form starts from a fresh copy, because painting changes its destination.
		Image out = dst;
		// The 17 columns from -3 reach column 13, so all 13 destination columns are covered, and
		// rows 4 to 10 take source rows 0 to 6. A run of 13 is no multiple of four, so a walk in
		// groups of four pixels also has to handle a remainder.
		detail::PaintWithForm(form, src, out, -3, 4, k);
		for (int32 y = 0; y < dst.height(); ++y)
		{
			for (int32 x = 0; x < dst.width(); ++x)
			{
				const bool inside = (y >= 4) && (x < 14);
				// The expected pixel comes from the same form, since forms may differ from each
				// other by one step and this comparison is exact.
				const Color expected = inside ? PaintOne(form, src[y - 4][x + 3], dst[y][x], k) : dst[y][x];
				ASSERT_EQ(out[y][x], expected) << int(form) << " at " << x << "," << y;
			}
		}
	}
}
