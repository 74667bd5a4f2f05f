// The random bindings called from C++ with the shapes and ranges that scripts cannot build yet: draw order against
// the engine generator, distributions by chi-square, and points inside their shapes.
#include <cmath>
#include <numbers>
#include "ScriptTestSupport.hpp"
#include "engine/core/DefaultRNG.hpp"
#include "engine/core/Random.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/image/Color.hpp"

namespace vlk::test
{
	namespace
	{
		// Checks the random bindings in two ways. Replay tests reseed the one default generator,
		// call a script wrapper, reseed with the same number and repeat the expected draws in C++;
		// equal results show that the binding draws in that order. The other tests call a wrapper
		// many times or with unusual shapes and look at where the values fall. The set-up compiles
		// the wrappers for each test, and the call helper finds one by its declaration, so a
		// declaration in a test has to keep the parameter types and order of the wrapper's source.
		class RandomBindingsTest : public ScriptEngineTest
		{
		protected:
			void SetUp() override
			{
				ScriptEngineTest::SetUp();
				m_script = Script::CreateFromCode(U"Vec2 inCircle(const Circle&in c) { return RandomVec2(c); }\n"
												  U"Vec2 inTriangle(const Triangle&in t) { return RandomVec2(t); }\n"
												  U"Vec2 inQuad(const Quad&in q) { return RandomVec2(q); }\n"
												  U"Vec2 onLine(const Line&in l) { return RandomVec2(l); }\n"
												  U"Vec2 inRectF(const RectF&in r) { return RandomVec2(r); }\n"
												  U"Point inRect(const Rect&in r) { return RandomPoint(r); }\n"
												  U"Point between(const Point&in x, const Point&in y) { return RandomPoint(x, y); }\n"
												  U"Color colour(const Point&in r, const Point&in g, const Point&in b)"
												  U" { return RandomColor(r, g, b); }\n"
												  U"ColorF colourF(const Vec2&in r, const Vec2&in g, const Vec2&in b)"
												  U" { return RandomColorF(r, g, b); }\n"
												  U"HSV hsv(const Vec2&in h, const Vec2&in s, const Vec2&in v)"
												  U" { return RandomHSV(h, s, v); }\n"
												  U"Vec2 box(const Vec2&in x, const Vec2&in y) { return RandomVec2(x, y); }\n"
												  U"Vec3 box3(const Vec2&in x, double y, const Vec2&in z) { return RandomVec3(x, y, z); }\n"
												  U"Vec4 box4(const Vec2&in x, const Vec2&in y, const Vec2&in z, const Vec2&in w)"
												  U" { return RandomVec4(x, y, z, w); }\n"
												  U"Vec3 onSphere() { return RandomVec3onUnitSphere(); }\n"
												  U"Vec3 insideSphere() { return RandomVec3insideUnitSphere(); }\n"
												  U"Duration upTo(const Duration&in d) { return Random(d); }\n"
												  U"Duration within(const Duration&in a, const Duration&in b) { return Random(a, b); }\n"
												  U"int digit() { return Random(0, 9); }\n");
				ASSERT_TRUE(m_script.isCompiled()) << Joined(m_script.messages());
			}

			// The arguments must correspond to the parameters in the declaration, which is written
			// without parameter names. A failed call is recorded without ending the test and gives
			// a default Result, so loops go on to their next round.
			template <class Result, class... Args>
			[[nodiscard]] Result call(const char32_t* declaration, const Args&... args) const
			{
				const ScriptResult<Result> result = m_script.call<Result>(declaration, args...);
				EXPECT_TRUE(result) << result.error().toUTF8();
				return result ? result.value() : Result{};
			}

			Script m_script;
		};

		/// Pearson's statistic of observed counts against equal expectations.
		template <size_t N>
		[[nodiscard]] double ChiSquare(const std::array<int, N>& counts, const int total)
		{
			// With 100000 draws in 10 bins each expectation is 10000; a bin at 10100 and another
			// at 9900 add 100 * 100 / 10000 = 1 each, giving 2.
			const double expected = static_cast<double>(total) / N;
			double sum = 0.0;
			for (const int count : counts)
			{
				sum += (count - expected) * (count - expected) / expected;
			}
			return sum;
		}

