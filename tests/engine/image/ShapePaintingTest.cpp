// Shapes painted into images: discs, rings and ellipses against a per-pixel evaluation of their formulas over the
// whole image, then the verbs, frames, arrows, clipping and the input that must paint nothing.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/image/Image.hpp"
#include "PngTestSupport.hpp"

namespace vlk::shape_painting
{
	namespace
	{
		// As width and height differ, swapped axes show up. HolesStayUnpainted reads
		// image[30][31], so H must stay above 30 and W above 31; images are indexed [y][x].
		constexpr int32 W = 40;
		constexpr int32 H = 32;

		/// (c * w + d * (255 - w)) / 255 on r, g, b, and on alpha too when asked.
		Color Blended(Color d, const Color c, const int w, const bool alphaToo)
		{
			// The integer division truncates, and the tests compare exactly, so the order of
			// operations matters. For c 240 over d 100 at weight 128: (30720 + 12700) / 255 =
			// 170.27, giving 170. Weight 255 gives c itself and 0 leaves d; w must stay within 0
			// to 255 for the result to fit uint8.
			d.r = uint8((c.r * w + d.r * (255 - w)) / 255);
			d.g = uint8((c.g * w + d.g * (255 - w)) / 255);
			d.b = uint8((c.b * w + d.b * (255 - w)) / 255);
			if (alphaToo)
			{
				d.a = uint8((c.a * w + d.a * (255 - w)) / 255);
			}
			return d;
		}

		// Takes four draws from the caller's generator for each pixel, so changing the size or
		// moving a call changes whatever is drawn from that generator afterwards.
		Image Noise(std::mt19937& random, const int32 w = W, const int32 h = H)
		{
			Image image{ std::size_t(w), std::size_t(h) };
			for (Color& c : image)
			{
				c = Color{ uint8(random()), uint8(random()), uint8(random()), uint8(random()) };
			}
			return image;
		}

		/// The pixel after a fully covering "overwrite" or "paint".
		Color Full(const Color d, const Color c, const bool overwrite)
		{
			return (overwrite ? c : Blended(d, c, c.a, false));
		}

		/// A partly covering pixel of coverage f in [0, 1): overwrite blends all four channels by trunc(f * 255); paint
		/// blends r, g, b by trunc(f * 255) for an opaque colour and by trunc(f * alpha) otherwise.
		Color Part(const Color d, const Color c, const double f, const bool overwrite)
		{
			// For f = 0.5 the weight is int(127.5) = 127 with overwrite or an opaque colour, but
			// int(64.0) = 64 when painting with alpha 128. The last argument makes overwrite carry
			// alpha along with the other channels.
			const double scale = ((overwrite || (c.a == 255)) ? 255.0 : double(c.a));
			return Blended(d, c, int(f * scale), overwrite);
		}

		/// Whether pixel p lies in the window [trunc(from), trunc(to)) of one axis.
		bool InWindow(const int32 p, const double from, const double to)
		{
			// Truncation goes towards zero, so a window from -0.7 to 3.9 holds pixels 0, 1 and 2,
			// and one from -3 to 0.9 holds nothing inside the image.
			return (p >= std::trunc(from)) && (p < std::trunc(to));
		}

		Image ExpectedDisc(const Image& background, const Circle& s, const Color c, const bool aa, const bool overwrite)
		{
			Image out = background;
			// Paint opens its window one pixel earlier than overwrite: with s.x - s.r = 4.3, at
			// column 3 instead of 4. Both close at the same column.
			const double start = (overwrite ? 0.0 : 1.0);
			for (int32 py = 0; py < out.height(); ++py)
			{
				for (int32 px = 0; px < out.width(); ++px)
				{
					if (!InWindow(px, s.x - s.r - start, s.x + s.r + 1) ||
						!InWindow(py, s.y - s.r - start, s.y + s.r + 1))
					{
						continue;
					}
					Color& d = out[py][px];
					if (!aa)
					{
						// Measured from the pixel's index, not its middle, with half a pixel added
						// to the radius. A radius of 0 thus takes a whole-numbered centre's own
						// pixel (0 <= 0.25) and none of its neighbours (1 > 0.25).
						if (std::pow(s.x - px, 2) + std::pow(s.y - py, 2) <= std::pow(s.r + 0.5, 2))
						{
							d = Full(d, c, overwrite);
						}
						continue;
					}
					// Here the distance runs from the middle of the pixel. The result is how deep
					// that point lies within s.r + 0.5, so the edge fades over one pixel. A cover
					// of exactly 1 goes to Part, where the weight is already the full 255 or
					// alpha, and matches Full.
					const double cover = (s.r + 0.5) - std::hypot(px + 0.5 - s.x, py + 0.5 - s.y);
					if (cover > 1)
					{
						d = Full(d, c, overwrite);
					}
					else if (cover > 0)
					{
						d = Part(d, c, cover, overwrite);
					}
				}
			}
			return out;
		}

