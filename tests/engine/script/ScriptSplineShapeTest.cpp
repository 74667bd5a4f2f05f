// Splines and ready-triangulated shapes made by scripts against the engine's own: every builder reached through
// namespace Shape2D gives the engine builder's vertices and triangles bit for bit, the array constructor keeps its
// values, and a spline's points and round buffer cross unchanged.
#include <cstring>
#include <numbers>
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/geometry2d/Spline2D.hpp"

namespace vlk::test::splineshape
{
	namespace
	{
		using ScriptSplineShapeTest = ScriptEngineTest;

		// Compares sizes first and then raw bytes, so the check is stricter than ==: 0.0 and -0.0
		// count as different, and a NaN equals only a NaN with the same bits. The test for size 0
		// keeps memcmp away from the data pointer of an empty array, which may be null.
		template <class Element>
		[[nodiscard]] bool SameBits(const Array<Element>& a, const Array<Element>& b)
		{
			return (a.size() == b.size()) &&
				((a.size() == 0) || (std::memcmp(a.data(), b.data(), a.size() * sizeof(Element)) == 0));
		}

		// The failure text gives only the counts, so equal numbers in it mean that the values
		// differ rather than the sizes.
		[[nodiscard]] ::testing::AssertionResult SameShape(const Shape2D& a, const Shape2D& b)
		{
			if (SameBits(a.vertices(), b.vertices()) && SameBits(a.indices(), b.indices()))
			{
				return ::testing::AssertionSuccess();
			}
			return ::testing::AssertionFailure() << a.vertices().size() << " vertices and " << a.indices().size()
												 << " triangles where the engine has " << b.vertices().size()
												 << " and " << b.indices().size();
		}

