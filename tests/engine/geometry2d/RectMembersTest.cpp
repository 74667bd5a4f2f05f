// Rect's and RectF's construction, setters, measures, parts, containment and intersection members.
#include <limits>
#include <stdexcept>
#include <string>
#include <gtest/gtest.h>
#include "engine/core/Anchor.hpp"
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
#include "engine/geometry2d/Triangle.hpp"
#include "GeometryTestSupport.hpp"

using namespace vlk;

namespace
{
	using vlk::test::NaN;

	using vlk::test::Int32Max;
	using vlk::test::Int32Min;

	using vlk::test::OutOfRangeText;

	// Compares the corners exactly and in order p0 to p3, so expected values must be ones the
	// arithmetic reaches without rounding. The list may hold four corners at most, since a fifth
	// would read past the end of actual; a shorter list leaves the remaining corners unchecked.
	void ExpectQuad(const Quad& q, std::initializer_list<Vec2> corners)
	{
		const Vec2 actual[] = { q.p0, q.p1, q.p2, q.p3 };
		size_t i = 0;

		for (const Vec2 c : corners)
		{
			EXPECT_EQ(actual[i], c) << "corner " << i;
			++i;
		}
	}
}

// Covers the argument forms of both rectangle types. A single size makes a square and a form
// without a position starts at the origin, so the expected side is spelled out with all four
// fields.
TEST(RectMembers, Constructors)
{
	EXPECT_EQ(Rect{ 5 }, (Rect{ 0, 0, 5, 5 }));
	EXPECT_EQ((Rect{ 3, 4 }), (Rect{ 0, 0, 3, 4 }));
	EXPECT_EQ((Rect{ Point{ 3, 4 } }), (Rect{ 0, 0, 3, 4 }));
	EXPECT_EQ((Rect{ 1, 2, 5 }), (Rect{ 1, 2, 5, 5 }));
	EXPECT_EQ((Rect{ Point{ 1, 2 }, 5 }), (Rect{ 1, 2, 5, 5 }));

	// The centre truncates to integers, then the size halves by integer division.
	EXPECT_EQ((Rect{ Arg::center{ { 10.9, -3.7 } }, 5 }), (Rect{ 8, -5, 5, 5 }));
	// Integer division rounds towards zero: -5 / 2 is -2, and 0 - (-2) puts the corner at 2, to
	// the right of and below the centre.
	EXPECT_EQ((Rect{ Arg::center{ { 0, 0 } }, -5 }), (Rect{ 2, 2, -5, -5 }));
	// The centre becomes (10, -3). Half of 3 is 1 and half of 4 is 2, which gives x = 9 and y =
	// -5.
	EXPECT_EQ((Rect{ Arg::center{ { 10.9, -3.7 } }, 3, 4 }), (Rect{ 9, -5, 3, 4 }));
	EXPECT_EQ((Rect{ Arg::center{ { 10.9, -3.7 } }, Point{ 2, 6 } }), (Rect{ 9, -6, 2, 6 }));
	// A centre outside the int32 range or NaN saturates instead of being undefined.
	EXPECT_EQ((Rect{ Arg::center{ { NaN, 1e300 } }, 2 }), (Rect{ -1, (Int32Max - 1), 2, 2 }));

	EXPECT_EQ(RectF{ 2.5 }, (RectF{ 0, 0, 2.5, 2.5 }));
	EXPECT_EQ((RectF{ 3, 4 }), (RectF{ 0, 0, 3, 4 }));
	EXPECT_EQ((RectF{ Vec2{ 3, 4 } }), (RectF{ 0, 0, 3, 4 }));
	EXPECT_EQ((RectF{ 1, 2, 5 }), (RectF{ 1, 2, 5, 5 }));
	EXPECT_EQ((RectF{ Vec2{ 1, 2 }, 5 }), (RectF{ 1, 2, 5, 5 }));
	EXPECT_EQ((RectF{ Rect{ 1, 2, 3, 4 } }), (RectF{ 1, 2, 3, 4 }));
	// The centre snaps to integers, the half size does not.
	EXPECT_EQ((RectF{ Arg::center{ { 10.9, -3.7 } }, 5 }), (RectF{ 7.5, -5.5, 5, 5 }));
	// With the centre at (10, -3), the halves 1.5 and 2 give x = 8.5 and y = -5; the Rect form of
	// the same call lands on 9 because its half is cut to 1.
	EXPECT_EQ((RectF{ Arg::center{ { 10.9, -3.7 } }, 3, 4 }), (RectF{ 8.5, -5, 3, 4 }));
	EXPECT_EQ((RectF{ Arg::center{ { 10.9, -3.7 } }, Point{ 2, 6 } }), (RectF{ 9, -6, 2, 6 }));

	EXPECT_EQ(Rect::FromPoints(Point{ 5, 1 }, Point{ 2, 7 }), (Rect{ 2, 1, 3, 6 }));
	EXPECT_EQ(Rect::FromPoints(Point{ 2, 7 }, Point{ 5, 1 }), (Rect{ 2, 1, 3, 6 }));
	// The width is the int32 difference of the two x values. Int32Max - Int32Min is 2^32 - 1,
	// which wraps to -1, so points too far apart give a negative width.
	EXPECT_EQ(Rect::FromPoints(Point{ Int32Min, 0 }, Point{ Int32Max, 0 }).w, -1);
	EXPECT_EQ(RectF::FromPoints(Vec2{ 5, 1 }, Vec2{ 2, 7 }), (RectF{ 2, 1, 3, 6 }));
	// Swapping the two points gives the same rectangle: the smaller x and y become the corner and
	// the differences the size.
	EXPECT_EQ(RectF::FromPoints(Vec2{ 2, 7 }, Vec2{ 5, 1 }), (RectF{ 2, 1, 3, 6 }));
}