		Image ExpectedRing(const Image& background, const Circle& s, const double t1, const double t2, const Color c,
			const bool aa, const bool overwrite)
		{
			Image out = background;
			// The sign is lost in the square: with s.r = 1 and t1 = 4 the sum is -2.5 and lo is
			// 6.25, so without antialiasing pixels nearer than 2.5 are left out although the inner
			// thickness exceeds the radius.
			const double lo = std::pow(s.r - t1 + 0.5, 2);
			const double hi = std::pow(s.r + t2 + 0.5, 2);
			for (int32 py = 0; py < out.height(); ++py)
			{
				for (int32 px = 0; px < out.width(); ++px)
				{
					if (!InWindow(px, s.x - s.r - t2, s.x + s.r + 1 + t2) ||
						!InWindow(py, s.y - s.r - t2, s.y + s.r + 1 + t2))
					{
						continue;
					}
					Color& d = out[py][px];
					// Unlike the antialiased disc, the ring measures from the pixel's index in
					// both modes.
					const double e2 = std::pow(s.x - px, 2) + std::pow(s.y - py, 2);
					if (!aa)
					{
						if ((lo <= e2) && (e2 <= hi))
						{
							d = Full(d, c, overwrite);
						}
						continue;
					}
					const double e = std::sqrt(e2);
					// u and v lie half a pixel outside the two plain limits, giving a one-pixel
					// fade at each edge. For s.r = 10, t1 = 2, t2 = 1 the limits are 8.5 and 11.5,
					// so u = 8 and v = 12: e = 8.25 has cover 0.25, 9 to 11 is full and 11.5 has
					// cover 0.5.
					const double u = std::sqrt(lo) - 0.5;
					const double v = std::sqrt(hi) + 0.5;
					if ((e <= u) || (e >= v))
					{
						continue;
					}
					// The inner fade is tested first, so it decides where the band is thin enough
					// for both to overlap, as with s.r = 10 and t1 = t2 = 0.25.
					if (e < u + 1)
					{
						d = Part(d, c, e - u, overwrite);
					}
					else if (e > v - 1)
					{
						d = Part(d, c, v - e, overwrite);
					}
					else
					{
						d = Full(d, c, overwrite);
					}
				}
			}
			return out;
		}

		Image ExpectedEllipse(const Image& background, const Ellipse& s, const Color c, const bool overwrite)
		{
			Image out = background;
			for (int32 py = 0; py < out.height(); ++py)
			{
				for (int32 px = 0; px < out.width(); ++px)
				{
					// The ellipse equation with both radii widened by 0.5, multiplied out so that
					// nothing is divided. For { 10, 10, 6, 3 } pixel (16, 11) gives 1 * 42.25 + 36
					// * 12.25 = 483.25, within 42.25 * 12.25 = 517.56, so it is filled. The window
					// applies as well and can cut the right and bottom edges.
					if (InWindow(px, s.x - s.a, s.x + s.a + 1) && InWindow(py, s.y - s.b, s.y + s.b + 1) &&
						(std::pow(py - s.y, 2) * std::pow(s.a + 0.5, 2) +
								std::pow(px - s.x, 2) * std::pow(s.b + 0.5, 2) <=
							std::pow(s.a + 0.5, 2) * std::pow(s.b + 0.5, 2)))
					{
						out[py][px] = Full(out[py][px], c, overwrite);
					}
				}
			}
			return out;
		}

		/// Centres inside and around the image, several straddling each edge and the top-left corner.
		Vec2 Centre(std::mt19937& random, const int i)
		{
			// i % 6 of 4 and 5 both reach the default, which spreads centres from -10 to 50 across
			// and -10 to 42 down. Braced values are evaluated left to right, so x takes the first
			// draw.
			std::uniform_real_distribution<double> fraction{ 0.0, 1.0 };
			switch (i % 6)
			{
			case 0:
				return { -3 + 6 * fraction(random), -3 + 6 * fraction(random) };
			case 1:
				return { W - 3 + 6 * fraction(random), H * fraction(random) };
			case 2:
				return { W * fraction(random), H - 3 + 6 * fraction(random) };
			case 3:
				return { -5 + 10 * fraction(random), H * fraction(random) };
			default:
				return { -10 + (W + 20) * fraction(random), -10 + (H + 20) * fraction(random) };
			}
		}

