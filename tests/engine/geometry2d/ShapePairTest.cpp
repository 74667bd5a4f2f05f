/*
 * Checks yes-or-no answers of 2D shape intersection and containment against hand-picked inputs,
 * many of them placed exactly at contact with a near miss beside them. The ShapePairs tests mainly
 * call the free functions named after a pair of shapes, while the ShapeMembers tests go through
 * the shapes' own intersects and contains. Together they pin which rules count touching as a hit
 * and which do not, as this differs from pair to pair. The tests keep no state between them;
 * several build the same holed square through SquareWithHole.
 */
#include <limits>
#include <gtest/gtest.h>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;
using namespace vlk::ShapeMath;

namespace
{
	using vlk::test::NaN;
	using vlk::test::Inf;

	/// A 10 x 10 square from (0, 0) with the 4 x 4 hole from (3, 3), clockwise on screen.
	Polygon SquareWithHole()
	{
		// The hole is listed in the opposite turning order to the outer ring: it goes down its
		// left side first, while the outer ring goes along the top first. The solid band around
		// the hole is 3 wide on every side.
		return Polygon{ Array<Vec2>{ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } },
			Array<Array<Vec2>>{ Array<Vec2>{ { 3, 3 }, { 3, 7 }, { 7, 7 }, { 7, 3 } } } };
	}
}

// Pins the segment rule: shared ends, collinear overlap and zero-length segments count as
// meetings, and a NaN coordinate gives false.
TEST(ShapePairs, SegmentRules)
{
	// The two rows of points 0.9e-5 and 1.1e-5 apart bracket the tolerance for two zero-length
	// segments, so a change of that tolerance across either value fails here.
	const struct
	{
		Line a, b;
		bool expected;
		// Printed when a row fails, since the loop otherwise gives no hint which row it was.
		const char* what;
	} cases[] = {
		{ { 0, 0, 1, 1 }, { 1, 1, 2, 0 }, true, "sharing an end point" },
		{ { 0, 0, 2, 2 }, { 0, 2, 2, 0 }, true, "crossing" },
		{ { 0, 0, 2, 0 }, { 0, 1, 2, 1 }, false, "parallel" },
		{ { 0, 0, 2, 0 }, { 1, 0, 3, 0 }, true, "collinear overlapping" },
		{ { 0, 0, 1, 0 }, { 2, 0, 3, 0 }, false, "collinear with a gap" },
		{ { 3, 0, 2, 0 }, { 0, 0, 2.5, 0 }, true, "collinear, reversed" },
		{ { 0, 0, 0, 0 }, { 0.9e-5, 0, 0.9e-5, 0 }, true, "points 0.9e-5 apart" },
		{ { 0, 0, 0, 0 }, { 1.1e-5, 0, 1.1e-5, 0 }, false, "points 1.1e-5 apart" },
		{ { 0.5, 0, 0.5, 0 }, { 0, 0, 1, 0 }, true, "a point on the segment" },
		{ { 5, 0, 5, 0 }, { 0, 0, 1, 0 }, false, "a point on the line beyond" },
		{ { 0, 0, 1, 0 }, { 0.5, 0, 0.5, 0 }, true, "segment then point" },
		{ { 0, 0, 1, 0 }, { 0.5, 1, 0.5, 0.1 }, false, "stopping short" },
		{ { NaN, 0, 1, 0 }, { 0, 0, 1, 0 }, false, "NaN" },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(Intersects_Line_Line(c.a, c.b), c.expected) << c.what;
	}
}

// Contact counts as meeting for circles and ellipses against lines and rectangles, whereas two
// rectangles that only share an edge do not meet.
TEST(ShapePairs, CircleAndRectangleRulesAreClosed)
{
	const Circle unit{ 0, 0, 1 };
	// The line y = 1 is exactly 1 from the centre, equal to the radius; the next check moves it
	// out by 0.0001.
	EXPECT_TRUE(Intersects_Line_Circle(Line{ -2, 1, 2, 1 }, unit)) << "touching at distance r";
	EXPECT_FALSE(Intersects_Line_Circle(Line{ -2, 1.0001, 2, 1.0001 }, unit));
	EXPECT_TRUE(Intersects_Line_Circle(Line{ 2, 0, 1, 0 }, unit)) << "the end on the rim";
	EXPECT_TRUE(Intersects_Line_Circle(Line{ 0.1, 0.1, 0.1, 0.1 }, unit)) << "a point inside";

	const RectF box{ 0, 0, 10, 10 };
	// The nearest point of the box is its corner (10, 10), which is (3, 4) away from the centre,
	// so the distance is exactly 5.
	EXPECT_TRUE(Intersects_RectF_Circle(box, Circle{ 13, 14, 5 })) << "the corner at distance r";
	EXPECT_FALSE(Intersects_RectF_Circle(box, Circle{ 13, 14, 4.999 }));
	EXPECT_TRUE(Intersects_RectF_Circle(box, Circle{ 12, 5, 2 })) << "touching a side";
	EXPECT_TRUE(Intersects_RectF_Circle(box, Circle{ 5, 5, 1 })) << "inside";
	// The ellipse spans y from 14 - 4 = 10, which is the box's lower edge; at 14.001 a gap of
	// 0.001 opens.
	EXPECT_TRUE(Intersects_RectF_Ellipse(box, Ellipse{ 5, 14, 1, 4 }));
	EXPECT_FALSE(Intersects_RectF_Ellipse(box, Ellipse{ 5, 14.001, 1, 4 }));
	// The ellipse's bounding box touches the corner (10, 10), but the ellipse does not: (3/3)^2 +
	// (4/4)^2 = 2, which is over 1.
	EXPECT_FALSE(Intersects_RectF_Ellipse(box, Ellipse{ 13, 14, 3, 4 })) << "outside the corner";
	// For the corner (10, 10) the ellipse's sum is (3/5)^2 + (4/6)^2, about 0.80, so it lies
	// inside. With semi-axes 4 and 5 it is 0.5625 + 0.64 = 1.2025, outside.
	EXPECT_TRUE(Intersects_Ellipse_Rect(Ellipse{ 13, 14, 5, 6 }, Rect{ 0, 0, 10, 10 }));
	EXPECT_FALSE(Intersects_Ellipse_Rect(Ellipse{ 13, 14, 4, 5 }, Rect{ 0, 0, 10, 10 }));

	// An end inside (half-open), else the four edges by the segment rule, which holds a point on an edge.
	EXPECT_TRUE(Intersects_Line_RectF(Line{ 0, 0, 0, 0 }, box));
	// The point (10, 5) fails the half-open inside test because x equals the right side, so the
	// hit must come from the edge test.
	EXPECT_TRUE(Intersects_Line_RectF(Line{ 10, 5, 10, 5 }, box));
	EXPECT_FALSE(Intersects_Line_Rect(Line{ 5, 10.5, 5, 11 }, Rect{ 0, 0, 10, 10 }));
	EXPECT_TRUE(Intersects_Line_RectF(Line{ -5, 5, 15, 5 }, box)) << "through, both ends outside";
	EXPECT_TRUE(box.intersects(Rect{ 9, 9, 5, 5 }));
	EXPECT_FALSE(box.intersects(Rect{ 10, 0, 5, 5 })) << "rectangle overlap is open";
}

