/*
 * Draws small synthetic masks and checks the polygons traced from them: validity, bounds, area,
 * hole count and the inputs that give no polygon. Each test builds its mask, traces it and checks
 * the result, mostly through two shared helpers for ring validity and bounds. The expected
 * coordinates are worked out by hand from the drawn rectangles, so the tests also pin the
 * half-pixel convention of the outline.
 */
#include <gtest/gtest.h>
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/image/Image.hpp"

using namespace vlk;

namespace
{
	constexpr Color Clear{ 255, 255, 255, 0 };
	constexpr Color Opaque{ 0, 0, 0, 255 };

	/// Transparent w x h with opaque rectangles [x0..x1] x [y0..y1] (inclusive).
	Image Shapes(const std::size_t w, const std::size_t h, std::initializer_list<std::array<int, 4>> rects,
		const Color on = Opaque)
	{
		Image image{ w, h, Clear };
		for (const auto& r : rects)
		{
			for (int y = r[1]; y <= r[3]; ++y)
			{
				for (int x = r[0]; x <= r[2]; ++x)
				{
					image[y][x] = on;
				}
			}
		}
		return image;
	}

	// The ASSERT leaves this helper only, so after an empty polygon the calling test still runs
	// its own remaining checks.
	void ExpectValid(const Polygon& polygon)
	{
		ASSERT_FALSE(polygon.isEmpty());
		EXPECT_EQ(detail::ValidatePolygonRings(polygon.outer().data(), polygon.outer().size(), polygon.holes()),
			PolygonValidationResult::Valid);
	}

	void ExpectBounds(const Polygon& polygon, const double x0, const double y0, const double x1, const double y1)
	{
		const RectF& box = polygon.boundingRect();
		EXPECT_DOUBLE_EQ(box.x, x0);
		EXPECT_DOUBLE_EQ(box.y, y0);
		EXPECT_DOUBLE_EQ(box.x + box.w, x1);
		EXPECT_DOUBLE_EQ(box.y + box.h, y1);
	}
}

TEST(ImageOutline, RectangleThroughThePixelCentresOfTheDoubledMask)
{
	// Doubling gives pixel x the columns 2x and 2x + 1, so pixels 2 to 5 span 4 to 11, which
	// halves to 2.0 and 5.5. That is why a side of four pixels measures 3.5.
	const Image image = Shapes(20, 10, { { 2, 3, 5, 6 } });
	for (const AllowHoles holes : { AllowHoles::Yes, AllowHoles::No })
	{
		const Polygon polygon = image.alphaToPolygon(160, holes);
		ExpectValid(polygon);
		EXPECT_EQ(polygon.outer().size(), 4u);
		EXPECT_EQ(polygon.num_holes(), 0u);
		ExpectBounds(polygon, 2.0, 3.0, 5.5, 6.5);
		EXPECT_DOUBLE_EQ(polygon.area(), 3.5 * 3.5);
		// Centring subtracts half the image size, 10 and 5 here: 2.0 - 10 = -8.0 on the left and
		// 6.5 - 5 = 1.5 at the bottom.
		const Polygon centred = image.alphaToPolygonCentered(160, holes);
		ExpectBounds(centred, -8.0, -2.0, -4.5, 1.5);
	}
	ExpectBounds(Image(6, 4, Opaque).alphaToPolygon(), 0.0, 0.0, 5.5, 3.5);
	EXPECT_EQ(Image(6, 4, Opaque).alphaToPolygon().num_holes(), 0u);
}

TEST(ImageOutline, HolesLargestAndTouchingCorners)
{
	// A 9 x 9 ring with a 3 x 3 hole.
	Image ring = Shapes(12, 12, { { 1, 1, 9, 9 } });
	for (int y = 4; y <= 6; ++y)
	{
		for (int x = 4; x <= 6; ++x)
		{
			ring[y][x] = Clear;
		}
	}
	const Polygon withHole = ring.alphaToPolygon(160, AllowHoles::Yes);
	ExpectValid(withHole);
	ASSERT_EQ(withHole.num_holes(), 1u);
	const Polygon filled = ring.alphaToPolygon(160, AllowHoles::No);
	ExpectValid(filled);
	EXPECT_EQ(filled.num_holes(), 0u);
	EXPECT_GT(filled.area(), withHole.area());

	// Two squares meeting at one corner: the repeated contour point is nudged apart, the result stays valid.
	const Image touching = Shapes(10, 10, { { 1, 1, 3, 3 }, { 4, 4, 6, 6 } });
	ExpectValid(touching.alphaToPolygon(160, AllowHoles::Yes));
	ExpectValid(touching.alphaToPolygon(160, AllowHoles::No));

	// Of two blobs, the larger.
	const Image blobs = Shapes(30, 10, { { 1, 1, 3, 3 }, { 10, 1, 20, 8 } });
	ExpectBounds(blobs.alphaToPolygon(), 10.0, 1.0, 20.5, 8.5);
	ExpectBounds(blobs.alphaToPolygon(160, AllowHoles::No), 10.0, 1.0, 20.5, 8.5);
}

TEST(ImageOutline, ThresholdsChannelsAndEmptyResults)
{
	EXPECT_TRUE(Image(8, 8, Clear).alphaToPolygon().isEmpty());
	// Alpha 255 is not strictly above 255, so even opaque pixels drop out at this threshold.
	EXPECT_TRUE(Image(8, 8, Opaque).alphaToPolygon(255).isEmpty());
	EXPECT_TRUE(Image{}.alphaToPolygon().isEmpty());
	EXPECT_TRUE(Image{}.grayscaleToPolygonCentered().isEmpty());
	// Strictly above: alpha 160 is out at the default threshold, 161 in.
	EXPECT_TRUE(Image(4, 4, Color{ 0, 0, 0, 160 }).alphaToPolygon().isEmpty());
	EXPECT_FALSE(Image(4, 4, Color{ 0, 0, 0, 161 }).alphaToPolygon().isEmpty());

	// The grey form reads red only: here red marks the shape and alpha the opposite.
	Image grey = Shapes(20, 10, { { 2, 3, 5, 6 } }, Color{ 200, 0, 0, 0 });
	for (int y = 0; y < 10; ++y)
	{
		for (int x = 0; x < 20; ++x)
		{
			// The background left by Shapes has red 255, which the grey form would take for shape.
			// Red 0 with alpha 255 makes it background by red and shape by alpha.
			if (grey[y][x] == Clear)
			{
				grey[y][x] = Color{ 0, 255, 255, 255 };
			}
		}
	}
	ExpectBounds(grey.grayscaleToPolygon(), 2.0, 3.0, 5.5, 6.5);
	ExpectBounds(grey.grayscaleToPolygonCentered(), -8.0, -2.0, -4.5, 1.5);
	// The shape's red is exactly 200, so it fails the strict comparison.
	EXPECT_TRUE(grey.grayscaleToPolygon(200).isEmpty());
}