		int CountDifferences(const Image& a, const Image& b)
		{
			// Both images must have the same size, since a's bounds index b.
			int n = 0;
			for (int32 y = 0; y < a.height(); ++y)
			{
				for (int32 x = 0; x < a.width(); ++x)
				{
					n += (a[y][x] != b[y][x]);
				}
			}
			return n;
		}

		constexpr Color Red{ 255, 0, 0, 255 };
		constexpr Color HalfGreen{ 20, 240, 60, 128 };
	}

	TEST(ShapePainting, DiscsRingsAndEllipsesFollowTheirFormulasEverywhere)
	{
		// The seed makes a failing shape reproducible with one standard library; the distributions
		// may give other values in another.
		std::mt19937 random{ 4242 };
		std::uniform_real_distribution<double> radius{ 0.0, 20.0 };
		std::uniform_real_distribution<double> thickness{ 0.0, 6.0 };
		int failures = 0;
		for (int i = 0; (i < 600) && (failures < 10); ++i)
		{
			const Circle circle{ Centre(random, i), radius(random) };
			const Ellipse ellipse{ circle.center, radius(random), radius(random) };
			const double t1 = thickness(random);
			const double t2 = thickness(random);
			// Two bits of i run through the four pairs: 0 is antialiased Red, 1 plain Red, 2
			// antialiased HalfGreen, 3 plain HalfGreen.
			const bool aa = (i % 2 == 0);
			const Color color = ((i / 2) % 2 == 0) ? Red : HalfGreen;
			const Image background = Noise(random);
			const std::string what = "shape " + std::to_string(i) + " at (" + std::to_string(circle.x) + ", " +
				std::to_string(circle.y) + ") r " + std::to_string(circle.r) + (aa ? " aa" : "") + " alpha " +
				std::to_string(color.a);
			for (const bool overwrite : { false, true })
			{
				Image disc = background;
				overwrite ? circle.overwrite(disc, color, aa) : circle.paint(disc, color, aa);
				const int discDiff = CountDifferences(disc, ExpectedDisc(background, circle, color, aa, overwrite));
				Image ring = background;
				overwrite ? circle.overwriteFrame(ring, t1, t2, color, aa) : circle.paintFrame(ring, t1, t2, color, aa);
				const int ringDiff =
					CountDifferences(ring, ExpectedRing(background, circle, t1, t2, color, aa, overwrite));
				Image filled = background;
				overwrite ? ellipse.overwrite(filled, color) : ellipse.paint(filled, color);
				const int ellipseDiff =
					CountDifferences(filled, ExpectedEllipse(background, ellipse, color, overwrite));
				if (discDiff || ringDiff || ellipseDiff)
				{
					++failures;
					ADD_FAILURE() << what << (overwrite ? " overwrite" : " paint") << ": disc " << discDiff << ", ring "
								  << ringDiff << " (t " << t1 << ", " << t2 << "), ellipse " << ellipseDiff
								  << " pixels differ";
				}
			}
		}
	}

	TEST(ShapePainting, RadiusZeroDiscAndTheTopLeftCorner)
	{
		const Image black{ std::size_t(W), std::size_t(H), Color{ 0, 0, 0, 255 } };
		Image image = black;
		Circle{ 5, 5, 0 }.overwrite(image, Red, Antialiased::No);
		EXPECT_EQ(CountDifferences(image, black), 1);
		EXPECT_EQ(image[5][5], Red);
		image = black;
		// Antialiased distances run to pixel middles: the four nearest to (5, 5) are 0.707 away,
		// more than 0.5, so neither verb leaves a mark.
		Circle{ 5, 5, 0 }.overwrite(image, Red, Antialiased::Yes);
		Circle{ 5, 5, 0 }.paint(image, Red, Antialiased::Yes);
		EXPECT_EQ(CountDifferences(image, black), 0);

		// A disc over the top-left corner: the paint window would start before the first pixel.
		image = black;
		// The window starts at trunc(0.5 - 3 - 1) = -3. The limit is 3.5 squared, 12.25: pixel (0,
		// 3) has 0.25 + 6.25 = 6.5 and is in, pixel (4, 0) has 12.25 + 0.25 = 12.5 and is just
		// out.
		Circle{ 0.5, 0.5, 3 }.paint(image, Red, Antialiased::No);
		EXPECT_EQ(image[0][0], Red);
		EXPECT_EQ(image[3][0], Red);
		EXPECT_EQ(image[0][4], black[0][4]);
		EXPECT_EQ(image[H - 1][W - 1], black[H - 1][W - 1]) << "nothing wraps round to the last row";
	}