TEST(RectMembers, SettersAndMoves)
{
	// The same r runs through the calls below, and each setter starts from what the one before
	// left behind. Inserting or reordering a line changes the expected values after it.
	Rect r{ 10, 20, 3, 4 };
	EXPECT_EQ(&r.setCenter(0, 0), &r);
	// The integer halves of 3 and 4 are 1 and 2, so a centre of (0, 0) moves the corner to (-1,
	// -2) and leaves the size alone.
	EXPECT_EQ(r, (Rect{ -1, -2, 3, 4 }));
	EXPECT_EQ(r.setCenter(Point{ 10, 10 }), (Rect{ 9, 8, 3, 4 }));
	EXPECT_EQ(r.setPos(1, 2), (Rect{ 1, 2, 3, 4 }));
	EXPECT_EQ(r.setPos(Point{ 5, 6 }), (Rect{ 5, 6, 3, 4 }));
	EXPECT_EQ(r.setSize(7, 8), (Rect{ 5, 6, 7, 8 }));
	EXPECT_EQ(r.setSize(Point{ 1, 1 }), (Rect{ 5, 6, 1, 1 }));
	EXPECT_EQ(r.set(1, 2, 3, 4), (Rect{ 1, 2, 3, 4 }));
	EXPECT_EQ(r.set(1, 2, 3), (Rect{ 1, 2, 3, 3 }));
	EXPECT_EQ(r.set(1, 2, Point{ 5, 6 }), (Rect{ 1, 2, 5, 6 }));
	EXPECT_EQ(r.set(Point{ 7, 8 }, 2), (Rect{ 7, 8, 2, 2 }));
	EXPECT_EQ(r.set(Point{ 7, 8 }, 2, 3), (Rect{ 7, 8, 2, 3 }));
	EXPECT_EQ(r.set(Point{ 7, 8 }, Point{ 4, 5 }), (Rect{ 7, 8, 4, 5 }));
	EXPECT_EQ(r.set(Rect{ 9, 9, 9, 9 }), (Rect{ 9, 9, 9, 9 }));
	// movedBy returns a moved copy and leaves r at (9, 9, 9, 9), which is why the next line
	// expects the same result again.
	EXPECT_EQ(r.movedBy(1, -1), (Rect{ 10, 8, 9, 9 }));
	EXPECT_EQ(r.movedBy(Point{ 1, -1 }), (Rect{ 10, 8, 9, 9 }));
	// moveBy changes r in place and returns it for chaining. After this line r is at (10, 10), and
	// the next one brings it back to (9, 9).
	EXPECT_EQ(&r.moveBy(1, 1), &r);
	EXPECT_EQ(r.moveBy(Point{ -1, -1 }), (Rect{ 9, 9, 9, 9 }));
	// top, right, bottom, left
	EXPECT_EQ((Rect{ 10, 10, 10, 10 }).stretched(1, 2, 3, 4), (Rect{ 6, 9, 16, 14 }));
	// A negative amount pulls that side inwards: a top of -1 moves y from 10 down the screen to 11
	// and takes 1 off the height.
	EXPECT_EQ((Rect{ 10, 10, 10, 10 }).stretched(-1, 0, 0, 0), (Rect{ 10, 11, 10, 9 }));

	// Overflow wraps (also under the sanitizers).
	EXPECT_EQ((Rect{ Int32Max, 0, 1, 1 }).moveBy(1, 0).x, Int32Min);
	// The halves are 1 and 2, so the corner lies one and two below Int32Min and comes round to
	// Int32Max and Int32Max - 1.
	EXPECT_EQ((Rect{ Int32Min, Int32Min, 3, 4 }).setCenter(Int32Min, Int32Min), (Rect{ Int32Max, (Int32Max - 1), 3, 4 }));
	// Int32Max * 2 is 2^32 - 2, which is -2 in int32. The area of a large Rect can therefore be
	// negative.
	EXPECT_EQ((Rect{ 0, 0, Int32Max, 2 }).area(), -2);
	// Twice the sum Int32Max + 1 is 2^32, which wraps to exactly 0 although neither side is zero.
	EXPECT_EQ((Rect{ 0, 0, Int32Max, 1 }).perimeter(), 0);
	EXPECT_EQ((Rect{ 0, 0, 3, 4 }).area(), 12);
	EXPECT_EQ((Rect{ 0, 0, 3, 4 }).perimeter(), 14);

	RectF f{ 10, 20, 3, 4 };
	EXPECT_EQ(&f.setCenter(0, 0), &f);
	// RectF halves in double, so a width of 3 gives -1.5 where Rect gave -1 above.
	EXPECT_EQ(f, (RectF{ -1.5, -2, 3, 4 }));
	EXPECT_EQ(f.setCenter(Vec2{ 1, 1 }), (RectF{ -0.5, -1, 3, 4 }));
	EXPECT_EQ(f.set(Rect{ 1, 2, 3, 4 }), (RectF{ 1, 2, 3, 4 }));
	EXPECT_EQ(f.set(Vec2{ 1, 2 }, 3.5), (RectF{ 1, 2, 3.5, 3.5 }));
	EXPECT_EQ(f.set(1, 2, Vec2{ 3, 4 }), (RectF{ 1, 2, 3, 4 }));
	EXPECT_EQ(f.moveBy(0.5, -0.5), (RectF{ 1.5, 1.5, 3, 4 }));
	EXPECT_EQ((RectF{ 10, 10, 10, 10 }).stretched(1, 2, 3, 4), (RectF{ 6, 9, 16, 14 }));
	EXPECT_EQ((RectF{ 0, 0, 3, 4 }).area(), 12.0);
	EXPECT_EQ((RectF{ 0, 0, 3, 4 }).perimeter(), 14.0);
}

