/*
 * Exercises a polygon's measures, holes, union, transforms, text form, outlines and point tests
 * against small shapes whose results can be worked out by hand. Most tests start from SizedSquare
 * and change it. ExpectSameDetail shows that a refused change left the polygon alone, while
 * ExpectConsistent shows that rings, vertices and bounding rectangle still describe one shape
 * after a transform. Coordinates have y pointing down, so the square's corners run clockwise on
 * screen.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "GeometryTestSupport.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/PolygonBuilder.hpp"
#include "engine/geometry2d/PolygonValidation.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/ShapeMath.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/detail/PolygonDetail.hpp"
#include "engine/text/String.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	using Ring = Array<Vec2>;

	Polygon SizedSquare(const double size = 100)
	{
		return Polygon{ Ring{ { 0, 0 }, { size, 0 }, { size, size }, { 0, size } } };
	}

	String Text(const Polygon& p)
	{
		String text;
		detail::FormatValue_Polygon(text, p);
		return text;
	}

	/// Every member of the detail, for the checks that nothing changed.
	void ExpectSameDetail(const Polygon& a, const Polygon& b)
	{
		EXPECT_EQ(a.outer(), b.outer());
		EXPECT_EQ(a.holes(), b.holes());
		EXPECT_EQ(a.vertices(), b.vertices());
		EXPECT_EQ(a.indices().size(), b.indices().size());
		EXPECT_EQ(a.boundingRect(), b.boundingRect());
		EXPECT_EQ(a._detail().m_polygon.inners().size(), b._detail().m_polygon.inners().size());
	}

	/// The rings, vertices and rectangle agree after a transform.
	void ExpectConsistent(const Polygon& p, const double tolerance)
	{
		const PolygonDetail& d = p._detail();
		ASSERT_EQ(d.m_holes.size(), d.m_polygon.inners().size());
		// Runs on through both loops: the vertex array holds the outer ring first and then the
		// holes in order.
		size_t k = 0;

		for (const Vec2& q : d.m_polygon.outer())
		{
			ExpectNear(Vec2{ d.m_vertices[k++] }, q, tolerance);
		}

		for (size_t h = 0; h < d.m_holes.size(); ++h)
		{
			EXPECT_EQ(d.m_holes[h], d.m_polygon.inners()[h]);

			for (const Vec2& q : d.m_holes[h])
			{
				ExpectNear(Vec2{ d.m_vertices[k++] }, q, tolerance);
			}
		}

		// The outer ring alone decides the rectangle, as holes lie within it.
		const RectF r = detail::BoundingRectOf(d.m_polygon.outer().data(), d.m_polygon.outer().size());
		EXPECT_NEAR(p.boundingRect().x, r.x, tolerance);
		EXPECT_NEAR(p.boundingRect().y, r.y, tolerance);
		EXPECT_NEAR(p.boundingRect().w, r.w, tolerance);
		EXPECT_NEAR(p.boundingRect().h, r.h, tolerance);
	}
}

TEST(PolygonOperations, Measures)
{
	const Polygon withHole{ Ring{ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } },
		{ { { 4, 4 }, { 4, 6 }, { 6, 6 }, { 6, 4 } } } };
	ASSERT_TRUE(withHole);
	// The 10 x 10 square less the 2 x 2 hole gives 96; the perimeter counts both rings, 40 + 8 =
	// 48.
	EXPECT_DOUBLE_EQ(withHole.area(), 96.0);
	EXPECT_DOUBLE_EQ(withHole.perimeter(), 48.0);
	EXPECT_DOUBLE_EQ(SizedSquare(10).area(), 100.0);
	EXPECT_EQ(Polygon{}.area(), 0.0);
	EXPECT_EQ(Polygon{}.perimeter(), 0.0);

	// The outer ring alone gives the centroid; holes do not move it.
	ExpectNear(Polygon{ Ring{ { 0, 0 }, { 10, 0 }, { 10, 4 }, { 0, 4 } } }.centroid(), { 5, 2 }, 1e-12);
	ExpectNear(withHole.centroid(), { 5, 5 }, 1e-12);
	EXPECT_EQ(Polygon{}.centroid(), (Vec2{ 0, 0 }));
	// Three points on one line enclose no area, so the centroid has nothing to divide by and the
	// first point is expected instead. Validation is skipped to get such a ring into a polygon at
	// all.
	const Polygon flat{ Ring{ { 3, 1 }, { 5, 1 }, { 7, 1 } }, {}, SkipValidation::Yes };
	EXPECT_EQ(flat.centroid(), (Vec2{ 3, 1 }));

	// The hull of an L shape closes its notch.
	const Polygon l{ Ring{ { 0, 0 }, { 4, 0 }, { 4, 2 }, { 2, 2 }, { 2, 4 }, { 0, 4 } } };
	const Polygon hull = l.computeConvexHull();
	ASSERT_TRUE(hull);
	// Only the notch corner (2, 2) goes. The 4 x 4 box less the corner triangle of area 2 leaves
	// 14.
	EXPECT_EQ(hull.outer().size(), 5u);
	EXPECT_DOUBLE_EQ(hull.area(), 14.0);
	EXPECT_EQ(
		detail::ValidatePolygonRings(hull.outer().data(), hull.outer().size(), {}), PolygonValidationResult::Valid);
	EXPECT_FALSE(flat.computeConvexHull());
	EXPECT_FALSE(Polygon{}.computeConvexHull());
}

TEST(PolygonOperations, Holes)
{
	Polygon p = SizedSquare();
	EXPECT_EQ(p.num_triangles(), 2u);
	EXPECT_FALSE(p.hasHoles());
	EXPECT_TRUE(p.addHole(RectF{ 40, 40, 20, 20 }));
	EXPECT_EQ(p.num_holes(), 1u);
	EXPECT_DOUBLE_EQ(p.area(), 9600.0);

	// A hole across the outline is refused and nothing changes.
	const Polygon before = p;
	// Spans x from 90 to 110 and so crosses the right side at 100.
	EXPECT_FALSE(p.addHole(RectF{ 90, 10, 20, 20 }));
	ExpectSameDetail(p, before);

	// A clockwise ring is stored reversed; short rings and empty polygons refuse.
	EXPECT_TRUE(p.addHole(Ring{ { 10, 10 }, { 20, 10 }, { 20, 20 }, { 10, 20 } }));
	// The reversal runs back to front, so the stored ring starts with the last point that was
	// given.
	EXPECT_EQ(p.holes()[1], (Ring{ { 10, 20 }, { 20, 20 }, { 20, 10 }, { 10, 10 } }));
	EXPECT_FALSE(p.addHole(Ring{ { 70, 70 }, { 80, 80 } }));
	Polygon empty;
	EXPECT_FALSE(empty.addHole(Ring{ { 1, 1 }, { 1, 2 }, { 2, 1 } }));
	EXPECT_FALSE(empty.addHole(RectF{ 1, 1, 2, 2 }));
	Polygon moved = SizedSquare();
	const Polygon taken = std::move(moved);
	// A polygon that has been moved from must refuse a hole just as an empty one does.
	EXPECT_FALSE(moved.addHole(RectF{ 40, 40, 20, 20 }));

	// The shapes' rings.
	Polygon c = SizedSquare();
	ASSERT_TRUE(c.addHole(Circle{ 50, 50, 10 }));
	ASSERT_EQ(c.holes()[0].size(), 24u);
	// The circle's ring starts at the top and goes left, which is counterclockwise on screen, the
	// winding holes are stored in.
	ExpectNear(c.holes()[0][0], { 50, 40 }, 1e-12);
	EXPECT_LT(c.holes()[0][1].x, 50.0);
	Polygon c3 = SizedSquare();
	ASSERT_TRUE(c3.addHole(Circle{ 50, 50, 10 }, 2));
	// A requested count of 2 is raised to 3, the fewest points that form a ring.
	EXPECT_EQ(c3.holes()[0].size(), 3u);
	Polygon e = SizedSquare();
	ASSERT_TRUE(e.addHole(Ellipse{ 50, 50, 20, 10 }, 8));
	// The ellipse starts at its right end instead of the top, and its second point lies above, so
	// it is counterclockwise too.
	ExpectNear(e.holes()[0][0], { 70, 50 }, 1e-12);
	EXPECT_LT(e.holes()[0][1].y, 50.0);
	Polygon r = SizedSquare();
	EXPECT_FALSE(r.addHole(RoundRect{ 40, 40, 20, 20, 0 }));
	EXPECT_TRUE(r.addHole(RoundRect{ 40, 40, 20, 20, 5 }));
	Polygon t = SizedSquare();
	EXPECT_TRUE(t.addHole(Triangle{ 10, 10, 30, 10, 10, 30 }));
	// This triangle is clear of the outline and of the first hole; what sets it apart from the
	// accepted one is its corners running counterclockwise on screen. A triangle is therefore
	// expected to come in clockwise, whereas a plain ring may have either winding.
	EXPECT_FALSE(t.addHole(Triangle{ 60, 60, 60, 80, 80, 60 }));
	Polygon q = SizedSquare();
	EXPECT_TRUE(q.addHole(Quad{ RectF{ 10, 10, 20, 20 } }));
	// The first corner stays first and the others follow in opposite order, unlike the plain ring
	// above, which starts from its last point.
	EXPECT_EQ(q.holes()[0], (Ring{ { 10, 10 }, { 10, 30 }, { 30, 30 }, { 30, 10 } }));
}

TEST(PolygonOperations, Append)
{
	Polygon p{ Ring{ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } } };
	EXPECT_TRUE(p.append(RectF{ 5, 5, 10, 10 }));
	// The overlap is 5 x 5, so the area is 100 + 100 - 25 = 175. Each square loses one corner
	// inside the other and two crossings are added: 3 + 3 + 2 = 8 points.
	EXPECT_EQ(p.outer().size(), 8u);
	EXPECT_DOUBLE_EQ(p.area(), 175.0);
	// The joined ring must stay open, without its first point repeated at the end.
	EXPECT_NE(p.outer().front(), p.outer().back());
	EXPECT_EQ(detail::ValidatePolygonRings(p.outer().data(), p.outer().size(), {}), PolygonValidationResult::Valid);

	const Polygon before = p;
	// A rectangle that does not touch would leave two pieces, which one polygon cannot hold, so
	// the append is refused.
	EXPECT_FALSE(p.append(RectF{ 100, 100, 5, 5 }));
	ExpectSameDetail(p, before);

	// A ring of rectangles around a gap leaves a hole.
	Polygon frame{ Ring{ { 0, 0 }, { 30, 0 }, { 30, 10 }, { 0, 10 } } };
	EXPECT_TRUE(frame.append(Polygon{ Ring{ { 20, 0 }, { 30, 0 }, { 30, 30 }, { 20, 30 } } }));
	EXPECT_TRUE(frame.append(RectF{ 0, 20, 30, 10 }));
	// This last side closes the gap between 10 and 20 on both axes: 30 x 30 less 10 x 10 leaves
	// 800.
	EXPECT_TRUE(frame.append(RectF{ 0, 0, 10, 30 }));
	EXPECT_EQ(frame.num_holes(), 1u);
	EXPECT_DOUBLE_EQ(frame.area(), 800.0);
	EXPECT_FALSE(ShapeMath::Intersects_Vec2_Polygon({ 15, 15 }, frame));
	EXPECT_TRUE(ShapeMath::Intersects_Vec2_Polygon({ 5, 15 }, frame));
}

TEST(PolygonOperations, TransformsKeepEveryMemberInStep)
{
	Polygon base = SizedSquare(10);
	ASSERT_TRUE(base.addHole(RectF{ 2, 2, 3, 3 }));

	{
		Polygon p = base;
		p.moveBy(5, -1);
		ExpectConsistent(p, 1e-6);
		EXPECT_EQ(p.boundingRect(), (RectF{ 5, -1, 10, 10 }));
		EXPECT_EQ(base.movedBy(Vec2{ 5, -1 }).outer(), p.outer());
	}
	{
		// A full turn about any centre brings the points back.
		const Polygon p = base.rotatedAt(Vec2{ 3, 7 }, (2 * Pi));

		for (size_t i = 0; i < p.outer().size(); ++i)
		{
			ExpectNear(p.outer()[i], base.outer()[i], 1e-9);
		}

		ExpectConsistent(p, 1e-5);
	}
	{
		// About the origin, not the centre: clockwise on screen for a positive angle.
		const Polygon p = base.rotated(Pi / 2);
		// With y down, a positive quarter turn takes (x, y) to (-y, x), so (10, 0) becomes (0, 10)
		// and (10, 10) becomes (-10, 10).
		ExpectNear(p.outer()[1], { 0, 10 }, 1e-12);
		ExpectNear(p.outer()[2], { -10, 10 }, 1e-12);
		ExpectConsistent(p, 1e-5);
		EXPECT_NEAR(p.boundingRect().x, -10.0, 1e-12);
	}
	{
		// The arguments are sine 1 and cosine 0, then an offset: (10, 0) turns to (0, 10) and
		// shifts to (1, 12).
		const Polygon p = base.transformed(1, 0, Vec2{ 1, 2 });
		ExpectNear(p.outer()[1], { 1, 12 }, 1e-12);
		ExpectConsistent(p, 1e-5);
	}
	{
		const Polygon p = base.scaledAt(Vec2{ 10, 10 }, 2);
		// The corner (10, 10) is the fixed point, and (0, 0) moves to twice its distance from it,
		// (-10, -10).
		EXPECT_EQ(p.boundingRect(), (RectF{ -10, -10, 20, 20 }));
		ExpectConsistent(p, 1e-5);
		EXPECT_DOUBLE_EQ(p.area(), (base.area() * 4));
	}
}

TEST(PolygonOperations, MirrorsKeepTheWinding)
{
	// A negative factor keeps the rectangle normalised.
	Polygon r{ Ring{ { 1, 2 }, { 4, 2 }, { 4, 6 }, { 1, 6 } } };
	r.scale(-1);
	// The x range 1 to 4 becomes -4 to -1 and the y range 2 to 6 becomes -6 to -2, so the position
	// must move to the new minimum while width and height stay positive.
	EXPECT_EQ(r.boundingRect(), (RectF{ -4, -6, 3, 4 }));

	Polygon base = SizedSquare(10);
	ASSERT_TRUE(base.addHole(RectF{ 2, 2, 3, 3 }));

	// One negative factor mirrors the shape and would flip its winding; two amount to a half turn
	// and keep it. The checks below must hold either way, so rings and triangle indices have to be
	// reordered only for the first kind.
	for (const Vec2 factor : { Vec2{ -1, 1 }, Vec2{ 1, -2 }, Vec2{ -1, -1 } })
	{
		SCOPED_TRACE(::testing::Message() << "factor " << factor.x << ", " << factor.y);
		const Polygon p = base.scaled(factor);
		ExpectConsistent(p, 1e-5);
		EXPECT_EQ(detail::ValidatePolygonRings(p.outer().data(), p.outer().size(), p.holes()),
			PolygonValidationResult::Valid);
		EXPECT_TRUE(ShapeMath::Intersects_Vec2_Polygon(p.centroid(), p));
		// (3.5, 3.5) is the middle of the hole before scaling, so its image has to lie in the
		// scaled hole.
		EXPECT_FALSE(ShapeMath::Intersects_Vec2_Polygon(Vec2{ (3.5 * factor.x), (3.5 * factor.y) }, p));
		EXPECT_NEAR(p.area(), (base.area() * std::abs(factor.x * factor.y)), 1e-9);

		for (const TriangleIndex& t : p.indices())
		{
			// A mirror that moved the vertices but kept the index order would turn these values
			// negative.
			EXPECT_GT(
				ScreenTurn(Vec2{ p.vertices()[t.i0] }, Vec2{ p.vertices()[t.i1] }, Vec2{ p.vertices()[t.i2] }), 0);
		}
	}
}

TEST(PolygonOperations, EmptyPolygonIsLeftAsItWas)
{
	Polygon p;
	// The rectangle must not pick up the offsets either: moving an empty polygon by (3, 4) still
	// leaves it at zero.
	p.moveBy(3, 4).rotateAt(1, 2, 3).scale(-2).scaleAt(Vec2{ 1, 1 }, 3, -1).transform(1, 0, Vec2{ 5, 5 });
	ExpectSameDetail(p, Polygon{});
	EXPECT_EQ(p.boundingRect(), (RectF{ 0, 0, 0, 0 }));
}

TEST(PolygonOperations, MovingAnExpiringPolygonKeepsItsStorage)
{
	Polygon p = SizedSquare(10);
	// Taken before the move, so that an equal address afterwards shows the buffer was handed on
	// and not copied.
	const Vec2* storage = p.outer().data();
	const Polygon moved = std::move(p).movedBy(Vec2{ 1, 1 });
	EXPECT_EQ(moved.outer().data(), storage);
	EXPECT_EQ(moved.boundingRect(), (RectF{ 1, 1, 10, 10 }));
	EXPECT_TRUE(p.isEmpty());
}

TEST(PolygonOperations, TextForm)
{
	const Polygon t{ Ring{ { 0, 0 }, { 10, 0 }, { 0, 10 } } };
	EXPECT_EQ(Text(t), U"(((0, 0),(10, 0),(0, 10)))");
	Polygon h = t;
	ASSERT_TRUE(h.addHole(Ring{ { 1, 1 }, { 1, 2 }, { 2, 1 } }));
	EXPECT_EQ(Text(h), U"(((0, 0),(10, 0),(0, 10)),((1, 1),(1, 2),(2, 1)))");
	EXPECT_EQ(Text(Polygon{}), U"(())");
	const Polygon big{ Ring{ { 1234567, 0.1 }, { 1234577, 0.1 }, { 1234567, 10 } } };
	// Numbers are written with six significant digits, so 1234567 and 1234577 come out as
	// 1.23457e+06 and 1.23458e+06.
	EXPECT_EQ(Text(big), U"(((1.23457e+06, 0.1),(1.23458e+06, 0.1),(1.23457e+06, 10)))");

	// Appends to what is there.
	String text = U"p = ";
	detail::FormatValue_Polygon(text, Polygon{});
	EXPECT_EQ(text, U"p = (())");
}

TEST(PolygonOperations, Outlines)
{
	const Polygon p = SizedSquare();
	// Each row is a start distance and a length along the 400-long outline, then the expected
	// points. Starting at 350 for 100 runs from (0, 50) past (0, 0) to (50, 0). A length of -20
	// from 10 covers 390 to 10 and is still listed forwards. A length of 1000 is cut to one full
	// lap, and a length of 0 gives the same point twice.
	const std::vector<std::pair<Vec2, std::vector<Vec2>>> rows = {
		{ { 0, 50 }, { { 0, 0 }, { 50, 0 } } },
		{ { 350, 100 }, { { 0, 50 }, { 0, 0 }, { 50, 0 } } },
		{ { 10, -20 }, { { 0, 10 }, { 0, 0 }, { 10, 0 } } },
		{ { -10, 20 }, { { 0, 10 }, { 0, 0 }, { 10, 0 } } },
		{ { 0, 1000 }, { { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 }, { 0, 0 } } },
		{ { 150, 0 }, { { 100, 50 }, { 100, 50 } } },
	};

	for (const auto& [args, expected] : rows)
	{
		SCOPED_TRACE(::testing::Message() << "outline(" << args.x << ", " << args.y << ")");
		const LineString line = p.outline(args.x, args.y);
		ASSERT_EQ(line.size(), expected.size());

		for (size_t i = 0; i < expected.size(); ++i)
		{
			ExpectNear(line[i], expected[i], 1e-12);
		}
	}

	EXPECT_TRUE(Polygon{}.outline(0, 10).isEmpty());
	// Three equal points have a perimeter of 0, so there is no distance to walk along and the
	// outline is empty.
	const Polygon same{ Ring(3, Vec2{ 1, 1 }), {}, SkipValidation::Yes };
	EXPECT_TRUE(same.outline(0, 10).isEmpty());

	Polygon h = p;
	ASSERT_TRUE(h.addHole(RectF{ 40, 40, 20, 20 }));
	// Only the outer ring is returned, so the hole adds no points; closing it repeats the first
	// point as a fifth.
	EXPECT_EQ(h.outline(CloseRing::No).size(), 4u);
	const LineString closed = h.outline(CloseRing::Yes);
	ASSERT_EQ(closed.size(), 5u);
	EXPECT_EQ(closed.back(), closed.front());
	EXPECT_TRUE(Polygon{}.outline(CloseRing::Yes).isEmpty());
}

TEST(PolygonOperations, TriangleIndexIsChecked)
{
	const Polygon p = SizedSquare();
	EXPECT_NO_THROW((void)p.triangle(p.num_triangles() - 1));
	EXPECT_THROW((void)p.triangle(p.num_triangles()), std::out_of_range);
}

TEST(PolygonOperations, PointTestsAndSegmentDistance)
{
	Polygon p = SizedSquare();
	ASSERT_TRUE(p.addHole(RectF{ 40, 40, 20, 20 }));
	// A corner on the left and top sides counts as inside, while the right side tested below does
	// not.
	EXPECT_TRUE(ShapeMath::Intersects_Vec2_Polygon({ 0, 0 }, p));
	EXPECT_TRUE(ShapeMath::Intersects_Vec2_Polygon({ 20, 50 }, p));
	EXPECT_FALSE(ShapeMath::Intersects_Vec2_Polygon({ 50, 50 }, p));
	// The rectangle is half-open.
	EXPECT_FALSE(ShapeMath::Intersects_Vec2_Polygon({ 100, 50 }, p));
	EXPECT_FALSE(ShapeMath::Intersects_Vec2_Polygon({ 0, 0 }, Polygon{}));

	EXPECT_EQ(ShapeMath::ClosestPointOnSegment({ 5, 5 }, { 0, 0 }, { 10, 0 }), (Vec2{ 5, 0 }));
	EXPECT_EQ(ShapeMath::ClosestPointOnSegment({ -5, 5 }, { 0, 0 }, { 10, 0 }), (Vec2{ 0, 0 }));
	EXPECT_EQ(ShapeMath::ClosestPointOnSegment({ 15, 5 }, { 0, 0 }, { 10, 0 }), (Vec2{ 10, 0 }));
	// A segment of length 0 has no direction to project onto, so its one point is the answer.
	EXPECT_EQ(ShapeMath::ClosestPointOnSegment({ 15, 5 }, { 1, 1 }, { 1, 1 }), (Vec2{ 1, 1 }));
	// The nearest point is the end (10, 0), 3 across and 4 down from it, hence 5.
	EXPECT_DOUBLE_EQ(ShapeMath::PointSegmentDistance({ 13, 4 }, Line{ Vec2{ 0, 0 }, Vec2{ 10, 0 } }), 5.0);
}

TEST(PolygonOperations, RoundedRectangles)
{
	// Radii that do not fit are scaled together: 100 x 50 with 100 each uses 25.
	const Polygon p = RectF{ 0, 0, 100, 50 }.rounded(100, 100, 100, 100);
	ASSERT_TRUE(p);
	const RectF box = p.boundingRect();
	EXPECT_NEAR(box.w, 100, 1e-9);
	EXPECT_NEAR(box.h, 50, 1e-9);
	// Two half discs of radius 25 and the 50 x 50 between them.
	EXPECT_NEAR(p.area(), ((Pi * 625) + 2500), 30);
	// The ring starts on the left side where the top left arc begins, one radius below the corner.
	ExpectNear(p.outer().front(), { 0, 25 }, 1e-9);
	EXPECT_EQ(detail::ValidatePolygonRings(p.outer().data(), p.outer().size(), {}), PolygonValidationResult::Valid);

	// Corner counts follow CornerPointCount(r): 3 for 1, 8 for 10; sides of length 0 drop the doubled points.
	const Polygon corners = RectF{ 0, 0, 100, 50 }.rounded(0, 0, 0, 0);
	EXPECT_EQ(corners.outer(), (Array<Vec2>{ { 0, 0 }, { 100, 0 }, { 100, 50 }, { 0, 50 } }));
	EXPECT_EQ(RectF(0, 0, 100, 50).rounded(10, 0, 1, 0).outer().size(), (8u + 1u + 3u + 1u));
	// A negative radius acts as 0 and leaves a single corner point.
	EXPECT_EQ(RectF(0, 0, 100, 50).rounded(-5, 0, 0, 0).outer().size(), 4u);
	EXPECT_EQ(Rect(0, 0, 100, 50).rounded(100, 100, 100, 100).outer(), p.outer());
	// A rectangle without width yields an empty polygon whatever the radii.
	EXPECT_FALSE(RectF(0, 0, 0, 50).rounded(5, 5, 5, 5));
}