	TEST(ShapePainting, PaintKeepsAlphaOverwriteSetsIt)
	{
		using Painter = std::function<void(Image&, const Color&)>;
		struct Row
		{
			const char* what;
			Painter paint;
			Painter overwrite;
			// Set for the arrow alone; it relaxes the check from equal to blue to alpha above 0.
			bool antialiasedOverwrite = false;
		};
		const Polygon square{ Array<Vec2>{ { 4, 4 }, { 12, 4 }, { 12, 12 }, { 4, 12 } } };
		const LineString zigzag{ { 2, 2 }, { 12, 10 }, { 20, 2 } };
		const Row rows[] = {
			{ "point",
				[](Image& i, const Color& c) {
					Point{ 3, 3 }.paint(i, c);
				},
				[](Image& i, const Color& c) {
					Point{ 3, 3 }.overwrite(i, c);
				} },
			{ "rect",
				[](Image& i, const Color& c) {
					Rect{ 2, 2, 5, 5 }.paint(i, c);
				},
				[](Image& i, const Color& c) {
					Rect{ 2, 2, 5, 5 }.overwrite(i, c);
				} },
			{ "rect frame",
				[](Image& i, const Color& c) {
					Rect{ 2, 2, 9, 9 }.paintFrame(i, 1, 1, c);
				},
				[](Image& i, const Color& c) {
					Rect{ 2, 2, 9, 9 }.overwriteFrame(i, 1, 1, c);
				} },
			{ "rectf",
				[](Image& i, const Color& c) {
					RectF{ 2.5, 2.5, 5, 5 }.paint(i, c);
				},
				[](Image& i, const Color& c) {
					RectF{ 2.5, 2.5, 5, 5 }.overwrite(i, c);
				} },
			{ "circle",
				[](Image& i, const Color& c) {
					Circle{ 10, 10, 4 }.paint(i, c, false);
				},
				[](Image& i, const Color& c) {
					Circle{ 10, 10, 4 }.overwrite(i, c, false);
				} },
			{ "ring",
				[](Image& i, const Color& c) {
					Circle{ 10, 10, 6 }.paintFrame(i, 1, 1, c, false);
				},
				[](Image& i, const Color& c) {
					Circle{ 10, 10, 6 }.overwriteFrame(i, 1, 1, c, false);
				} },
			{ "ellipse",
				[](Image& i, const Color& c) {
					Ellipse{ 10, 10, 6, 3 }.paint(i, c);
				},
				[](Image& i, const Color& c) {
					Ellipse{ 10, 10, 6, 3 }.overwrite(i, c);
				} },
			{ "line",
				[](Image& i, const Color& c) {
					Line{ 1, 1, 20, 9 }.paint(i, 3, c);
				},
				[](Image& i, const Color& c) {
					Line{ 1, 1, 20, 9 }.overwrite(i, 3, c, Antialiased::No);
				} },
			{ "line string", [&](Image& i, const Color& c) { zigzag.paint(i, 2, c); },
				[&](Image& i, const Color& c) { zigzag.overwrite(i, 2, c, Antialiased::No); } },
			{ "triangle",
				[](Image& i, const Color& c) {
					Triangle{ { 2, 2 }, { 20, 4 }, { 6, 18 } }.paint(i, c);
				},
				[](Image& i, const Color& c) {
					Triangle{ { 2, 2 }, { 20, 4 }, { 6, 18 } }.overwrite(i, c, false);
				} },
			{ "quad",
				[](Image& i, const Color& c) {
					Quad{ { 2, 2 }, { 20, 2 }, { 20, 9 }, { 2, 9 } }.paint(i, c);
				},
				[](Image& i, const Color& c) {
					Quad{ { 2, 2 }, { 20, 2 }, { 20, 9 }, { 2, 9 } }.overwrite(i, c, false);
				} },
			{ "polygon", [&](Image& i, const Color& c) { square.paint(i, c); },
				[&](Image& i, const Color& c) { square.overwrite(i, c, Antialiased::No); } },
			{ "round rect",
				[](Image& i, const Color& c) {
					RoundRect{ 2, 2, 20, 12, 4 }.paint(i, c);
				},
				[](Image& i, const Color& c) {
					RoundRect{ 2, 2, 20, 12, 4 }.overwrite(i, c, false);
				} },
			// Arrows overwrite antialiased, so only their inner pixels become opaque.
			{ "arrow",
				[](Image& i, const Color& c) {
					Line{ 2, 8, 30, 8 }.paintArrow(i, 3, { 8, 8 }, c);
				},
				[](Image& i, const Color& c) {
					Line{ 2, 8, 30, 8 }.overwriteArrow(i, 3, { 8, 8 }, c);
				},
				true },
		};
		// Alpha 0 separates the verbs: paint must leave it at 0 and overwrite must raise it. The
		// other channels differ from blue, so a painted pixel can be told from an untouched one.
		const Color clear{ 10, 20, 30, 0 };
		const Color blue{ 0, 0, 255, 255 };
		for (const Row& row : rows)
		{
			Image painted{ std::size_t(W), std::size_t(H), clear };
			row.paint(painted, blue);
			Image overwritten{ std::size_t(W), std::size_t(H), clear };
			row.overwrite(overwritten, blue);
			int changed = 0;
			for (int32 y = 0; y < H; ++y)
			{
				for (int32 x = 0; x < W; ++x)
				{
					const Color p = painted[y][x];
					if (p != clear)
					{
						++changed;
						EXPECT_EQ(p, (Color{ 0, 0, 255, 0 })) << row.what << " at " << x << ", " << y;
					}
					// Every pixel that paint changed, overwrite made opaque (or, at antialiased edges, less clear).
					if ((p != clear) && !row.antialiasedOverwrite)
					{
						EXPECT_EQ(overwritten[y][x], blue) << row.what << " at " << x << ", " << y;
					}
					else if (p != clear)
					{
						EXPECT_GT(overwritten[y][x].a, 0) << row.what << " at " << x << ", " << y;
					}
				}
			}
			EXPECT_GT(changed, 0) << row.what;
		}
	}