TEST(RectMembers, ScalingAndInterpolation)
{
	// Without a given point, scaling keeps the centre. Here the centre stays at 5 and the new half
	// size is 10, so the corner moves to -5.
	EXPECT_EQ((Rect{ 0, 0, 10, 10 }).scaled(2.0), (RectF{ -5, -5, 20, 20 }));
	// The two factors work on their own axes: y keeps its centre at 5 with a height of 5, so it
	// starts at 2.5, while x doubles as before.
	EXPECT_EQ((Rect{ 0, 0, 10, 10 }).scaled(2.0, 0.5), (RectF{ -5, 2.5, 20, 5 }));
	EXPECT_EQ((Rect{ 0, 0, 10, 10 }).scaled(Vec2{ 2.0, 0.5 }), (RectF{ -5, 2.5, 20, 5 }));
	EXPECT_EQ((Rect{ 0, 0, 10, 10 }).scaledAt(Vec2{ 0, 0 }, 2.0), (RectF{ 0, 0, 20, 20 }));
	// The corner's distance from the fixed point is scaled along with the size: x = 1 + (2 - 1) *
	// 2 = 3 and y = 1 + (2 - 1) * 3 = 4.
	EXPECT_EQ((Rect{ 2, 2, 10, 10 }).scaledAt(Vec2{ 1, 1 }, 2.0, 3.0), (RectF{ 3, 4, 20, 30 }));
	EXPECT_EQ((Rect{ 2, 2, 10, 10 }).scaledAt(Vec2{ 1, 1 }, Vec2{ 2.0, 3.0 }), (RectF{ 3, 4, 20, 30 }));
	// Scaling a Rect gives a RectF, so NaN and huge factors stay doubles.
	EXPECT_TRUE(std::isnan((Rect{ 0, 0, 10, 10 }).scaled(NaN).w));
	EXPECT_EQ((Rect{ 0, 0, 10, 10 }).scaled(1e300).w, (10.0 * 1e300));
	EXPECT_EQ((RectF{ 0, 0, 10, 10 }).scaled(2.0), (RectF{ -5, -5, 20, 20 }));

	// The four fields are blended one by one, sizes included: the width goes from 10 towards 0 and
	// is 5 halfway.
	EXPECT_EQ((Rect{ 0, 0, 10, 10 }).lerp(Rect{ 10, 20, 0, 10 }, 0.5), (RectF{ 5, 10, 5, 10 }));
	// The Rect difference is formed in int32.
	EXPECT_EQ((Rect{ Int32Max, 0, 0, 0 }).lerp(Rect{ Int32Min, 0, 0, 0 }, 1.0).x, 2147483648.0);
	// Against a RectF the differences are fractional: the size is 10 + (1 - 10) * 0.5 = 5.5.
	EXPECT_EQ((Rect{ 0, 0, 10, 10 }).lerp(RectF{ 1, 1, 1, 1 }, 0.5), (RectF{ 0.5, 0.5, 5.5, 5.5 }));
	// The factor is not limited to 0..1. At 2 the size overshoots to 10 + (1 - 10) * 2 = -8, so
	// callers who need a valid rectangle must limit it themselves.
	EXPECT_EQ((RectF{ 0, 0, 10, 10 }).lerp(RectF{ 1, 1, 1, 1 }, 2), (RectF{ 2, 2, -8, -8 }));
}