		// The range 0 to 255 holds 256 values, a power of two, so a channel is the low byte of one
		// raw draw: a draw ending in hex 1A7 gives A7, or 167. The replayed raw draws pin blue to
		// the first and red to the last.
		TEST_F(RandomBindingsTest, ColourChannelsDrawBlueThenGreenThenRed)
		{
			Reseed(5);
			const Color colour = call<Color>(U"Color colour(const Point&in, const Point&in, const Point&in)",
				Point{ 0, 255 }, Point{ 0, 255 }, Point{ 0, 255 });
			Reseed(5);
			const uint64 first = GetDefaultRNG()();
			const uint64 second = GetDefaultRNG()();
			const uint64 third = GetDefaultRNG()();
			EXPECT_EQ(colour.b, first & 0xFF);
			EXPECT_EQ(colour.g, second & 0xFF);
			EXPECT_EQ(colour.r, third & 0xFF);
			EXPECT_EQ(colour.a, 255);

			// The minimum -1, compared unsigned, is above 10: no draw, its low byte.
			const Color red = call<Color>(U"Color colour(const Point&in, const Point&in, const Point&in)",
				Point{ -1, 10 }, Point{ 3, 3 }, Point{ 0, 0 });
			// As an unsigned 32-bit number -1 is FFFFFFFF in hex, and its low byte is 255. The
			// other two channels have equal ends, which leave one possible value.
			EXPECT_EQ(red.r, 255);
			EXPECT_EQ(red.g, 3);
			EXPECT_EQ(red.b, 0);
		}

		TEST_F(RandomBindingsTest, RealColoursAndHSVDrawInTheirOrder)
		{
			Reseed(9);
			const ColorF colour = call<ColorF>(U"ColorF colourF(const Vec2&in, const Vec2&in, const Vec2&in)",
				Vec2{ 0, 1 }, Vec2{ 10, 20 }, Vec2{ 100, 200 });
			Reseed(9);
			// Compared exactly, since both sides do the same arithmetic on the same draws. The
			// three ranges do not overlap, so a swapped channel could not pass.
			const double blue = Random(100.0, 200.0);
			const double green = Random(10.0, 20.0);
			const double red = Random(0.0, 1.0);
			EXPECT_EQ(colour.b, blue);
			EXPECT_EQ(colour.g, green);
			EXPECT_EQ(colour.r, red);
			EXPECT_EQ(colour.a, 1.0);

			Reseed(9);
			const HSV hsv = call<HSV>(U"HSV hsv(const Vec2&in, const Vec2&in, const Vec2&in)", Vec2{ 0, 360 },
				Vec2{ 0.5, 1 }, Vec2{ 2, 3 });
			Reseed(9);
			// The last parameter is again drawn first. The range 2 to 3 also shows that v is not
			// clamped to 1.
			const double v = Random(2.0, 3.0);
			const double s = Random(0.5, 1.0);
			const double h = Random(0.0, 360.0);
			EXPECT_EQ(hsv.v, v);
			EXPECT_EQ(hsv.s, s);
			EXPECT_EQ(hsv.h, h);
			EXPECT_EQ(hsv.a, 1.0);
		}

		TEST_F(RandomBindingsTest, VectorRangesDrawXFirstAndCloseTheirEnds)
		{
			Reseed(3);
			const Vec2 v = call<Vec2>(U"Vec2 box(const Vec2&in, const Vec2&in)", Vec2{ 0, 1 }, Vec2{ 5, 5 });
			Reseed(3);
			// Unlike colours, vectors draw their first component first, and from the range that
			// includes both ends.
			const double x = RandomClosed(0.0, 1.0);
			EXPECT_EQ(v.x, x);
			EXPECT_EQ(v.y, 5.0);

			Reseed(3);
			const Vec3 w = call<Vec3>(U"Vec3 box3(const Vec2&in, double, const Vec2&in)", Vec2{ -1, 1 }, 7.5,
				Vec2{ 2, 4 });
			Reseed(3);
			const double wx = RandomClosed(-1.0, 1.0);
			// The fixed y of 7.5 uses no draw, so z takes the one straight after x.
			const double wz = RandomClosed(2.0, 4.0);
			EXPECT_EQ(w, (Vec3{ wx, 7.5, wz }));

			Reseed(3);
			const Vec4 q = call<Vec4>(U"Vec4 box4(const Vec2&in, const Vec2&in, const Vec2&in, const Vec2&in)",
				Vec2{ 0, 1 }, Vec2{ 1, 2 }, Vec2{ 2, 3 }, Vec2{ 3, 4 });
			Reseed(3);
			const double qx = RandomClosed(0.0, 1.0);
			const double qy = RandomClosed(1.0, 2.0);
			const double qz = RandomClosed(2.0, 3.0);
			const double qw = RandomClosed(3.0, 4.0);
			EXPECT_EQ(q, (Vec4{ qx, qy, qz, qw }));
		}