	TEST(ShapePainting, ThickHalfTransparentLineStringBlendsOverlapsOnce)
	{
		// Out and back over the same pixels, with round joins piling up at every point.
		const LineString line{ { 3, 10 }, { 30, 10 }, { 3, 12 }, { 30, 14 } };
		const Color grey{ 100, 100, 100, 255 };
		Image image{ std::size_t(W), std::size_t(H), grey };
		line.paint(image, 5, HalfGreen);
		// Alpha 0 gives weight 0, and d * 255 / 255 is d again, so this second call must leave no
		// trace.
		line.paintClosed(image, 5, Color{ 0, 0, 0, 0 });
		// One blend takes r from 100 to (20 * 128 + 100 * 127) / 255 = 59; a second would give 39,
		// so a pixel blended again where segments overlap fails the comparison.
		const Color once = Blended(grey, HalfGreen, HalfGreen.a, false);
		int changed = 0;
		for (const Color& c : image)
		{
			if (c != grey)
			{
				++changed;
				EXPECT_EQ(c, once);
			}
		}
		EXPECT_GT(changed, 100);

		// Line with thickness: a paint of 0 paints nothing, while a line string's 0 paints one-pixel lines.
		Image line0{ std::size_t(W), std::size_t(H), grey };
		Line{ 2, 2, 20, 2 }.paint(line0, 0, Red);
		EXPECT_EQ(CountDifferences(line0, Image{ std::size_t(W), std::size_t(H), grey }), 0);
		LineString{ { 2, 2 }, { 20, 2 } }.paint(line0, 0, Red);
		// Columns 2 to 20 inclusive make 19 pixels. The image can be reused because the Line above
		// left it unchanged.
		EXPECT_EQ(CountDifferences(line0, Image{ std::size_t(W), std::size_t(H), grey }), 19);
	}

	TEST(ShapePainting, HolesStayUnpainted)
	{
		const Polygon holed{ Array<Vec2>{ { 2, 2 }, { 30, 2 }, { 30, 28 }, { 2, 28 } },
			Array<Array<Vec2>>{ Array<Vec2>{ { 10, 10 }, { 10, 20 }, { 20, 20 }, { 20, 10 } } } };
		ASSERT_EQ(holed.num_holes(), 1u);
		const Color grey{ 100, 100, 100, 255 };
		// 0 is paint, 1 is overwrite without antialiasing and 2 with it. The probes keep away from
		// the edges, so the same colours hold for all three.
		for (const int verb : { 0, 1, 2 })
		{
			Image image{ std::size_t(W), std::size_t(H), grey };
			if (verb == 0)
			{
				holed.paint(image, Red);
			}
			else
			{
				holed.overwrite(image, Red, (verb == 2));
			}
			EXPECT_EQ(image[15][15], grey) << verb;
			EXPECT_EQ(image[12][12], grey) << verb;
			EXPECT_EQ(image[5][5], Red) << verb;
			EXPECT_EQ(image[25][25], Red) << verb;
			EXPECT_EQ(image[30][31], grey) << verb;
		}
		// The offset forms move the whole polygon, hole included.
		Image moved{ std::size_t(W), std::size_t(H), grey };
		// Corners are moved first and truncated afterwards: the left edge goes from 2 to
		// trunc(6.7) = 6 and the hole spans 14 to 24 across and 11 to 21 down. Column 5, inside
		// the unmoved shape, must therefore stay grey.
		holed.paint(moved, 4.7, 1.2, Red);
		EXPECT_EQ(moved[16][19], grey);
		EXPECT_EQ(moved[16][8], Red);
		EXPECT_EQ(moved[16][5], grey);
	}

