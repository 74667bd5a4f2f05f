/*
 * Checks the shapes the tessellator builds as geometry rather than as index counts. For each table
 * row a fresh batch receives the shape, Triangles() turns the written indices back into corner
 * positions, and the loop compares total area, winding and two probe points with values worked out
 * by hand. The probes sit close to the outline, so a shape that is shifted, too small or too large
 * fails even when its area is right.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include <vector>
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/render/2d/ShapeTessellator2D.hpp"
#include "support/FakeVertexBatch.hpp"

using namespace vlk;

namespace
{
	constexpr double Pi = std::numbers::pi;
	const Float4 Red{ 1, 0, 0, 1 };

	struct Tri
	{
		Float2 a, b, c;

		// Half the cross product of two edges; the sign gives the winding. For (0,0), (1,0), (0,1)
		// it is +0.5, and swapping two corners gives -0.5.
		double signedArea() const { return 0.5 * (double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x)); }

		// The point is inside when it does not lie on different sides of two edges. This works for
		// both windings, and a point exactly on an edge counts as inside.
		bool contains(const Float2 p) const
		{
			const auto side = [](Float2 u, Float2 v, Float2 q) {
				return double(v.x - u.x) * (q.y - u.y) - double(v.y - u.y) * (q.x - u.x);
			};
			const double d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
			const bool neg = (d1 < 0) || (d2 < 0) || (d3 < 0);
			const bool pos = (d1 > 0) || (d2 > 0) || (d3 > 0);
			return not(neg && pos);
		}
	};

	// Every triangle written by all requests so far.
	std::vector<Tri> Triangles(const test::FakeVertexBatch& batch)
	{
		std::vector<Tri> out;
		for (size_t r = 0; r < batch.requests().size(); ++r)
		{
			const auto& q = batch.requests()[r];
			// Written as i + 2 < indexCount, so a request without indices is skipped and an
			// incomplete last triple is not read.
			for (size_t i = 0; i + 2 < q.indexCount; i += 3)
			{
				out.push_back({ batch.vertex(r, batch.localIndex(r, i)).pos,
					batch.vertex(r, batch.localIndex(r, i + 1)).pos, batch.vertex(r, batch.localIndex(r, i + 2)).pos });
			}
		}
		return out;
	}

	struct Shape
	{
		const char* name;
		double area;
		Float2 inside;
		Float2 outside;
		bool oneOrientation;
		// A plain function pointer, so the lambdas in the table cannot capture and get the
		// tessellator and scratch array passed in.
		void (*build)(const ShapeTessellator2D&, Array<Float2>&);
	};
}

TEST(TessellatorGeometry, AreasOrientationAndCoverage)
{
	const Shape shapes[] = {
		{ "disc", Pi * 50 * 50, { 49, 0 }, { 0, -50.5f }, true,
			[](const ShapeTessellator2D& t, Array<Float2>&) {
				t.BuildCircle({ 0, 0 }, 50, Red, Red, 1);
			} },
		{ "disc at scale 3", Pi * 20 * 20, { 0, 19.5f }, { 20.3f, 0 }, true,
			[](const ShapeTessellator2D& t, Array<Float2>&) {
				t.BuildCircle({ 0, 0 }, 20, Red, Red, 3);
			} },
		{ "ring", Pi * (50 * 50 - 40 * 40), { 45, 0 }, { 39, 0 }, true,
			[](const ShapeTessellator2D& t, Array<Float2>&) {
				// Inner radius 40 plus thickness 10 gives the outer radius 50. The outside probe
				// at 39 lies in the hole.
				t.BuildCircleFrame({ 0, 0 }, 40, 10, Red, Red, 1);
			} },
		{ "pie", 0.5 * 50 * 50 * 1.0, { 10, -20 }, { -10, -20 }, true,
			[](const ShapeTessellator2D& t, Array<Float2>&) {
				// Angle 0 points up, towards negative y, and grows clockwise on screen: (10, -20)
				// lies at about 0.46 radians, inside the 1 radian pie, and (-10, -20) on the other
				// side of its start.
				t.BuildCirclePie({ 0, 0 }, 50, 0, 1.0f, Red, Red, 1);
			} },
		{ "ellipse", Pi * 60 * 30, { 59, 0 }, { 0, 30.5f }, true,
			[](const ShapeTessellator2D& t, Array<Float2>&) {
				t.BuildEllipse({ 0, 0 }, 60, 30, Red, Red, 1);
			} },
		{ "rounded rectangle", 100.0 * 60 - (4 - Pi) * 20 * 20, { 1, 30 }, { 1, 1 }, true,
			[](const ShapeTessellator2D& t, Array<Float2>& s) {
				// The four corners together lose (4 - Pi) * 20 * 20, about 343 of 6,000. The probe
				// (1, 1) lies in such a cut corner, about 26.9 from the arc's centre at (20, 20).
				t.BuildRoundRect(s, { 0, 0, 100, 60 }, 100, 60, 20, Red, 1);
			} },
		{ "square-capped line", 10.0 * (100 + 10), { -4, 4 }, { -6, 0 }, true,
			[](const ShapeTessellator2D& t, Array<Float2>&) {
				// The square caps lengthen the line by half its width, 5, at both ends: 10 * 110 =
				// 1,100.
				t.BuildLine(LineStyle::SquareCap, { 0, 0 }, { 100, 0 }, 10, { Red, Red }, 1);
			} },
		{ "round-capped line", 10.0 * 100 + Pi * 25, { -4.5f, 0 }, { -4, 4 }, true,
			[](const ShapeTessellator2D& t, Array<Float2>&) {
				// (-4, 4) is about 5.7 from the line's end, beyond the cap radius of 5. A square
				// cap would cover it.
				t.BuildLine(LineStyle::RoundCap, { 0, 0 }, { 100, 0 }, 10, { Red, Red }, 1);
			} },
		{ "arc band", 0.5 * (50 * 50 - 40 * 40) * Pi, { 0, -45 }, { 0, 45 }, true,
			[](const ShapeTessellator2D& t, Array<Float2>&) {
				// Starts at -Pi / 2 and sweeps Pi, which gives the upper half of the ring: (0,
				// -45) is covered and (0, 45) is not.
				t.BuildCircleArc(LineStyle::SquareCap, { 0, 0 }, 40, -float(Pi) / 2, float(Pi), 10, Red, Red, 1);
			} },
	};
	for (const auto& shape : shapes)
	{
		test::FakeVertexBatch batch;
		const ShapeTessellator2D t{ batch };
		Array<Float2> scratch;
		shape.build(t, scratch);
		ASSERT_TRUE(batch.check()) << shape.name;
		const auto tris = Triangles(batch);
		ASSERT_FALSE(tris.empty()) << shape.name;
		double area = 0;
		int positive = 0, negative = 0;
		bool inside = false, outside = false;
		for (const auto& tri : tris)
		{
			const double a = tri.signedArea();
			// Absolute values keep opposite windings from cancelling. Overlapping triangles push
			// the sum above the expected area and gaps pull it below.
			area += std::fabs(a);
			// Triangles of practically zero area have no meaningful winding and are counted on
			// neither side.
			positive += (a > 1e-9);
			negative += (a < -1e-9);
			inside = inside || tri.contains(shape.inside);
			outside = outside || tri.contains(shape.outside);
		}
		// The 1% leaves room for curves made of straight edges: a regular polygon with its corners
		// on the circle comes within it from 26 sides on.
		EXPECT_NEAR(area, shape.area, 0.01 * shape.area) << shape.name;
		if (shape.oneOrientation)
		{
			EXPECT_TRUE((positive == 0) || (negative == 0)) << shape.name << ": " << positive << " / " << negative;
		}
		EXPECT_TRUE(inside) << shape.name;
		EXPECT_FALSE(outside) << shape.name;
	}
}