		TEST_F(RandomBindingsTest, PointsOfRectanglesAndRanges)
		{
			// A width of 0 leaves x without a draw: the one draw goes to y.
			Reseed(5);
			const Point p = call<Point>(U"Point inRect(const Rect&in)", Rect{ 3, 4, 0, 8 });
			Reseed(5);
			EXPECT_EQ(p.x, 3);
			// Eight rows make the offset the low three bits of one raw draw: a draw ending in
			// binary 101 gives 4 + 5 = 9.
			EXPECT_EQ(p.y, 4 + static_cast<int32>(GetDefaultRNG()() & 7));

			for (int i = 0; i < 1000; ++i)
			{
				const Point q = call<Point>(U"Point inRect(const Rect&in)", Rect{ -2, 10, 3, 2 });
				EXPECT_TRUE((q.x >= -2) && (q.x <= 0) && (q.y >= 10) && (q.y <= 11)) << q.x << ", " << q.y;
				const Point r = call<Point>(U"Point between(const Point&in, const Point&in)", Point{ 5, 1 },
					Point{ -3, -3 });
				// A range whose minimum is above its maximum, here 5 and 1, gives the minimum
				// every time; equal ends give that value.
				EXPECT_EQ(r, (Point{ 5, -3 }));
			}
		}

		TEST_F(RandomBindingsTest, ScriptAndEngineDrawsShareOneSequence)
		{
			Reseed(42);
			int digits[4];
			for (int& digit : digits)
			{
				digit = call<int>(U"int digit()");
			}
			const Vec3 sphere = call<Vec3>(U"Vec3 onSphere()");
			const Duration d = call<Duration>(U"Duration within(const Duration&in, const Duration&in)", Duration{ 1.0 },
				Duration{ 3.0 });
			Reseed(42);
			for (const int digit : digits)
			{
				EXPECT_EQ(digit, Random(0, 9));
			}
			// The sphere point takes theta before phi. It matches only if the four digits before
			// it used up the same draws on both sides.
			const double theta = Random(0.0, std::numbers::pi);
			const double phi = Random(0.0, 2.0 * std::numbers::pi);
			EXPECT_EQ(sphere, (Vec3{ std::cos(phi) * std::sin(theta), std::sin(phi) * std::sin(theta), std::cos(theta) }));
			EXPECT_EQ(d.count(), Random(1.0, 3.0));
			// A negative upper limit gives zero instead of a negative duration.
			EXPECT_EQ(call<Duration>(U"Duration upTo(const Duration&in)", Duration{ -1.0 }).count(), 0.0);
		}

		TEST_F(RandomBindingsTest, DigitsAreUniform)
		{
			constexpr int Draws = 100000;
			std::array<int, 10> counts{};
			for (int i = 0; i < Draws; ++i)
			{
				const int digit = call<int>(U"int digit()");
				// Fatal, because the digit is used as an index into the ten counts on the next
				// line.
				ASSERT_TRUE((digit >= 0) && (digit <= 9));
				++counts[static_cast<size_t>(digit)];
			}
			// 9 degrees of freedom, p = 0.001.
			EXPECT_LT(ChiSquare(counts, Draws), 27.88);
		}

		TEST_F(RandomBindingsTest, CirclePointsAreUniformOverRingsAndSectors)
		{
			constexpr int Draws = 100000;
			const Circle circle{ 10.0, -4.0, 3.0 };
			std::array<int, 16> rings{};
			std::array<int, 16> sectors{};
			for (int i = 0; i < Draws; ++i)
			{
				const Vec2 p = call<Vec2>(U"Vec2 inCircle(const Circle&in)", circle);
				const double dx = p.x - circle.x;
				const double dy = p.y - circle.y;
				// The share of the circle's area that lies nearer the centre than p; uniform
				// points spread it evenly over 0 to 1. A point 1.5 from the centre gives 2.25 / 9
				// = 0.25 and falls in ring 4.
				const double area = (dx * dx + dy * dy) / (circle.r * circle.r);
				ASSERT_LE(area, 1.0 + 1e-12);
				// Equal-area rings: the squared radius in sixteenths.
				++rings[std::min<size_t>(15, static_cast<size_t>(area * 16.0))];
				// Shifts the angle to 0 to 2 pi, so a point straight to the right gives pi and
				// falls in sector 8. A full 2 pi would give index 16, which the minimum with 15
				// takes back.
				const double angle = std::atan2(dy, dx) + std::numbers::pi;
				++sectors[std::min<size_t>(15, static_cast<size_t>(angle / (2.0 * std::numbers::pi) * 16.0))];
			}
			// 15 degrees of freedom, p = 0.001.
			EXPECT_LT(ChiSquare(rings, Draws), 37.70);
			EXPECT_LT(ChiSquare(sectors, Draws), 37.70);
		}