	TEST(ShapePainting, FramesAndFilledFormsAgreeWithTheirOutlines)
	{
		std::mt19937 random{ 77 };
		const Image background = Noise(random);
		const auto same = [&](const std::function<void(Image&)>& a, const std::function<void(Image&)>& b) {
			Image x = background;
			Image y = background;
			a(x);
			b(y);
			// The second half rejects agreement between two calls that both drew nothing.
			return (CountDifferences(x, y) == 0) && (CountDifferences(x, background) > 0);
		};

		const Quad quad{ { 3.5, 4.2 }, { 30.1, 2.9 }, { 35.7, 25.5 }, { 6.9, 28.0 } };
		const LineString corners{ quad.p0, quad.p1, quad.p2, quad.p3 };
		EXPECT_TRUE(same([&](Image& i) { quad.paintFrame(i, 3, HalfGreen); },
			[&](Image& i) { corners.paintClosed(i, 3, HalfGreen); }));
		EXPECT_TRUE(same([&](Image& i) { quad.overwriteFrame(i, 3, Red, Antialiased::Yes); },
			[&](Image& i) { corners.overwriteClosed(i, 3, Red, Antialiased::Yes); }));

		const Triangle triangle{ { 3.5, 4.2 }, { 30.1, 2.9 }, { 20.7, 25.5 } };
		EXPECT_TRUE(same([&](Image& i) { triangle.paintFrame(i, 2, HalfGreen); },
			[&](Image& i) {
				LineString{ triangle.p0, triangle.p1, triangle.p2 }.paintClosed(i, 2, HalfGreen);
			}));

		const RoundRect roundRect{ 4.5, 3.5, 30, 22, 6 };
		EXPECT_TRUE(same([&](Image& i) { roundRect.paint(i, HalfGreen); },
			[&](Image& i) { roundRect.asPolygon(24).paint(i, HalfGreen); }));
		EXPECT_TRUE(same([&](Image& i) { roundRect.overwrite(i, Red, Antialiased::Yes); },
			[&](Image& i) { roundRect.asPolygon(24).overwrite(i, Red, Antialiased::Yes); }));

		// The rounded frame runs along the outline pushed out by (outer - inner) / 2.
		const Color grey{ 100, 100, 100, 255 };
		Image frame{ std::size_t(W), std::size_t(H), grey };
		// The shift is (4 - 0) / 2 = 2, so the top edge at y = 5 and the left edge at x = 5 become
		// lines through 3, which is where the red probes sit.
		RoundRect{ 5, 5, 30, 20, 4 }.overwriteFrame(frame, 0, 4, Red, Antialiased::No);
		EXPECT_EQ(frame[3][20], Red) << "the band lies outside the rectangle";
		EXPECT_EQ(frame[6][20], grey) << "and not inside it";
		EXPECT_EQ(frame[15][3], Red);
		EXPECT_EQ(frame[15][20], grey);

		// A rectangle's frame is the outer rectangle less the inner one.
		Image rect{ std::size_t(W), std::size_t(H), grey };
		Rect{ 10, 8, 20, 12 }.overwriteFrame(rect, 2, 1, Red);
		for (int32 y = 0; y < H; ++y)
		{
			for (int32 x = 0; x < W; ++x)
			{
				// outer grows the rectangle by 1: 10 - 1 = 9 to 30 + 1 = 31 across. inner shrinks
				// it by 2: 12 to 28. Ends are exclusive.
				const bool outer = (9 <= x) && (x < 31) && (7 <= y) && (y < 21);
				const bool inner = (12 <= x) && (x < 28) && (10 <= y) && (y < 18);
				EXPECT_EQ(rect[y][x], ((outer && !inner) ? Red : grey)) << x << ", " << y;
			}
		}

		// A RectF is truncated towards zero first.
		Image truncated{ std::size_t(W), std::size_t(H), grey };
		// Position and size are truncated separately, giving 1, 0, 3, 2, which is 6 pixels.
		// Rounding -0.5 down to -1 would lose a row and leave 3.
		RectF{ 1.9, -0.5, 3.7, 2.2 }.overwrite(truncated, Red);
		Image direct{ std::size_t(W), std::size_t(H), grey };
		Rect{ 1, 0, 3, 2 }.overwrite(direct, Red);
		EXPECT_EQ(CountDifferences(truncated, direct), 0);
		EXPECT_EQ(CountDifferences(truncated, Image{ std::size_t(W), std::size_t(H), grey }), 6);
	}