// Reaches a hit by a corner in the circle, by the centre in the triangle and by an edge within the
// radius, and repeats each row with the corners in the other order.
TEST(ShapePairs, CircleWithTriangleEveryBranch)
{
	const Triangle clockwise{ { 0, 0 }, { 10, 0 }, { 0, 10 } };
	const Triangle reversed{ { 0, 0 }, { 0, 10 }, { 10, 0 } };
	// The hypotenuse lies on x + y = 10, so (6, 6) is 2 / sqrt(2), about 1.414, from it: radius
	// 1.5 reaches it and 1.4 does not. The corner row works alike, with (0, 0) about 1.414 from
	// (-1, -1).
	const struct
	{
		Circle circle;
		bool expected;
		const char* what;
	} cases[] = {
		{ { -1, -1, 1.5 }, true, "a corner inside" },
		{ { 2, 2, 0.5 }, true, "the centre inside" },
		{ { 5, -2, 2 }, true, "an edge at distance r" },
		{ { 5, -2, 1.99 }, false, "an edge just beyond r" },
		{ { 6, 6, 1.5 }, true, "the hypotenuse within r" },
		{ { 6, 6, 1.4 }, false, "the hypotenuse beyond r" },
		{ { 20, 20, 3 }, false, "far" },
		{ { 2, 2, 0 }, true, "a point inside" },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(Intersects_Circle_Triangle(c.circle, clockwise), c.expected) << c.what;
		// The same triangle with its corners reversed must give the same answer, so the
		// centre-inside test may not depend on the winding.
		EXPECT_EQ(Intersects_Circle_Triangle(c.circle, reversed), c.expected) << c.what << ", other winding";
	}

	// The corners form the plain 10 x 10 square.
	const Quad dart{ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
	EXPECT_TRUE(Intersects_Circle_Quad(Circle{ 9, 9, 0.5 }, dart));
	// The ellipse's left end is at 15 - 5 = 10, on the square's right side; with semi-axis 4.9 it
	// stops at 10.1.
	EXPECT_TRUE(Intersects_Ellipse_Quad(Ellipse{ 15, 5, 5, 1 }, dart));
	EXPECT_FALSE(Intersects_Ellipse_Quad(Ellipse{ 15, 5, 4.9, 1 }, dart));
	// The ellipse reaches y = -3 + 3 = 0 at x = 5, touching the top edge; from -3.1 it ends at y =
	// -0.1.
	EXPECT_TRUE(Intersects_Ellipse_Triangle(Ellipse{ 5, -3, 1, 3 }, clockwise));
	EXPECT_FALSE(Intersects_Ellipse_Triangle(Ellipse{ 5, -3.1, 1, 3 }, clockwise));
}

// Triangles and quads are closed shapes here: a shared corner or a corner on an edge is enough to
// meet.
TEST(ShapePairs, TriangleAndQuadOverlap)
{
	const Triangle t{ { 0, 0 }, { 10, 0 }, { 0, 10 } };
	EXPECT_TRUE(Intersects_Triangle_Triangle(t, Triangle{ { 10, 0 }, { 20, 0 }, { 20, 10 } })) << "a shared corner";
	// The corner (5, 5) lies on the edge x + y = 10. In the next check the smallest sum among the
	// corners is 12, so that edge's line separates the two triangles.
	EXPECT_TRUE(Intersects_Triangle_Triangle(t, Triangle{ { 5, 5 }, { 10, 10 }, { 0, 20 } })) << "touching the edge";
	EXPECT_FALSE(Intersects_Triangle_Triangle(t, Triangle{ { 6, 6 }, { 10, 10 }, { 0, 20 } }));
	EXPECT_TRUE(Intersects_Triangle_Triangle(t, Triangle{ { 1, 1 }, { 2, 1 }, { 1, 2 } })) << "inside";

	const Quad square{ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
	EXPECT_TRUE(Intersects_Quad_Quad(square, Quad{ { 9, 9 }, { 20, 9 }, { 20, 20 }, { 9, 20 } }));
	EXPECT_FALSE(Intersects_Quad_Quad(square, Quad{ { 11, 0 }, { 20, 0 }, { 20, 10 }, { 11, 10 } }));
	// Rectangle and triangle share just the point (10, 0). Two rectangles in such a position would
	// not meet, so the test must not be replaced by an overlap of bounding boxes with open sides.
	EXPECT_TRUE(Intersects_RectF_Triangle(RectF{ 10, 0, 5, 5 }, t)) << "rectangles against triangles are closed";
	// The segment crosses no edge of the square, so testing the edges alone would miss it.
	EXPECT_TRUE(Intersects_Line_Quad(Line{ 5, 5, 6, 6 }, square)) << "wholly inside";
	EXPECT_TRUE(Intersects_Line_Triangle(Line{ -5, 5, 15, 5 }, t));
	EXPECT_FALSE(Intersects_Line_Triangle(Line{ 6, 6, 15, 15 }, t));
}

// A point meets a path or curve when it is strictly less than 1 away, so the checks at 0.999 and
// 1.0 sit on either side of the limit.
TEST(ShapePairs, PointsNearLineStringsAndCurves)
{
	const LineString path{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 } };
	EXPECT_TRUE(Intersects_Vec2_LineString(Vec2{ 5, 0.999 }, path));
	EXPECT_FALSE(Intersects_Vec2_LineString(Vec2{ 5, 1.0 }, path));
	EXPECT_FALSE(Intersects_Vec2_LineString(Vec2{ 0, 0 }, LineString{ Vec2{ 0, 0 } })) << "one point meets nothing";
	EXPECT_FALSE(Intersects_Vec2_LineString(Vec2{ 0, 0 }, LineString{}));

	// All three control points lie on y = 0, so the curve has no bend and a solver for the nearest
	// point meets vanishing leading terms.
	const Bezier2 straight{ { 0, 0 }, { 5, 0 }, { 10, 0 } };
	EXPECT_TRUE(Intersects_Vec2_Bezier2(Vec2{ 5, 0.999 }, straight));
	EXPECT_FALSE(Intersects_Vec2_Bezier2(Vec2{ 5, 1.0 }, straight));
	EXPECT_TRUE(Intersects_Point_Bezier2(Point{ 10, 0 }, straight));
	const Bezier2 arch{ { 0, 0 }, { 5, 10 }, { 10, 0 } };
	// At t = 0.5 the curve is at y = 0.5 * 10 = 5, so (5, 7) is 2 above it in coordinates.
	EXPECT_NEAR(PointBezier2Distance(Vec2{ 5, 7 }, arch), 2.0, 1e-12) << "the apex at (5, 5)";
	EXPECT_NEAR(PointBezier2Distance(Vec2{ -3, -4 }, arch), 5.0, 1e-12) << "the end is nearest";
	// The point's projection falls past the end, so the distance is taken to (10, 0): 3^2 + 4^2 =
	// 25. The result is the square, not 5.
	EXPECT_NEAR(SegmentPointDistanceSq(Line{ 0, 0, 10, 0 }, Vec2{ 13, 4 }), 25.0, 1e-12);
	// A zero-length segment has no direction to project on and must act as its point: (4, 5) is
	// (3, 4) away from (1, 1).
	EXPECT_NEAR(SegmentPointDistanceSq(Line{ 1, 1, 1, 1 }, Vec2{ 4, 5 }), 25.0, 1e-12);

	// Line strings under 2 points meet nothing; an empty one lies in every rectangle but in no circle.
	const LineString one{ Vec2{ 5, 5 } };
	EXPECT_FALSE(Intersects_RectF_LineString(RectF{ 0, 0, 10, 10 }, one));
	EXPECT_FALSE(Intersects_Circle_LineString(Circle{ 5, 5, 10 }, one));
	EXPECT_FALSE(Intersects_Ellipse_LineString(Ellipse{ 5, 5, 10, 10 }, one));
	EXPECT_FALSE(Intersects_LineString_LineString(one, path));
	EXPECT_TRUE(Contains_RectF_LineString(RectF{ 0, 0, 1, 1 }, LineString{}));
	EXPECT_TRUE(Contains_Rect_LineString(Rect{ 0, 0, 1, 1 }, LineString{}));
	EXPECT_FALSE(Contains_Circle_LineString(Circle{ 0, 0, 100 }, LineString{}));
	EXPECT_TRUE(Contains_Circle_LineString(Circle{ 0, 0, 100 }, path));
	EXPECT_FALSE(Contains_RectF_LineString(RectF{ 0, 0, 10, 10 }, path)) << "(10, 10) is on the far corner";
	// With the far sides at 10.5 the path's last point (10, 10) is strictly inside, which the
	// half-open rule needs.
	EXPECT_TRUE(Contains_RectF_LineString(RectF{ 0, 0, 10.5, 10.5 }, path));
}

// A segment or curve that lies wholly inside the ellipse counts as meeting it, so outline
// crossings alone do not decide the answer.
TEST(ShapePairs, SegmentsAndCurvesWithEllipses)
{
	const Ellipse e{ 0, 0, 10, 5 };
	EXPECT_TRUE(Intersects_Line_Ellipse(Line{ -1, 0, 1, 0 }, e)) << "wholly inside";
	EXPECT_FALSE(Intersects_Line_Ellipse(Line{ 1, 1, 1, 1 }, e)) << "length 0, even inside";
	// The line y = 5 touches the ellipse at (0, 5), the end of its vertical semi-axis.
	EXPECT_TRUE(Intersects_Line_Ellipse(Line{ -20, 5, 20, 5 }, e)) << "tangent";
	EXPECT_FALSE(Intersects_Line_Ellipse(Line{ -20, 5.01, 20, 5.01 }, e));
	EXPECT_FALSE(Intersects_Line_Ellipse(Line{ 11, 0, 20, 0 }, e));
	EXPECT_TRUE(Intersects_Bezier2_Ellipse(Bezier2{ { -1, 0 }, { 0, 1 }, { 1, 0 } }, e)) << "a curve inside";
	// At t = 0.5 the two middle control points cancel and the curve passes through (0, 0), the
	// circle's centre.
	EXPECT_TRUE(Intersects_Bezier3_Circle(Bezier3{ { -20, 0 }, { 0, 20 }, { 0, -20 }, { 20, 0 } }, Circle{ 0, 0, 3 }));
	// The control points all have y of 10 or more, and a Bezier curve stays in their hull, so it
	// cannot come near a circle that ends at y = 3.
	EXPECT_FALSE(Intersects_Bezier2_Circle(Bezier2{ { -20, 10 }, { 0, 12 }, { 20, 10 } }, Circle{ 0, 0, 3 }));
	// At t = 0.25 the curve is at (0, 8.125), on the triangle's left edge, with both of its ends
	// outside.
	EXPECT_TRUE(Intersects_Bezier2_Triangle(
		Bezier2{ { -5, 5 }, { 5, 15 }, { 15, -5 } }, Triangle{ { 0, 0 }, { 10, 0 }, { 0, 10 } }));
	// Both ends are outside, but at t = 0.25 the curve crosses the left side at (0, 1.25).
	EXPECT_TRUE(Intersects_Bezier2_RectF(Bezier2{ { -5, 5 }, { 5, -5 }, { 15, 5 } }, RectF{ 0, 0, 10, 10 }));
	EXPECT_FALSE(Intersects_Bezier2_Rect(Bezier2{ { -5, -5 }, { 5, -15 }, { 15, -5 } }, Rect{ 0, 0, 10, 10 }));
	// The curve starts inside the quad and ends outside.
	EXPECT_TRUE(Intersects_Bezier2_Quad(
		Bezier2{ { 2, 2 }, { 50, 50 }, { 60, 2 } }, Quad{ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }));
}

// Containment is stricter than intersection: the inner outline may not touch the outer one, except
// that an ellipse contains its equal.
TEST(ShapePairs, EllipseContainment)
{
	const Ellipse big{ 0, 0, 10, 6 };
	const Ellipse small{ 1, 0, 3, 2 };
	EXPECT_TRUE(Intersects_Ellipse_Ellipse(big, small)) << "inside counts";
	EXPECT_TRUE(Intersects_Ellipse_Ellipse(small, big));
	EXPECT_TRUE(Contains_Ellipse_Ellipse(big, small));
	EXPECT_FALSE(Contains_Ellipse_Ellipse(small, big));
	EXPECT_TRUE(Contains_Ellipse_Ellipse(big, big)) << "equal";
	EXPECT_FALSE(Contains_Ellipse_Ellipse(Ellipse{ 0, 0, 10, 0 }, small)) << "a zero semi-axis holds nothing";
	// Axis ends inside, but the outlines cross: a wide flat ellipse in a tall one.
	// All four axis ends of the inner one lie inside, but its outline leaves the container near (10, 0).
	EXPECT_FALSE(Contains_Ellipse_Ellipse(Ellipse{ 0, 0, 10, 10 }, Ellipse{ 3, 0, 7, 9 }));
	// The inner ellipse ends at x = 2 + 7 = 9, short of 10. Moving its centre to 3 puts that end
	// exactly on the container's outline, which already fails.
	EXPECT_TRUE(Contains_Ellipse_Ellipse(Ellipse{ 0, 0, 10, 10 }, Ellipse{ 2, 0, 7, 6 }));
	EXPECT_FALSE(Contains_Ellipse_Ellipse(Ellipse{ 0, 0, 10, 10 }, Ellipse{ 3, 0, 7, 6 }))
		<< "touching inside is a contact";
	EXPECT_FALSE(Contains_Ellipse_Ellipse(Ellipse{ 0, 0, 5, 10 }, Ellipse{ 0, 0, 7, 2 }));
	EXPECT_TRUE(Contains_Circle_Ellipse(Circle{ 0, 0, 10 }, small));
	// The small ellipse reaches x = 1 + 3 = 4, beyond the radius 3.5.
	EXPECT_FALSE(Contains_Circle_Ellipse(Circle{ 0, 0, 3.5 }, small));
	// The smaller semi-axis, 6, sets the limit: a centred circle of radius 5 fits and one of
	// radius 7 does not.
	EXPECT_TRUE(Contains_Ellipse_Circle(big, Circle{ 0, 0, 5 }));
	EXPECT_FALSE(Contains_Ellipse_Circle(big, Circle{ 0, 0, 7 }));
	// The circle's left end is at 12.9 - 3 = 9.9, inside the ellipse's right end at 10; from 13.1
	// it is at 10.1.
	EXPECT_TRUE(Intersects_Circle_Ellipse(Circle{ 12.9, 0, 3 }, big));
	EXPECT_FALSE(Intersects_Ellipse_Circle(big, Circle{ 13.1, 0, 3 }));
	EXPECT_FALSE(Intersects_Ellipse_Ellipse(big, Ellipse{ 30, 0, 3, 3 }));
}

// Separates two radii that must not be mixed up: the decomposition limits the radius to what the
// sides allow, while the corner circles use it as stored.
TEST(ShapePairs, RoundRectPartsUseTheClampedRadiusAndEdgesTheRawOne)
{
	// The radius 15 is more than half of the width 10, so the parts use 10 / 2 = 5.
	const RoundRect rr{ 0, 0, 10, 40, 15 };
	const RoundRectParts parts = DecomposeRoundRect(rr);
	EXPECT_EQ(parts.topLeft, (Circle{ 5, 5, 5 }));
	EXPECT_EQ(RoundRectCornerCircles(rr)[0], (Circle{ 15, 15, 15 }));
	// Index 2 is the lower right corner. Its centre is (10 - 15, 40 - 15) = (-5, 25), left of the
	// shape itself, because the radius is not limited here.
	EXPECT_EQ(RoundRectCornerCircles(rr)[2], (Circle{ -5, 25, 15 }));
	const RoundRect plain{ 0, 0, 100, 50, 10 };
	// The edges follow the outline from the top edge, top to right to bottom to left, and each
	// stops short of the corners by the radius: 10 to 90 along the top.
	const auto edges = RoundRectEdges(plain);
	EXPECT_EQ(edges[0], (Line{ 10, 0, 90, 0 }));
	EXPECT_EQ(edges[1], (Line{ 100, 10, 100, 40 }));
	EXPECT_EQ(edges[2], (Line{ 90, 50, 10, 50 }));
	EXPECT_EQ(edges[3], (Line{ 0, 40, 0, 10 }));
	// A segment of length 0 has no direction to grow in, so it must come back unchanged rather
	// than divide by zero.
	EXPECT_EQ((Line{ 0, 0, 0, 0 }).stretched(5), (Line{ 0, 0, 0, 0 }));
	// The length is 5 and the direction (0.6, 0.8), so stretching by 5 moves each end outwards by
	// (3, 4).
	const Line longer = (Line{ 0, 0, 3, 4 }).stretched(5);
	EXPECT_NEAR(longer.begin.x, -3, 1e-12);
	EXPECT_NEAR(longer.begin.y, -4, 1e-12);
	EXPECT_NEAR(longer.end.x, 6, 1e-12);
	EXPECT_NEAR(longer.end.y, 8, 1e-12);

	// The cut corner of (0, 0, 100, 50, 10) holds (1, 1) in its bounding square but outside the arc.
	EXPECT_FALSE(Intersects_Circle_RoundRect(Circle{ 1, 1, 1 }, plain));
	// The corner arc has centre (10, 10) and radius 10. (1, 1) is about 12.73 from that centre, so
	// 2.73 from the arc: radius 1 falls short and 3 reaches it.
	EXPECT_TRUE(Intersects_Circle_RoundRect(Circle{ 1, 1, 3 }, plain));
	// The rectangle's nearest corner (2, 2) is about 11.31 from the arc's centre, beyond 10. For
	// the 4 x 4 one, (4, 4) is about 8.49 away and so inside.
	EXPECT_FALSE(Intersects_RectF_RoundRect(RectF{ 0, 0, 2, 2 }, plain));
	EXPECT_TRUE(Intersects_Rect_RoundRect(Rect{ 0, 0, 4, 4 }, plain));
	EXPECT_FALSE(Intersects_Line_RoundRect(Line{ 0, 2, 2, 0 }, plain));
	// The segment's middle (3, 3) is about 9.90 from the arc's centre, just within 10; in the
	// check before, (1, 1) is about 12.73 away.
	EXPECT_TRUE(Intersects_Line_RoundRect(Line{ 0, 6, 6, 0 }, plain));
	EXPECT_FALSE(Intersects_Triangle_RoundRect(Triangle{ { -5, 0 }, { 0, -5 }, { 1, 1 } }, plain));
	EXPECT_FALSE(Intersects_Quad_RoundRect(Quad{ { -1, -1 }, { 2, -1 }, { 2, 0.5 }, { -1, 2 } }, plain));
	EXPECT_TRUE(Intersects_Ellipse_RoundRect(Ellipse{ 50, 25, 5, 5 }, plain));
	EXPECT_FALSE(Intersects_Ellipse_RoundRect(Ellipse{ 1, 1, 1, 1 }, plain));
	EXPECT_TRUE(Intersects_Ellipse_RoundRect(Ellipse{ 50, 25, 500, 500 }, plain)) << "round rectangle inside";

	// Outer rectangles overlap, the rounded corners keep apart; touching outer rectangles are apart (open).
	EXPECT_FALSE(Intersects_RoundRect_RoundRect(RoundRect{ 0, 0, 10, 10, 5 }, RoundRect{ 9, 9, 10, 10, 5 }));
	// Both shapes are discs of radius 5. Their centres (5, 5) and (10, 10) are about 7.07 apart,
	// under the sum 10; in the check before they are about 12.73 apart.
	EXPECT_TRUE(Intersects_RoundRect_RoundRect(RoundRect{ 0, 0, 10, 10, 5 }, RoundRect{ 5, 5, 10, 10, 5 }));
	EXPECT_FALSE(Intersects_RoundRect_RoundRect(plain, RoundRect{ 100, 0, 10, 10, 0 }));
	EXPECT_TRUE(Intersects_RoundRect_RoundRect(plain, RoundRect{ 99, 20, 10, 10, 0 }));
}

// A polygon's hole counts as outside for both intersects and contains, while the edge of the hole
// behaves like any other part of the outline.
TEST(ShapePairs, Polygons)
{
	const Polygon p = SquareWithHole();
	// Stops the test if the polygon was not built, because an empty one answers false and would
	// satisfy many of the checks below for the wrong reason.
	ASSERT_FALSE(p.isEmpty());
	EXPECT_FALSE(p.intersects(Vec2{ 5, 5 })) << "a point in the hole is outside";
	EXPECT_TRUE(p.intersects(Vec2{ 1, 1 }));
	EXPECT_TRUE(p.intersects(Line{ -5, 1, 15, 1 }));
	EXPECT_FALSE(p.intersects(Line{ 4, 4, 6, 6 })) << "a segment in the hole";
	EXPECT_FALSE(p.intersects(RectF{ 4, 4, 2, 2 })) << "a rectangle in the hole";
	// The rectangle covers the hole's corner (7, 7), so it holds a piece of the solid band as
	// well.
	EXPECT_TRUE(p.intersects(RectF{ 6, 6, 2, 2 }));
	EXPECT_FALSE(p.intersects(RectF{ 10, 0, 5, 5 })) << "touching outside: the prefilter is open";
	EXPECT_TRUE(p.intersects(Rect{ 9, 9, 5, 5 }));
	EXPECT_TRUE(p.contains(RectF{ 0, 0, 3, 3 })) << "touching the outline from inside";
	EXPECT_FALSE(p.contains(RectF{ 2, 2, 2, 2 })) << "reaching into the hole";
	EXPECT_TRUE(p.contains(Triangle{ { 1, 1 }, { 2, 1 }, { 1, 2 } }));
	EXPECT_TRUE(p.contains(Triangle{ { 1, 1 }, { 1, 2 }, { 2, 1 } })) << "either corner order";
	EXPECT_TRUE(p.contains(Quad{ { 0.5, 0.5 }, { 9, 0.5 }, { 9, 2 }, { 0.5, 2 } }));
	EXPECT_FALSE(p.contains(Quad{ { 0.5, 0.5 }, { 11, 0.5 }, { 11, 2 }, { 0.5, 2 } }));
	// The circle's centre is 1.5 from the two outer edges and about 2.12 from the hole's corner
	// (3, 3), so radius 1 keeps clear of both.
	EXPECT_TRUE(p.contains(Circle{ 1.5, 1.5, 1 }));
	EXPECT_FALSE(p.contains(Circle{ 1.5, 1.5, 1.5 })) << "touching the outline at distance r";
	// The centre lies midway in the band: the outer edge x = 0 and the hole's edge x = 3 are both
	// 1.5 away.
	EXPECT_FALSE(p.contains(Circle{ 1.5, 5, 1.5 })) << "touching the hole's edge";
	EXPECT_FALSE(p.contains(Circle{ 5, 5, 1 })) << "in the hole";
	const Polygon inner{ Array<Vec2>{ { 0.5, 0.5 }, { 2, 0.5 }, { 2, 2 }, { 0.5, 2 } } };
	EXPECT_TRUE(p.contains(inner));
	EXPECT_FALSE(inner.contains(p));
	EXPECT_TRUE(p.intersects(inner));
	EXPECT_FALSE(p.intersects(Polygon{ Array<Vec2>{ { 4, 4 }, { 6, 4 }, { 6, 6 }, { 4, 6 } } })) << "in the hole";
	EXPECT_TRUE(Contains_RectF_Polygon(RectF{ 0, 0, 10, 10 }, p)) << "the bounding rectangle inside, closed";
	EXPECT_FALSE(Contains_Rect_Polygon(Rect{ 0, 0, 9, 10 }, p));
	// The polygon's corners are sqrt(50), about 7.071, from (5, 5), so 7.08 encloses them and 7
	// does not.
	EXPECT_TRUE(Contains_Circle_Polygon(Circle{ 5, 5, 7.08 }, p));
	EXPECT_FALSE(Contains_Circle_Polygon(Circle{ 5, 5, 7 }, p));
	// The circle touches the side x = 0 from outside and still meets it, unlike a rectangle in
	// that position.
	EXPECT_TRUE(Intersects_Circle_Polygon(Circle{ -1, 5, 1 }, p));
	EXPECT_FALSE(Intersects_Circle_Polygon(Circle{ 5, 5, 1 }, p)) << "in the hole";
	EXPECT_TRUE(Intersects_Ellipse_Polygon(Ellipse{ 5, -2, 1, 2 }, p));
	EXPECT_FALSE(Intersects_Ellipse_Polygon(Ellipse{ 5, -2, 1, 1.9 }, p));
	EXPECT_TRUE(Intersects_RoundRect_Polygon(RoundRect{ -5, -5, 6, 6, 1 }, p));
	// The outer rectangle reaches (0.5, 0.5) and overlaps the square, but with the radius limited
	// to 2.75 the corner arc's centre is (-2.25, -2.25), about 3.18 from (0, 0).
	EXPECT_FALSE(Intersects_RoundRect_Polygon(RoundRect{ -5, -5, 5.5, 5.5, 5 }, p)) << "the rounded corner misses";
	EXPECT_TRUE(Intersects_Polygon_LineString(p, LineString{ Vec2{ 5, -5 }, Vec2{ 5, 1 } }));
	// The single point lies in the solid band, yet a line string needs two points to meet
	// anything.
	EXPECT_FALSE(Intersects_Polygon_LineString(p, LineString{ Vec2{ 5, 1 } }));

	// A default-made polygon has no area: it meets nothing, holds nothing, and is not held by a
	// rectangle either.
	const Polygon empty;
	EXPECT_FALSE(empty.intersects(RectF{ 0, 0, 10, 10 }));
	EXPECT_FALSE(empty.contains(Circle{ 0, 0, 1 }));
	EXPECT_FALSE(Contains_RectF_Polygon(RectF{ -1, -1, 100, 100 }, empty));
	EXPECT_FALSE(Intersects_Triangle_Polygon(Triangle{ { 0, 0 }, { 1, 0 }, { 0, 1 } }, empty));
}

TEST(ShapePairs, BoostBackedPairsNeverThrow)
{
	// A bow tie crosses itself; built without validation it reaches the geometry library as it is.
	const Polygon bowTie{ Array<Vec2>{ { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } },
		Array<TriangleIndex>{ { 0, 1, 2 }, { 0, 2, 3 } }, RectF{ 0, 0, 10, 10 }, SkipValidation::Yes };
	// An empty polygon here would let the calls below pass without any self-crossing outline being
	// handled.
	ASSERT_FALSE(bowTie.isEmpty());
	const Polygon square = SquareWithHole();

	// The answers are discarded, as the meaning of inside is unclear for a self-crossing outline.
	// The one demand is that no exception leaves these calls, with the bow tie on either side of
	// the pair.
	EXPECT_NO_THROW({
		(void)bowTie.contains(bowTie);
		(void)bowTie.contains(square);
		(void)square.contains(bowTie);
		(void)bowTie.intersects(square);
		(void)square.intersects(bowTie);
		(void)bowTie.intersects(RectF{ 2, 2, 2, 2 });
		(void)bowTie.contains(RectF{ 2, 2, 2, 2 });
		(void)bowTie.contains(Rect{ 1, 1, 1, 1 });
		(void)bowTie.contains(Triangle{ { 1, 1 }, { 2, 1 }, { 1, 2 } });
		(void)bowTie.contains(Quad{ { 1, 1 }, { 2, 1 }, { 2, 2 }, { 1, 2 } });
		(void)bowTie.contains(Circle{ 5, 5, 1 });
		(void)bowTie.intersects(Line{ -1, -1, 11, 11 });
		(void)bowTie.intersects(Circle{ 5, 5, 1 });
		(void)bowTie.intersects(LineString{ Vec2{ 0, 0 }, Vec2{ 5, 5 } });
	});
}

TEST(ShapePairs, NonFiniteInputGivesAnAnswerNotATrap)
{
	// Each value is placed in a centre, a corner, a control point, a semi-axis and a radius in
	// turn; the calls must return, but what they answer is left open.
	for (const double bad : { NaN, Inf, -Inf })
	{
		const Circle c{ bad, 0, 1 };
		const Ellipse e{ 0, bad, 1, 1 };
		const Triangle t{ { bad, 0 }, { 1, 0 }, { 0, 1 } };
		EXPECT_NO_THROW({
			(void)Intersects_Circle_Triangle(c, t);
			(void)Intersects_Ellipse_Ellipse(e, Ellipse{ 0, 0, bad, 1 });
			(void)Intersects_Bezier3_Ellipse(Bezier3{ { 0, 0 }, { bad, 1 }, { 2, 2 }, { 3, 3 } }, e);
			(void)Intersects_Bezier2_Ellipse(Bezier2{ { 0, 0 }, { 1, bad }, { 2, 0 } }, Ellipse{ 0, 0, 3, 3 });
			(void)Intersects_Ellipse_RoundRect(Ellipse{ 0, 0, bad, 1 }, RoundRect{ 0, 0, 10, 10, bad });
			(void)Intersects_Line_Bezier3(Line{ 0, 0, bad, 1 }, Bezier3{ { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 0 } });
			(void)Contains_Ellipse_Ellipse(Ellipse{ 0, 0, 5, 5 }, e);
		});
	}

	// Zero radii and semi-axes answer by the formulas.
	EXPECT_TRUE(Intersects_Line_Circle(Line{ -1, 0, 1, 0 }, Circle{ 0, 0, 0 }));
	// With a zero semi-axis even the ellipse's own centre is not a hit, whereas the circle of
	// radius 0 above still meets a line through its centre.
	EXPECT_FALSE((Ellipse{ 0, 0, 5, 0 }).intersects(Vec2{ 0, 0 }));
	EXPECT_FALSE(Intersects_Line_Ellipse(Line{ -1, 0, 1, 0 }, Ellipse{ 0, 0, 0, 0 }));
}

// Circles are closed: points on the rim, touching circles and shapes with corners on the rim all
// count.
TEST(ShapeMembers, CircleRows)
{
	const Circle c{ 0, 0, 5 };
	EXPECT_TRUE(c.intersects(Vec2{ 3, 4 })) << "on the rim";
	EXPECT_TRUE(c.contains(Point{ 3, 4 }));
	// The centres are 8 apart, the sum of the radii 5 + 3.
	EXPECT_TRUE(c.intersects(Circle{ 8, 0, 3 })) << "touching circles";
	EXPECT_FALSE(c.intersects(Circle{ 8.01, 0, 3 }));
	EXPECT_TRUE(c.contains(c)) << "an equal circle";
	EXPECT_TRUE(c.contains(Circle{ 0, 0, 2 }));
	// Centre distance plus inner radius is 3 + 2 = 5, equal to the outer radius, so contact from
	// inside is allowed, unlike between two unequal ellipses.
	EXPECT_TRUE(c.contains(Circle{ 3, 0, 2 })) << "touching from inside";
	EXPECT_FALSE(c.contains(Circle{ 0, 0, 6 }));
	// The four corners are (±3, ±4), each exactly 5 from the centre; the next two checks push one
	// side out by 0.01.
	EXPECT_TRUE(c.contains(Rect{ -3, -4, 6, 8 })) << "corners on the rim";
	EXPECT_FALSE(c.contains(RectF{ -3, -4, 6, 8.01 }));
	EXPECT_FALSE(c.contains(RectF{ -3.01, -4, 6, 8 }));
	EXPECT_TRUE(c.contains(Line{ -5, 0, 5, 0 }));
	EXPECT_TRUE(c.intersects(Rect{ 5, -1, 2, 2 }));
	// Both ends are outside, but at t = 0.5 the curve is at (0, 0.25), close to the centre.
	EXPECT_TRUE(c.intersects(Bezier2{ { 10, 0 }, { -10, 0 }, { 10, 1 } }));
	EXPECT_FALSE(c.intersects(Bezier2{ { 10, 0 }, { 0, 0 }, { 10, 1 } })) << "5.006 away at its nearest";
	EXPECT_FALSE(c.contains(LineString{}));
	EXPECT_TRUE(c.contains(Triangle{ { 0, 0 }, { 1, 0 }, { 0, 1 } }));
	// The corner (3, 3) is about 4.24 from the centre, within 5; (4, 4) is about 5.66 away.
	EXPECT_TRUE(c.intersects(Quad{ { 3, 3 }, { 10, 3 }, { 10, 10 }, { 3, 10 } }));
	EXPECT_FALSE(c.intersects(Quad{ { 4, 4 }, { 10, 4 }, { 10, 10 }, { 4, 10 } }));
}

TEST(ShapeMembers, EllipseTriangleQuadRows)
{
	const Ellipse e{ 0, 0, 10, 5 };
	EXPECT_TRUE(e.contains(Vec2{ 10, 0 }));
	EXPECT_FALSE(e.contains(Point{ 10, 1 }));
	// The corners (±5, ±2) give 0.25 + 0.16 = 0.41, inside. In the next check (8, 4) gives 0.64 +
	// 0.64 = 1.28, outside, although the rectangle fits in the bounding box.
	EXPECT_TRUE(e.contains(RectF{ -5, -2, 10, 4 }));
	EXPECT_FALSE(e.contains(Rect{ -8, -4, 16, 8 }));
	EXPECT_FALSE((Ellipse{ 0, 0, 5, 0 }).contains(Line{ 0, 0, 0, 0 })) << "a zero axis holds no point";
	EXPECT_TRUE(e.intersects(Rect{ 10, -1, 3, 2 }));

	const Triangle cw{ { 0, 0 }, { 10, 0 }, { 0, 10 } };
	const Triangle ccw{ { 0, 0 }, { 0, 10 }, { 10, 0 } };

	// A corner, a point on the top edge and one on the hypotenuse: the outline belongs to the
	// triangle in one winding and not in the other. Strictly inner points are held in both, as the
	// checks after the loop show.
	for (const Vec2 p : { Vec2{ 0, 0 }, Vec2{ 5, 0 }, Vec2{ 5, 5 } })
	{
		EXPECT_TRUE(cw.contains(p)) << p.x << ", " << p.y;
		EXPECT_FALSE(ccw.contains(p)) << p.x << ", " << p.y;
	}

	EXPECT_TRUE(cw.contains(Vec2{ 1, 1 }));
	EXPECT_TRUE(ccw.contains(Vec2{ 1, 1 }));
	// The end point (1, 1) is inside, so a containment test that looked at the end alone would
	// wrongly pass.
	EXPECT_FALSE(cw.contains(Line{ 20, 20, 1, 1 })) << "the begin point outside";
	EXPECT_TRUE(cw.contains(Rect{ 1, 1, 2, 2 }));
	EXPECT_TRUE(cw.intersects(Rect{ 5, 5, 2, 2 }));

	// The quad's members route to the pair tests with the quad second where the kernel name puts it second.
	const Quad q{ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
	EXPECT_TRUE(q.intersects(Line{ -5, 5, 15, 5 }));
	EXPECT_TRUE(q.intersects(Circle{ 12, 5, 2 }));
	// The gap to the side x = 10 is 2.01, just over the radius, while the circle from 12 touches
	// it exactly.
	EXPECT_FALSE(q.intersects(Circle{ 12.01, 5, 2 }));
	EXPECT_TRUE(q.intersects(RoundRect{ 9, 9, 10, 10, 1 }));
	EXPECT_TRUE(q.intersects(LineString{ Vec2{ 5, -5 }, Vec2{ 5, 5 } }));
	EXPECT_TRUE(q.intersects(Rect{ 10, 10, 1, 1 })) << "closed against triangles";
	EXPECT_TRUE(q.intersects(SquareWithHole()));
}

TEST(ShapeMembers, RoundRectPolygonLineStringRows)
{
	const RoundRect rr{ 0, 0, 100, 50, 10 };
	EXPECT_FALSE(rr.intersects(Circle{ 1, 1, 1 }));
	EXPECT_TRUE(rr.intersects(Ellipse{ 50, 60, 10, 10 }));
	EXPECT_TRUE(rr.intersects(RoundRect{ 95, 45, 10, 10, 0 }));
	// The corner centres (90, 40) and (100, 50) are about 14.14 apart, under 10 + 5 = 15. Moved on
	// by 3 in both directions they are about 18.38 apart.
	EXPECT_TRUE(rr.intersects(RoundRect{ 95, 45, 10, 10, 5 })) << "corner discs overlap";
	EXPECT_FALSE(rr.intersects(RoundRect{ 98, 48, 10, 10, 5 })) << "outer rectangles overlap, corners apart";

	const LineString path{ Vec2{ -5, 5 }, Vec2{ 5, 5 }, Vec2{ 5, 20 } };
	// Equality alone would also hold if both overloads were wrong in the same way, so the next
	// line pins the answer itself.
	EXPECT_EQ(path.intersects(Rect{ 0, 0, 10, 10 }), path.intersects(RectF{ 0, 0, 10, 10 }));
	EXPECT_TRUE(path.intersects(Rect{ 0, 0, 10, 10 }));
	// (3, 4) is exactly 1 from the path's first segment, where a rounding difference between the
	// integer and the floating overload would show.
	EXPECT_EQ(path.intersects(Point{ 3, 4 }), path.intersects(Vec2{ 3, 4 }));
	EXPECT_FALSE(path.intersects(Point{ 3, 3 }));
	EXPECT_TRUE(path.intersects(Point{ 3, 5 }));
	// The curve is at (5, 7.5) for t = 0.25, on the path's vertical segment.
	EXPECT_TRUE(path.intersects(Bezier2{ { 0, 0 }, { 10, 20 }, { 20, 0 } }));
	// At t = 0.5 the curve is at (5, 10), again on the vertical segment; the next check shifts the
	// same curve 50 to the right.
	EXPECT_TRUE(path.intersects(Bezier3{ { 0, 10 }, { 3, 0 }, { 7, 20 }, { 10, 10 } }));
	EXPECT_FALSE(path.intersects(Bezier3{ { 50, 10 }, { 53, 0 }, { 57, 20 }, { 60, 10 } }));
	EXPECT_TRUE(path.intersects(LineString{ Vec2{ 0, 10 }, Vec2{ 10, 10 } }));
	EXPECT_TRUE(path.intersects(SquareWithHole()));

	const Polygon p = SquareWithHole();
	EXPECT_EQ(p.intersects(Rect{ 4, 4, 2, 2 }), p.intersects(RectF{ 4, 4, 2, 2 }));
	EXPECT_EQ(p.contains(Rect{ 1, 1, 1, 1 }), p.contains(RectF{ 1, 1, 1, 1 }));
	EXPECT_TRUE(p.intersects(Point{ 1, 1 }));
	EXPECT_FALSE(p.contains(Point{ 5, 5 }));
	EXPECT_TRUE(p.intersects(rr));
	// The ellipse begins at y = 12 - 2 = 10, the square's lower side; with semi-axis 1.9 it begins
	// at 10.1.
	EXPECT_TRUE(p.intersects(Ellipse{ 5, 12, 3, 2 }));
	EXPECT_FALSE(p.intersects(Ellipse{ 5, 12, 3, 1.9 }));
}