TEST(RectMembers, EmptinessAndOverlap)
{
	// A negative size has area.
	EXPECT_FALSE((Rect{ 0, 0, -5, 10 }).isEmpty());
	// Only a zero width or height counts as empty, so a test on hasArea() or on the bool
	// conversion does not rule out negative sizes.
	EXPECT_TRUE((Rect{ 0, 0, -5, 10 }).hasArea());
	EXPECT_TRUE(static_cast<bool>(Rect{ 0, 0, -5, 10 }));
	// One zero side is enough, whatever the other one is.
	EXPECT_TRUE((Rect{ 3, 4, 0, 7 }).isEmpty());
	EXPECT_FALSE(static_cast<bool>(Rect{ 3, 4, 0, 7 }));
	// A NaN width is neither empty nor without area, and not equal to itself.
	const RectF nan{ 0, 0, NaN, 1 };
	// NaN compares unequal to 0, so the emptiness test does not catch it.
	EXPECT_FALSE(nan.isEmpty());
	EXPECT_TRUE(nan.hasArea());
	EXPECT_FALSE(nan == nan);
	// The right edge is 0 + NaN, and comparisons with NaN are false. Containment therefore fails
	// for the corner itself, for a zero-size rectangle there and for the rectangle against itself.
	EXPECT_FALSE(nan.contains(Vec2{ 0, 0 }));
	EXPECT_FALSE(nan.contains(Point{ 0, 0 }));
	EXPECT_FALSE(nan.contains(Rect{ 0, 0, 0, 0 }));
	EXPECT_FALSE(nan.contains(nan));

	// Rectangles that only touch still overlap in a zero-width strip that keeps its position, x =
	// 10, and its height of 5.
	EXPECT_EQ((Rect{ 0, 0, 10, 10 }).getOverlap(Rect{ 10, 0, 5, 5 }), (Rect{ 10, 0, 0, 5 }));
	// With a gap between them the result is the all-zero rectangle. Its position carries no
	// meaning, unlike that of the touching case above.
	EXPECT_EQ((Rect{ 0, 0, 10, 10 }).getOverlap(Rect{ 11, 0, 5, 5 }), (Rect{ 0, 0, 0, 0 }));
	// The overlap runs from the larger left, 2, to the smaller right, min(10, 22) = 10, hence a
	// width of 8; vertically it spans 3 to 7.
	EXPECT_EQ((Rect{ 0, 0, 10, 10 }).getOverlap(Rect{ 2, 3, 20, 4 }), (Rect{ 2, 3, 8, 4 }));
	// Mixing in a RectF gives a RectF: x spans 9.5 to 10 and y spans 0 to 4, with the fraction
	// kept.
	EXPECT_EQ((Rect{ 0, 0, 10, 10 }).getOverlap(RectF{ 9.5, -1, 5, 5 }), (RectF{ 9.5, 0, 0.5, 4 }));
	EXPECT_EQ((RectF{ 0, 0, 10, 10 }).getOverlap(RectF{ 10, 0, 5, 5 }), (RectF{ 10, 0, 0, 5 }));
	EXPECT_EQ((RectF{ 0, 0, 10, 10 }).getOverlap(RectF{ 10.5, 0, 5, 5 }), (RectF{ 0, 0, 0, 0 }));
}