	TEST(ShapePainting, ArrowsCoverShaftAndHeads)
	{
		const Color grey{ 100, 100, 100, 255 };
		Image single{ std::size_t(W), std::size_t(H), grey };
		// The head takes the last 10 pixels, from x = 26 to the tip at 36. One pixel past its base
		// it is about 9 high, so (27, 19), 3 below the axis, is inside; the shaft reaches only 2
		// to either side, which leaves (15, 20) grey.
		Line{ 4, 16, 36, 16 }.paintArrow(single, 4, { 10, 10 }, Red);
		EXPECT_EQ(single[16][15], Red) << "shaft";
		EXPECT_EQ(single[20][15], grey) << "beside the shaft";
		EXPECT_EQ(single[19][27], Red) << "head";
		EXPECT_EQ(single[19][13], grey) << "no head at the start";
		Image twoHeads{ std::size_t(W), std::size_t(H), grey };
		Line{ 4, 16, 36, 16 }.overwriteDoubleHeadedArrow(twoHeads, 4, { 10, 10 }, Red);
		EXPECT_EQ(twoHeads[19][27], Red);
		EXPECT_EQ(twoHeads[19][13], Red);
		Image painted{ std::size_t(W), std::size_t(H), grey };
		Line{ 4, 16, 36, 16 }.paintDoubleHeadedArrow(painted, 4, { 10, 10 }, Red);
		Line{ 4, 16, 36, 16 }.overwriteArrow(painted, 4, { 10, 10 }, Red);
		EXPECT_EQ(painted[19][13], Red);
		EXPECT_EQ(painted[19][27], Red);
	}

	TEST(ShapePainting, RefusedThicknessLeavesTheImageAndLogsOnce)
	{
		std::mt19937 random{ 5 };
		const Image background = Noise(random);
		test::LogCapture log;
		Image image = background;
		Line{ 2, 2, 30, 20 }.overwrite(image, 40000, Red);
		EXPECT_EQ(CountDifferences(image, background), 0);
		ASSERT_EQ(log.lines().size(), 1u);
		EXPECT_EQ(log.lines()[0].severity, LogSeverity::Fail);
		EXPECT_TRUE(log.lines()[0].text.starts_with("❌ Line::overwrite(): OpenCV refused the drawing"))
			<< log.lines()[0].text;

		log.clear();
		const LineString line{ { 2, 2 }, { 30, 20 }, { 5, 25 } };
		// -1 and 32768 are just outside the accepted 0 to 32767. Each refused call logs one line
		// under its own name, and clear() above keeps the earlier line out of the count.
		line.overwrite(image, -1, Red);
		line.overwriteClosed(image, 32768, Red);
		EXPECT_EQ(CountDifferences(image, background), 0);
		ASSERT_EQ(log.lines().size(), 2u);
		EXPECT_TRUE(log.lines()[0].text.starts_with("❌ LineString::overwrite(): "));
		EXPECT_TRUE(log.lines()[1].text.starts_with("❌ LineString::overwriteClosed(): "));

		// The largest thickness OpenCV takes draws.
		log.clear();
		// At this thickness the band covers the whole image, so even the corner pixel off the path
		// turns red.
		line.overwrite(image, 32767, Red, Antialiased::No);
		EXPECT_EQ(image[0][0], Red);
		EXPECT_TRUE(log.lines().empty());
	}

