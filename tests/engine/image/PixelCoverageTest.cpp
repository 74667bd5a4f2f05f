/*
 * Checks the lists of pixel indices that the coverage functions return, with OpenCV's drawing as
 * the reference. The random test draws each shape twice, once into an OpenCV mask and once through
 * a detail function, then compares the two index lists. Both sides number pixels as y * width + x
 * in ascending order, so equal vectors mean equal sets of pixels. The edge case test uses small
 * shapes whose pixels can be worked out by hand, along with clipped, oversized and empty input.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <vector>
#include <opencv2/imgproc.hpp>
#include "engine/image/PixelCoverage.hpp"

using namespace vlk;

namespace
{
	constexpr int32 W = 64;
	constexpr int32 H = 48;

	// Turns a mask into the form the coverage functions return: in a 64-wide mask, pixel (3, 2)
	// becomes 2 * 64 + 3 = 131. An all-zero mask gives an empty list, which is what a shape wholly
	// outside the image has to match.
	std::vector<uint32> Indices(const cv::Mat& mask)
	{
		std::vector<cv::Point> points;
		cv::findNonZero(mask, points);
		std::vector<uint32> indices;
		for (const cv::Point& p : points)
		{
			indices.push_back(uint32(p.y * mask.cols + p.x));
		}
		std::sort(indices.begin(), indices.end());
		return indices;
	}

	std::vector<uint32> Vec(const Array<uint32>& a)
	{
		return a.asVector();
	}

	std::vector<cv::Point> ToCv(const std::vector<Point>& points)
	{
		std::vector<cv::Point> result;
		for (const Point& p : points)
		{
			result.emplace_back(p.x, p.y);
		}
		return result;
	}

	/// Indices of the pixels in rows y0..y1, columns x0..x1 of a W-wide image.
	std::vector<uint32> Box(int32 width, int32 x0, int32 x1, int32 y0, int32 y1)
	{
		std::vector<uint32> result;
		for (int32 y = y0; y <= y1; ++y)
		{
			for (int32 x = x0; x <= x1; ++x)
			{
				result.push_back(uint32(y * width + x));
			}
		}
		return result;
	}

	bool StrictlyAscending(const Array<uint32>& list)
	{
		// The predicate is >=, so the search stops at a duplicate as well as at a step backwards.
		// Lists of zero or one element pass.
		return std::adjacent_find(list.begin(), list.end(), [](uint32 a, uint32 b) { return a >= b; }) == list.end();
	}
}

TEST(PixelCoverage, MatchesOpenCVOnRandomShapes)
{
	// The fixed seed makes a reported shape number stand for the same shape on each run. Adding or
	// removing a draw changes all the shapes after it.
	std::mt19937 rng{ 1 };
	// Gives -40 to side + 39, so x runs from -40 to 103 for W = 64 and many shapes cross the
	// border or miss the image. The cast to signed comes before the subtraction, since an unsigned
	// result would wrap below zero.
	auto coordinate = [&](int32 side) { return int32(rng() % uint32(side + 80)) - 40; };
	auto point = [&]() { return Point{ coordinate(W), coordinate(H) }; };
	auto points = [&](int n) {
		std::vector<Point> result;
		for (int i = 0; i < n; ++i)
		{
			result.push_back(point());
		}
		return result;
	};

	int mismatches = 0;
	for (int shape = 0; shape < 5000; ++shape)
	{
		cv::Mat mask(H, W, CV_8UC1, cv::Scalar(0));
		Array<uint32> ours;
		// The kinds take turns: 5000 shapes are 714 full rounds of 7 plus 2, so kinds 0 and 1 get
		// 715 shapes and the others 714.
		const int kind = shape % 7;
		std::string what;
		if (kind <= 1)
		{
			const bool closed = (kind == 1);
			const auto pts = points(2 + int(rng() % 7));
			const int32 thickness = 1 + int32(rng() % 9);
			cv::polylines(mask, std::vector<std::vector<cv::Point>>{ ToCv(pts) }, closed, cv::Scalar(255), thickness,
				cv::LINE_8, 0);
			ours = detail::LineStringCoverage(pts, thickness, closed, W, H);
			what = closed ? "closed polyline" : "open polyline";
		}
		else if (kind == 2 || kind == 3)
		{
			const auto pts = points(kind + 1);
			// Four random corners may form a concave or self-crossing quad. OpenCV's convex fill
			// is the reference even then, so QuadCoverage has to reproduce its pixels for such
			// input too.
			cv::fillConvexPoly(mask, ToCv(pts), cv::Scalar(255), cv::LINE_8, 0);
			if (kind == 2)
			{
				const Point corners[3] = { pts[0], pts[1], pts[2] };
				ours = detail::TriangleCoverage(corners, W, H);
				what = "triangle";
			}
			else
			{
				const Point corners[4] = { pts[0], pts[1], pts[2], pts[3] };
				ours = detail::QuadCoverage(corners, W, H);
				what = "quad";
			}
		}
		else if (kind == 4)
		{
			std::vector<std::vector<cv::Point>> cvContours;
			std::vector<Array<Point>> contours;
			// One or two rings follow the first, giving two or three contours. They are placed at
			// random and may cross or lie apart, so the even-odd rule of fillPoly decides what is
			// inside, not the position in the list.
			const int holes = 1 + int(rng() % 2);
			for (int c = 0; c <= holes; ++c)
			{
				const auto pts = points(3 + int(rng() % 6));
				cvContours.push_back(ToCv(pts));
				contours.emplace_back(pts.begin(), pts.end());
			}
			cv::fillPoly(mask, cvContours, cv::Scalar(255), cv::LINE_8, 0);
			ours = detail::PolygonCoverage(contours, W, H);
			what = "polygon with holes";
		}
		else if (kind == 5)
		{
			const Point a = point(), b = point();
			cv::line(mask, { a.x, a.y }, { b.x, b.y }, cv::Scalar(255), 1, cv::LINE_8, 0);
			ours = detail::ThinLineCoverage(a, b, W, H);
			what = "thin line";
		}
		else
		{
			const Point c = point();
			const int32 r = int32(rng() % 31);
			cv::circle(mask, { c.x, c.y }, r, cv::Scalar(255), cv::FILLED, cv::LINE_8, 0);
			ours = detail::FilledCircleCoverage(c, r, W, H);
			what = "filled circle";
		}
		ASSERT_TRUE(StrictlyAscending(ours)) << what;
		if (Vec(ours) != Indices(mask))
		{
			++mismatches;
			ADD_FAILURE() << "shape " << shape << " (" << what << ") differs: " << ours.size() << " pixels, OpenCV "
						  << Indices(mask).size();
			// Gives up at the eleventh mismatch, so that a broad break does not flood the output.
			if (mismatches > 10)
			{
				return;
			}
		}
	}
}

TEST(PixelCoverage, EdgeCases)
{
	// A thickness-3 line: the quadrilateral of half-width 2 plus a disc of radius 2 at each end, rows 0..4.
	const Array<uint32> thick = detail::LineCoverage({ 2, 2 }, { 8, 2 }, 3, 16, 8);
	ASSERT_TRUE(StrictlyAscending(thick));
	// Dividing an index by the image width of 16 gives its row. As the list is ascending, its ends
	// hold the lowest and highest rows.
	EXPECT_EQ(thick.front() / 16, 0u);
	EXPECT_EQ(thick.back() / 16, 4u);
	for (uint32 row = 0; row <= 4; ++row)
	{
		EXPECT_TRUE(std::binary_search(thick.begin(), thick.end(), row * 16 + 5)) << row;
	}
	// On the centre row the discs extend the line by 2 at both ends: columns 2 to 8 become 0 to
	// 10.
	EXPECT_TRUE(std::binary_search(thick.begin(), thick.end(), 2 * 16 + 0));
	EXPECT_TRUE(std::binary_search(thick.begin(), thick.end(), 2 * 16 + 10));

	// A closed line string of two points: there and back, each pixel once.
	const Point two[2] = { { 0, 0 }, { 5, 0 } };
	EXPECT_EQ(Vec(detail::LineStringCoverage(two, 1, true, 8, 4)), Box(8, 0, 5, 0, 0));
	EXPECT_EQ(Vec(detail::LineStringCoverage(two, 1, false, 8, 4)), Box(8, 0, 5, 0, 0));

	// A hole's interior is out, its outline in.
	const std::vector<Array<Point>> rings{ Array<Point>{ { 0, 0 }, { 9, 0 }, { 9, 9 }, { 0, 9 } },
		Array<Point>{ { 3, 3 }, { 6, 3 }, { 6, 6 }, { 3, 6 } } };
	const Array<uint32> holed = detail::PolygonCoverage(rings, 10, 10);
	// The binary searches need the ascending order. (4, 4) and (5, 5) lie strictly inside the
	// hole, which spans 3 to 6, while (3, 3) and (4, 6) lie on its outline.
	EXPECT_FALSE(std::binary_search(holed.begin(), holed.end(), 4u * 10 + 4));
	EXPECT_FALSE(std::binary_search(holed.begin(), holed.end(), 5u * 10 + 5));
	EXPECT_TRUE(std::binary_search(holed.begin(), holed.end(), 3u * 10 + 3));
	EXPECT_TRUE(std::binary_search(holed.begin(), holed.end(), 6u * 10 + 4));
	EXPECT_TRUE(std::binary_search(holed.begin(), holed.end(), 1u * 10 + 1));

	// Clipped to the image.
	EXPECT_EQ(Vec(detail::LineCoverage({ -10, 5 }, { 10, 5 }, 1, 4, 10)), Box(4, 0, 3, 5, 5));

	// Outside the 16.16 range: nothing, not a wrapped column.
	EXPECT_TRUE(detail::LineCoverage({ 40000, 1 }, { 1, 1 }, 1, 8, 8).isEmpty());
	// A signed 16.16 number holds whole parts up to 32767, so 40000 does not fit. One such value,
	// be it a thickness, a centre or a single corner, empties the whole result, even where part of
	// the shape would lie in the image.
	EXPECT_TRUE(detail::LineCoverage({ 0, 1 }, { 5, 1 }, 40000, 8, 8).isEmpty());
	EXPECT_TRUE(detail::FilledCircleCoverage({ 40000, 1 }, 3, 8, 8).isEmpty());
	const Point far[3] = { { 0, 0 }, { 5, 0 }, { 0, -40000 } };
	EXPECT_TRUE(detail::TriangleCoverage(far, 8, 8).isEmpty());

	// Radius 0 is the centre pixel; the list holds it once.
	EXPECT_EQ(Vec(detail::FilledCircleCoverage({ 3, 2 }, 0, 8, 8)), (std::vector<uint32>{ 2 * 8 + 3 }));
	Array<uint32> raw;
	detail::CollectFilledCircle(raw, { 3, 2 }, 0, 8, 8);
	// The collecting step leaves four entries where the finished list has one, so code that calls
	// it directly must sort and remove duplicates itself.
	EXPECT_EQ(raw.size(), 4u);

	// Nothing for no points, one point, or an empty image.
	EXPECT_TRUE(detail::LineStringCoverage(std::span<const Point>{}, 3, true, 8, 8).isEmpty());
	const Point one[1] = { { 2, 2 } };
	EXPECT_TRUE(detail::LineStringCoverage(one, 3, false, 8, 8).isEmpty());
	EXPECT_TRUE(detail::LineCoverage({ 0, 0 }, { 5, 5 }, 3, 0, 0).isEmpty());
}