		TEST_F(ScriptSplineShapeTest, EveryBuilderIsTheEnginesBitForBit)
		{
			// The empty U"" gives the whole run of joined literals the char32 type. The function
			// at(i) builds the full list again on each call and returns one entry, so the order in
			// the script has to match the order of the expected array below.
			const Script script = Script::CreateFromCode(
				U""
				"Array<Shape2D> shapes()\n"
				"{\n"
				"  const Vec2 c(100.25, 80.5);\n"
				"  const Line l(10, 20, 150, 90);\n"
				"  Array<Shape2D> s = {\n"
				"    Shape2D::Cross(40, 9, c, 0.3), Shape2D::Plus(40, 9, c, 0.3), Shape2D::Pentagon(50, c, 1.5),\n"
				"    Shape2D::Hexagon(50, c), Shape2D::Ngon(5, 50, Vec2(100, 100)), Shape2D::Ngon(9, 31.5),\n"
				"    Shape2D::Star(50, c, -0.5), Shape2D::NStar(7, 50, 20, c, 0.125),\n"
				"    Shape2D::Arrow(l.begin, l.end, 8, Vec2(20, 30)), Shape2D::Arrow(l, 8, Vec2(20, 30)),\n"
				"    Shape2D::DoubleHeadedArrow(l.begin, l.end, 8, Vec2(20, 30)),\n"
				"    Shape2D::DoubleHeadedArrow(l, 8, Vec2(20, 30)), Shape2D::Rhombus(60, 30, c, 0.75),\n"
				"    Shape2D::RectBalloon(RectF(10, 10, 120, 60), Vec2(200, 150), 0.25),\n"
				"    Shape2D::Stairs(Vec2(200, 200), 120, 90, 6, false), Shape2D::Stairs(Vec2(200, 200), 120, 90, 6),\n"
				"    Shape2D::Heart(70, c, 0.2), Shape2D::Squircle(45, c, 37), Shape2D::Ngon(2, 50),\n"
				"    Shape2D::Stairs(Vec2(0, 0), 10, 10, -4) };\n"
				"  return s;\n"
				"}\n"
				"Shape2D at(uint i) { return shapes()[i]; }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const Vec2 c{ 100.25, 80.5 };
			const Line l{ 10, 20, 150, 90 };
			// One entry for each script entry, in the same order and with the same arguments. The
			// last two are default shapes because their script partners ask for an impossible
			// figure: an Ngon with 2 sides (index 18) and Stairs with -4 steps (index 19). A new
			// builder has to go in before them, or the bound 18 in the loop must change.
			const Shape2D expected[] = { Shape2D::Cross(40, 9, c, 0.3), Shape2D::Plus(40, 9, c, 0.3),
				Shape2D::Pentagon(50, c, 1.5), Shape2D::Hexagon(50, c), Shape2D::Ngon(5, 50, Vec2{ 100, 100 }),
				Shape2D::Ngon(9, 31.5), Shape2D::Star(50, c, -0.5), Shape2D::NStar(7, 50, 20, c, 0.125),
				Shape2D::Arrow(l.begin, l.end, 8, Vec2{ 20, 30 }), Shape2D::Arrow(l, 8, Vec2{ 20, 30 }),
				Shape2D::DoubleHeadedArrow(l.begin, l.end, 8, Vec2{ 20, 30 }),
				Shape2D::DoubleHeadedArrow(l, 8, Vec2{ 20, 30 }), Shape2D::Rhombus(60, 30, c, 0.75),
				Shape2D::RectBalloon(RectF{ 10, 10, 120, 60 }, Vec2{ 200, 150 }, 0.25),
				Shape2D::Stairs(Vec2{ 200, 200 }, 120, 90, 6, false), Shape2D::Stairs(Vec2{ 200, 200 }, 120, 90, 6),
				Shape2D::Heart(70, c, 0.2), Shape2D::Squircle(45, c, 37), Shape2D{}, Shape2D{} };
			for (uint32 i = 0; i < std::size(expected); ++i)
			{
				const Shape2D shape = script.call<Shape2D>(U"at", i).value();
				EXPECT_TRUE(SameShape(shape, expected[i])) << "builder " << i;
				// Figures from here on are empty on purpose.
				EXPECT_EQ(shape.isEmpty(), (i >= 18)) << "builder " << i;
			}
			// The relations the builders promise, seen from the script's results.
			EXPECT_TRUE(SameShape(script.call<Shape2D>(U"at", 4u).value(), Shape2D::Pentagon(50, Vec2{ 100, 100 })));
			// A cross is a plus turned by an eighth of a full turn. The angle is written as 0.3
			// plus pi/4 in double because the vertices are compared bit for bit, and a rounded
			// constant could change the last digit.
			EXPECT_TRUE(SameShape(
				script.call<Shape2D>(U"at", 0u).value(), Shape2D::Plus(40, 9, c, 0.3 + (std::numbers::pi / 4))));
		}

		TEST_F(ScriptSplineShapeTest, ArraysCrossExactlyAndABadIndexEmptiesTheShape)
		{
			// The function make has four vertices, so indices 0 to 3 are valid, and only the last
			// corner of the second triangle varies. The function copied overwrites the source
			// after copying it, so b passes only if it holds its own arrays.
			const Script script = Script::CreateFromCode(
				U""
				"TriangleIndex T(uint16 a, uint16 b, uint16 c) { TriangleIndex t; t.i0 = a; t.i1 = b; t.i2 = c; return t; }\n"
				"Shape2D make(uint16 last)\n"
				"{\n"
				"  Array<Float2> v = { Float2(0, 0), Float2(10, 0), Float2(0, 10), Float2(0.1, -2.5) };\n"
				"  Array<TriangleIndex> i;\n"
				"  i.push_back(T(0, 1, 2));\n"
				"  i.push_back(T(3, 1, last));\n"
				"  return Shape2D(v, i);\n"
				"}\n"
				"Shape2D copied() { Shape2D a = make(2); Shape2D b(a); a = Shape2D(); return b; }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			// The script writes 0.1 as a double literal, and it must arrive as the nearest float,
			// the same bits as 0.1f here.
			const Array<Float2> vertices{ Float2{ 0, 0 }, Float2{ 10, 0 }, Float2{ 0, 10 }, Float2{ 0.1f, -2.5f } };
			// The lowest and the highest index that four vertices allow; both must be kept as they
			// are.
			for (const uint16 last : { uint16{ 0 }, uint16{ 3 } })
			{
				const Shape2D shape = script.call<Shape2D>(U"make", last).value();
				EXPECT_TRUE(SameBits(shape.vertices(), vertices));
				const Array<TriangleIndex> indices{ TriangleIndex{ 0, 1, 2 }, TriangleIndex{ 3, 1, last } };
				EXPECT_TRUE(SameBits(shape.indices(), indices));
			}
			// 4 is the first index past the four vertices and 65535 is the largest uint16. One bad
			// corner empties the whole shape, vertices and the good first triangle included.
			for (const uint16 last : { uint16{ 4 }, uint16{ 65535 } })
			{
				const Shape2D shape = script.call<Shape2D>(U"make", last).value();
				EXPECT_TRUE(shape.vertices().isEmpty()) << last;
				EXPECT_TRUE(shape.indices().isEmpty()) << last;
			}
			const Shape2D copy = script.call<Shape2D>(U"copied").value();
			EXPECT_EQ(copy.vertices().size(), 4u);
			EXPECT_EQ(copy.indices().size(), 2u);
			// The polygon keeps the vertices and the triangles.
			const Script polygon = Script::CreateFromCode(U"Polygon p() { return Shape2D::Hexagon(20, Vec2(5, 5)).asPolygon(); }");
			ASSERT_TRUE(polygon.isCompiled()) << Joined(polygon.messages());
			const Polygon p = polygon.call<Polygon>(U"p").value();
			const Polygon expected = Shape2D::Hexagon(20, Vec2{ 5, 5 }).asPolygon();
			EXPECT_TRUE(SameBits(p.outer(), expected.outer()));
			EXPECT_TRUE(SameBits(p.indices(), expected.indices()));
			// Six corners without a hole divide into 6 - 2 = 4 triangles.
			EXPECT_EQ(p.num_triangles(), 4u);
		}

		TEST_F(ScriptSplineShapeTest, SplinePointsAndBuffersCrossUnchanged)
		{
			// The script's constructors take the ring choice as a plain bool, and the function
			// again leaves the tension out, so the default is covered as well.
			const Script script = Script::CreateFromCode(
				U""
				"Array<Vec2> points() { Array<Vec2> p = { Vec2(0, 0), Vec2(40, 10), Vec2(60, 70), Vec2(5, 50) }; return p; }\n"
				"LineString open(int32 q) { return Spline2D(points(), 0.25).asLineString(q); }\n"
				"LineString ring(int32 q) { return Spline2D(points(), true, -0.5).asLineString(q); }\n"
				"LineString again(const LineString&in l) { return Spline2D(l, false).asLineString(3); }\n"
				"Polygon buffer(bool closed) { return Spline2D(points(), closed).calculateRoundBuffer(6, 12, 10); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const Array<Vec2> points{ Vec2{ 0, 0 }, Vec2{ 40, 10 }, Vec2{ 60, 70 }, Vec2{ 5, 50 } };
			const Spline2D open{ points, 0.25 };
			// CloseRing::Yes is the C++ side of the true that the script passes.
			const Spline2D ring{ points, CloseRing::Yes, -0.5 };
			for (const int32 q : { 0, 2, 5, 24 })
			{
				const LineString fromOpen = script.call<LineString>(U"open", q).value();
				// Naming Vec2 lets both line strings bind as point arrays, so their points are
				// compared byte for byte.
				EXPECT_TRUE(SameBits<Vec2>(fromOpen, open.asLineString(q))) << q;
				EXPECT_TRUE(SameBits<Vec2>(script.call<LineString>(U"ring", q).value(), ring.asLineString(q))) << q;
			}
			// Four open points have three spans: 3 * 4 + 1 = 13 points at quality 4. Closing the
			// ring adds a fourth span, giving 4 * 4 + 1 = 17.
			EXPECT_EQ(script.call<LineString>(U"open", 4).value().size(), 13u);
			EXPECT_EQ(script.call<LineString>(U"ring", 4).value().size(), 17u);
			const LineString given{ Vec2{ 1, 2 }, Vec2{ 3, 5 }, Vec2{ 8, 13 } };
			// The script gives neither a ring nor a tension, which must equal an open spline with
			// tension 0.0. The cast hands the line string over as its plain point array.
			EXPECT_TRUE(SameBits<Vec2>(
				script.call<LineString>(U"again", given).value(), Spline2D{ static_cast<const Array<Vec2>&>(given), 0.0 }.asLineString(3)));
			for (const bool closed : { false, true })
			{
				const Polygon p = script.call<Polygon>(U"buffer", closed).value();
				const Polygon expected = Spline2D{ points, CloseRing{ closed } }.calculateRoundBuffer(6, 12, 10);
				// Two empty polygons would pass each comparison below, so the expected one must
				// have content before the checks mean anything.
				ASSERT_FALSE(expected.isEmpty());
				EXPECT_TRUE(SameBits(p.outer(), expected.outer())) << closed;
				EXPECT_TRUE(SameBits(p.vertices(), expected.vertices())) << closed;
				EXPECT_TRUE(SameBits(p.indices(), expected.indices())) << closed;
				// Holes are compared by number only; the vertices and triangles above have already
				// been compared bit for bit.
				EXPECT_EQ(p.num_holes(), expected.num_holes()) << closed;
			}
			// A ring's buffer has the curve's inside as a hole.
			EXPECT_EQ(script.call<Polygon>(U"buffer", true).value().num_holes(), 1u);
		}
	}
}