		TEST_F(RandomBindingsTest, TriangleAndQuadPointsLieInside)
		{
			const Triangle triangle{ 0.0, 0.0, 10.0, 2.0, 3.0, 8.0 };
			// Its triangles (p0, p1, p3) and (p3, p1, p2) cover it.
			const Quad quad{ Vec2{ 0, 0 }, Vec2{ 4, 1 }, Vec2{ 6, 6 }, Vec2{ 1, 3 } };
			const Triangle a{ quad.p0, quad.p1, quad.p3 };
			const Triangle b{ quad.p3, quad.p1, quad.p2 };
			int inB = 0;
			for (int i = 0; i < 10000; ++i)
			{
				const Vec2 t = call<Vec2>(U"Vec2 inTriangle(const Triangle&in)", triangle);
				EXPECT_TRUE(triangle.contains(t)) << t.x << ", " << t.y;
				const Vec2 q = call<Vec2>(U"Vec2 inQuad(const Quad&in)", quad);
				EXPECT_TRUE(a.contains(q) || b.contains(q)) << q.x << ", " << q.y;
				// Points on the shared edge from p1 to p3 may count as inside both, so only those
				// in B alone are added.
				inB += (b.contains(q) && !a.contains(q)) ? 1 : 0;
			}
			// The triangles are picked by area: A is 5.5, B is 9.5.
			EXPECT_NEAR(inB / 10000.0, 9.5 / 15.0, 0.03);
		}

		TEST_F(RandomBindingsTest, DegenerateShapesGiveFiniteValues)
		{
			// Both halves have zero area here, so the choice by area has nothing to weigh; the
			// result still has to be the common corner.
			const Quad point{ Vec2{ 2, 3 }, Vec2{ 2, 3 }, Vec2{ 2, 3 }, Vec2{ 2, 3 } };
			EXPECT_EQ(call<Vec2>(U"Vec2 inQuad(const Quad&in)", point), (Vec2{ 2, 3 }));
			const Quad line{ Vec2{ 0, 0 }, Vec2{ 1, 1 }, Vec2{ 2, 2 }, Vec2{ 3, 3 } };
			for (int i = 0; i < 100; ++i)
			{
				const Vec2 p = call<Vec2>(U"Vec2 inQuad(const Quad&in)", line);
				EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
				EXPECT_NEAR(p.x, p.y, 1e-12);
			}
			const Triangle flat{ 0.0, 0.0, 1.0, 0.0, 2.0, 0.0 };
			EXPECT_EQ(call<Vec2>(U"Vec2 inTriangle(const Triangle&in)", flat).y, 0.0);
			const Vec2 onNegative = call<Vec2>(U"Vec2 inCircle(const Circle&in)", Circle{ 0.0, 0.0, -2.0 });
			EXPECT_LE(onNegative.length(), 2.0 + 1e-12);
			const double nan = std::nan("");
			const Vec2 n = call<Vec2>(U"Vec2 inQuad(const Quad&in)", Quad{ Vec2{ 0, 0 }, Vec2{ nan, 0 }, Vec2{ 1, 1 },
																		 Vec2{ 0, 1 } });
			// The NaN sits in one x coordinate only and has to reach the result instead of being
			// hidden.
			EXPECT_TRUE(std::isnan(n.x));
		}

		TEST_F(RandomBindingsTest, LinesRectanglesAndSpheres)
		{
			for (int i = 0; i < 1000; ++i)
			{
				const Vec2 l = call<Vec2>(U"Vec2 onLine(const Line&in)", Line{ 1.0, 1.0, 3.0, 5.0 });
				EXPECT_NEAR(l.y - 1.0, (l.x - 1.0) * 2.0, 1e-12);
				EXPECT_TRUE((l.x >= 1.0) && (l.x <= 3.0));
				const Vec2 r = call<Vec2>(U"Vec2 inRectF(const RectF&in)", RectF{ -1.0, 2.0, 0.5, 4.0 });
				// RectF is given as position and size: the ranges end at -1 + 0.5 = -0.5 and 2 + 4
				// = 6, and both ends are excluded.
				EXPECT_TRUE((r.x >= -1.0) && (r.x < -0.5) && (r.y >= 2.0) && (r.y < 6.0));
				const Vec3 on = call<Vec3>(U"Vec3 onSphere()");
				EXPECT_NEAR(on.length(), 1.0, 1e-12);
				const Vec3 in = call<Vec3>(U"Vec3 insideSphere()");
				EXPECT_LT(in.lengthSq(), 1.0);
			}
		}
	}
}