	TEST(ShapePainting, InputThatPaintsNothing)
	{
		// constexpr lets the lambdas with empty captures read these values.
		constexpr double nan = std::numeric_limits<double>::quiet_NaN();
		constexpr double inf = std::numeric_limits<double>::infinity();
		using Painter = std::function<void(Image&)>;
		struct Row
		{
			const char* what;
			Painter painter;
		};
		const Polygon square{ Array<Vec2>{ { 4, 4 }, { 12, 4 }, { 12, 12 }, { 4, 12 } } };
		const Row rows[] = {
			{ "circle at NaN",
				[](Image& i) {
					Circle{ nan, 5, 3 }.overwrite(i, Red);
				} },
			{ "circle of infinite radius",
				[](Image& i) {
					Circle{ 5, 5, inf }.paint(i, Red);
				} },
			{ "ring of NaN thickness",
				[](Image& i) {
					Circle{ 5, 5, 3 }.overwriteFrame(i, nan, 1, Red);
				} },
			{ "ellipse at infinity",
				[](Image& i) {
					Ellipse{ 5, -inf, 3, 3 }.overwrite(i, Red);
				} },
			{ "rectf at NaN",
				[](Image& i) {
					RectF{ nan, 0, 10, 10 }.overwrite(i, Red);
				} },
			{ "line to NaN",
				[](Image& i) {
					Line{ 0, 0, nan, 10 }.overwrite(i, Red);
				} },
			{ "line beyond 32767",
				[](Image& i) {
					// The line would cross the image along row 2, so this shows that a shape with
					// one end past the limit is dropped whole and not clipped.
					Line{ 2, 2, 32768, 2 }.paint(i, 3, Red);
				} },
			{ "line beyond -32767",
				[](Image& i) {
					Line{ 2, 2, -32768.5, 2 }.overwrite(i, 3, Red);
				} },
			{ "line string through NaN",
				[](Image& i) {
					LineString{ { 2, 2 }, { nan, 5 }, { 9, 9 } }.paint(i, Red);
				} },
			{ "line string beyond 32767",
				[](Image& i) {
					LineString{ { 2, 2 }, { 5, 40000 } }.overwriteClosed(i, 2, Red);
				} },
			{ "triangle at infinity",
				[](Image& i) {
					Triangle{ { 2, 2 }, { inf, 5 }, { 9, 9 } }.overwrite(i, Red);
				} },
			{ "quad beyond 32767",
				[](Image& i) {
					Quad{ { 2, 2 }, { 9, 2 }, { 9, 9 }, { 2, 50000 } }.paint(i, Red);
				} },
			{ "polygon moved beyond 32767", [&](Image& i) { square.overwrite(i, 32760.0, 0.0, Red); } },
			{ "polygon moved by NaN",
				[&](Image& i) {
					square.paint(i, Vec2{ nan, 0 }, Red);
				} },
			{ "empty polygon", [](Image& i) { Polygon{}.overwrite(i, Red); } },
			{ "empty line string", [](Image& i) { LineString{}.overwrite(i, 3, Red); } },
			{ "rect with no width",
				[](Image& i) {
					// The outer thickness of 1 would still leave a band around an empty rectangle,
					// yet none is drawn.
					Rect{ 5, 5, 0, 5 }.overwriteFrame(i, 1, 1, Red);
				} },
			{ "point outside",
				[](Image& i) {
					// In contiguous rows, column W of row 0 would be the first pixel of row 1, so
					// a point that wrapped round would show.
					Point{ W, 0 }.overwrite(i, Red);
					Point{ -1, 0 }.paint(i, Red);
				} },
			{ "shapes outside",
				[](Image& i) {
					Circle{ -30, -30, 10 }.overwrite(i, Red);
					Rect{ W, 0, 10, 10 }.overwrite(i, Red);
					Triangle{ { -20, -20 }, { -5, -20 }, { -5, -2 } }.paint(i, Red);
					LineString{ { -30, 5 }, { -2, 5 } }.overwrite(i, Red);
				} },
		};
		std::mt19937 random{ 9 };
		const Image background = Noise(random);
		test::LogCapture log;
		for (const Row& row : rows)
		{
			Image image = background;
			row.painter(image);
			EXPECT_EQ(CountDifferences(image, background), 0) << row.what;
			Image empty;
			row.painter(empty);
			EXPECT_TRUE(empty.isEmpty()) << row.what;
		}
		// Unlike a refused thickness, this input is ignored silently; the capture spans the whole
		// table.
		EXPECT_TRUE(log.lines().empty());

		// Just inside the limit, the same shapes draw.
		Image image = background;
		Line{ 2, 2, 32767, 2 }.paint(image, 3, Red);
		// Paint keeps the old alpha, so the expected pixel joins Red's r, g, b with the
		// background's alpha.
		EXPECT_EQ(image[2][10], (Color{ Red, background[2][10].a }));
	}
}