TEST(RectMembers, PartsAreClockwiseFromTheTopLeft)
{
	const Rect r{ 0, 0, 10, 20 };
	EXPECT_EQ(r.point(0), (Point{ 0, 0 }));
	EXPECT_EQ(r.point(1), (Point{ 10, 0 }));
	EXPECT_EQ(r.point(2), (Point{ 10, 20 }));
	EXPECT_EQ(r.point(3), (Point{ 0, 20 }));
	// Side i starts at point i and ends at the next point, so the four sides form one closed loop.
	EXPECT_EQ(r.side(0), r.top());
	EXPECT_EQ(r.side(1), r.right());
	EXPECT_EQ(r.side(2), r.bottom());
	EXPECT_EQ(r.side(3), r.left());
	EXPECT_EQ(r.top(), (Line{ 0, 0, 10, 0 }));
	EXPECT_EQ(r.right(), (Line{ 10, 0, 10, 20 }));
	// The bottom runs from right to left and the left side runs upwards. Swapping the ends would
	// break the clockwise direction although the segment looks the same.
	EXPECT_EQ(r.bottom(), (Line{ 10, 20, 0, 20 }));
	EXPECT_EQ(r.left(), (Line{ 0, 20, 0, 0 }));
	// The two triangles share the diagonal from top-right to bottom-left. Both are listed
	// clockwise on screen, and the second starts at the bottom-left corner.
	EXPECT_EQ(r.triangle(0), (Triangle{ { 0, 0 }, { 10, 0 }, { 0, 20 } }));
	EXPECT_EQ(r.triangle(1), (Triangle{ { 0, 20 }, { 10, 0 }, { 10, 20 } }));
	EXPECT_EQ(r.topCenter(), (Vec2{ 5, 0 }));
	EXPECT_EQ(r.rightCenter(), (Vec2{ 10, 10 }));
	EXPECT_EQ(r.bottomCenter(), (Vec2{ 5, 20 }));
	EXPECT_EQ(r.leftCenter(), (Vec2{ 0, 10 }));

	// Valid indices are 0 to 3 for points and sides and 0 to 1 for triangles. The first index past
	// the end must throw with the exact text, which names the type and the method.
	EXPECT_EQ(OutOfRangeText([&] { return r.point(4); }), "Rect::point() index out of range");
	EXPECT_EQ(OutOfRangeText([&] { return r.side(4); }), "Rect::side() index out of range");
	EXPECT_EQ(OutOfRangeText([&] { return r.triangle(2); }), "Rect::triangle() index out of range");

	const RectF f{ 0.5, 0, 10, 20 };
	EXPECT_EQ(f.point(2), (Vec2{ 10.5, 20 }));
	EXPECT_EQ(f.side(2), (Line{ 10.5, 20, 0.5, 20 }));
	EXPECT_EQ(f.triangle(1), (Triangle{ { 0.5, 20 }, { 10.5, 0 }, { 10.5, 20 } }));
	EXPECT_EQ(f.topCenter(), (Vec2{ 5.5, 0 }));
	EXPECT_EQ(f.leftCenter(), (Vec2{ 0.5, 10 }));
	EXPECT_EQ(OutOfRangeText([&] { return f.point(4); }), "RectF::point() index out of range");
	// The largest size_t would slip through a check that adds to the index first, because the sum
	// wraps to 0.
	EXPECT_EQ(OutOfRangeText([&] { return f.side(std::numeric_limits<size_t>::max()); }),
		"RectF::side() index out of range");
	EXPECT_EQ(OutOfRangeText([&] { return f.triangle(2); }), "RectF::triangle() index out of range");

	ExpectQuad(r.asQuad(), { { 0, 0 }, { 10, 0 }, { 10, 20 }, { 0, 20 } });
	// The top corners move right by the amount and the bottom corners left by it, so the middle
	// height stays in place: 10 becomes 11.5 at the top and 8.5 at the bottom.
	ExpectQuad(r.shearedX(1.5), { { 1.5, 0 }, { 11.5, 0 }, { 8.5, 20 }, { -1.5, 20 } });
	// Here the left corners move up by 1.5 and the right ones down by 1.5, with y growing
	// downwards.
	ExpectQuad(r.shearedY(1.5), { { 0, -1.5 }, { 10, 1.5 }, { 10, 21.5 }, { 0, 18.5 } });
	ExpectQuad(f.shearedX(1), { { 1.5, 0 }, { 11.5, 0 }, { 9.5, 20 }, { -0.5, 20 } });
	ExpectQuad(f.asQuad(), { { 0.5, 0 }, { 10.5, 0 }, { 10.5, 20 }, { 0.5, 20 } });

	// One radius keeps the rectangle as it is, even a negative one; the four-radius form is a polygon.
	EXPECT_EQ(r.rounded(3), (RoundRect{ 0, 0, 10, 20, 3 }));
	// The position and the negative sizes are carried over into doubles, which hold Int32Max
	// exactly; nothing is normalised or limited.
	EXPECT_EQ((Rect{ Int32Max, -4, -2, 7 }).rounded(-1), (RoundRect{ 2147483647.0, -4, -2, 7, -1 }));
	EXPECT_EQ(f.rounded(2.5), (RoundRect{ 0.5, 0, 10, 20, 2.5 }));
}

TEST(RectMembers, ContainmentRules)
{
	// The calls are evaluated while the table is built, so the loop only compares stored results,
	// and the text is what tells a failing row from the others.
	struct Case
	{
		const char* what;
		bool actual;
		bool expected;
	};
	const Rect r{ 0, 0, 10, 10 };
	const RectF f{ 0, 0, 10, 10 };
	// Points are half-open: x = 0 is in and x = 10 is out. Lines, triangles and quads follow this
	// through their corners, so a line ending at x = 10 fails. Rectangles and ellipses are closed:
	// the ellipse reaching 5 + 5 = 10 passes and one reaching 10.5 fails. Circles go by the
	// half-open rule, so centre 4 with radius 4 passes on the left limit, but centre 6 with radius
	// 4 reaches 10 and fails.
	const Case cases[] = {
		{ "point on the right edge", r.contains(Point{ 10, 5 }), false },
		{ "point on the top-left corner", r.contains(Point{ 0, 0 }), true },
		{ "Vec2 just inside the right edge", r.contains(Vec2{ 9.999, 5 }), true },
		{ "equal rect (closed)", r.contains(Rect{ 0, 0, 10, 10 }), true },
		{ "rect past the bottom", r.contains(Rect{ 0, 1, 10, 10 }), false },
		{ "equal rectf", r.contains(RectF{ 0, 0, 10, 10 }), true },
		{ "circle touching the sides", r.contains(Circle{ 5, 5, 5 }), false },
		{ "circle inside", r.contains(Circle{ 5, 5, 4 }), true },
		{ "circle on the top-left limit", r.contains(Circle{ 4, 4, 4 }), true },
		{ "circle on the bottom-right limit", r.contains(Circle{ 6, 6, 4 }), false },
		{ "ellipse touching (closed)", r.contains(Ellipse{ 5, 5, 5, 2 }), true },
		{ "ellipse too wide", r.contains(Ellipse{ 5, 5, 5.5, 2 }), false },
		{ "line inside", r.contains(Line{ 0, 0, 9, 9 }), true },
		{ "line ending on the right edge", r.contains(Line{ 0, 0, 10, 5 }), false },
		{ "triangle inside", r.contains(Triangle{ { 1, 1 }, { 9, 1 }, { 5, 9 } }), true },
		{ "quad with a corner on the bottom", r.contains(Quad{ { 1, 1 }, { 9, 1 }, { 9, 10 }, { 1, 9 } }), false },
		{ "round rect by its box", r.contains(RoundRect{ 0, 0, 10, 10, 3 }), true },
		{ "polygon inside", r.contains(Polygon{ Array<Vec2>{ { 1, 1 }, { 9, 1 }, { 9, 9 } } }), true },
		{ "line string inside", r.contains(LineString{ Vec2{ 1, 1 }, Vec2{ 9, 9 } }), true },
		{ "line string leaving", r.contains(LineString{ Vec2{ 1, 1 }, Vec2{ 19, 9 } }), false },
		{ "rectf: Vec2 on the right edge", f.contains(Vec2{ 10, 5 }), false },
		{ "rectf: Vec2 just inside", f.contains(Vec2{ 9.999, 5 }), true },
		{ "rectf: equal", f.contains(RectF{ 0, 0, 10, 10 }), true },
		{ "rectf: rect", f.contains(Rect{ 1, 1, 9, 9 }), true },
		{ "rectf: circle", f.contains(Circle{ 5, 5, 5 }), false },
		{ "rectf: triangle", f.contains(Triangle{ { 1, 1 }, { 9.5, 1 }, { 5, 9 } }), true },
		{ "rectf: round rect", f.contains(RoundRect{ 1, 1, 10, 8, 2 }), false },
		{ "a NaN circle is not contained", f.contains(Circle{ NaN, 5, 1 }), false },
	};

	for (const Case& c : cases)
	{
		EXPECT_EQ(c.actual, c.expected) << c.what;
	}
}

TEST(RectMembers, IntersectionRules)
{
	// Same layout as the containment table: results are stored first and compared in the loop
	// below.
	struct Case
	{
		const char* what;
		bool actual;
		bool expected;
	};
	const Rect r{ 0, 0, 10, 10 };
	const RectF f{ 0, 0, 10, 10 };
	// Touching rectangles do not intersect, but a touching circle does: the centre (13, 14) is 3
	// and 4 away from the corner (10, 10), a distance of 5, so radius 5 hits and 4.9 misses. The
	// round rect at 9.5 overlaps with its box only, since its rounded corner stays clear of (10,
	// 10). A line of zero length inside the rectangle counts as a hit.
	const Case cases[] = {
		{ "touching rects", r.intersects(Rect{ 10, 0, 5, 5 }), false },
		{ "overlapping rects", r.intersects(Rect{ 9, 9, 5, 5 }), true },
		{ "touching rectf", r.intersects(RectF{ 10, 0, 1, 1 }), false },
		{ "point on the left edge", r.intersects(Point{ 0, 5 }), true },
		{ "point on the bottom edge", r.intersects(Point{ 5, 10 }), false },
		{ "line across", r.intersects(Line{ -5, 5, 15, 5 }), true },
		{ "line beside", r.intersects(Line{ -5, 11, 15, 11 }), false },
		{ "curve through", r.intersects(Bezier2{ { -5, 5 }, { 5, 20 }, { 15, 5 } }), true },
		{ "circle at the corner", r.intersects(Circle{ 13, 14, 5 }), true },
		{ "circle off the corner", r.intersects(Circle{ 13, 14, 4.9 }), false },
		{ "ellipse", r.intersects(Ellipse{ 15, 5, 6, 1 }), true },
		{ "triangle", r.intersects(Triangle{ { 11, 0 }, { 20, 0 }, { 15, 5 } }), false },
		{ "quad", r.intersects(Quad{ { 5, 5 }, { 20, 5 }, { 20, 20 }, { 5, 20 } }), true },
		{ "round rect", r.intersects(RoundRect{ 9.5, 9.5, 5, 5, 3 }), false },
		{ "polygon", r.intersects(Polygon{ Array<Vec2>{ { 5, 5 }, { 20, 5 }, { 20, 20 } } }), true },
		{ "line string", r.intersects(LineString{ Vec2{ -5, -5 }, Vec2{ 15, 15 } }), true },
		{ "rectf touching", f.intersects(RectF{ 10, 0, 1, 1 }), false },
		{ "rectf with a rect", f.intersects(Rect{ 9, 9, 1, 1 }), true },
		{ "rectf with a point", f.intersects(Point{ 10, 0 }), false },
		{ "rectf line", f.intersects(Line{ 5, 5, 5, 5 }), true },
		{ "rectf curve", f.intersects(Bezier2{ { 20, 20 }, { 30, 20 }, { 30, 30 } }), false },
		{ "rectf circle", f.intersects(Circle{ 15, 5, 5 }), true },
		{ "rectf ellipse", f.intersects(Ellipse{ 15, 5, 4, 1 }), false },
		{ "rectf triangle", f.intersects(Triangle{ { 1, 1 }, { 2, 1 }, { 1, 2 } }), true },
		{ "rectf quad", f.intersects(Quad{ { 11, 0 }, { 20, 0 }, { 20, 9 }, { 11, 9 } }), false },
		{ "rectf round rect", f.intersects(RoundRect{ -5, -5, 6, 6, 1 }), true },
		{ "rectf polygon", f.intersects(Polygon{ Array<Vec2>{ { 11, 0 }, { 20, 0 }, { 20, 9 } } }), false },
		{ "rectf line string", f.intersects(LineString{ Vec2{ 11, 0 }, Vec2{ 20, 0 } }), false },
	};

	for (const Case& c : cases)
	{
		EXPECT_EQ(c.actual, c.expected) << c.what;
	}
}

TEST(RectMembers, HashReadsTheBytes)
{
	EXPECT_EQ((Rect{ 1, 2, 3, 4 }).hash(), (Rect{ 1, 2, 3, 4 }).hash());
	EXPECT_NE((Rect{ 1, 2, 3, 4 }).hash(), (Rect{ 2, 1, 3, 4 }).hash());
	// Equality and hash disagree here: 0.0 == -0.0 holds, but the sign bit differs in memory and
	// so do the hashes. Code that looks up a RectF by hash must not expect equal rectangles to
	// share one.
	EXPECT_EQ((RectF{ 0.0, 0, 0, 0 }), (RectF{ -0.0, 0, 0, 0 }));
	EXPECT_NE((RectF{ 0.0, 0, 0, 0 }).hash(), (RectF{ -0.0, 0, 0, 0 }).hash());
}
