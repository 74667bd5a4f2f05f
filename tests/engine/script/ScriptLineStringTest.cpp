// The line-string bindings from C++: every result a script gets by value (line strings, the buffers' polygons, the
// spline, normals, points and rectangles) equals the engine's own call bit for bit, a script's element write lands in
// the caller's line string, and the six draw forms send the renderer the same calls as the C++ members.
#include <cstring>
#include <vector>
#include "ScriptRecordingTest.hpp"
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Spline2D.hpp"

namespace vlk::test::linestring
{
	namespace
	{
		using ScriptLineStringTest = ScriptEngineTest;

		// Runs the same line-string operations twice, once through small script functions and once
		// straight on the engine's C++ types, and demands equal results. The script text below has
		// one thin wrapper per operation; Compiled() builds it afresh in each test that calls it,
		// and the tests pass fixed chains through those wrappers by name. The draw test uses its
		// own script and compares recorded renderer calls instead of values. The wrappers' names
		// and parameter order must match the C++ calls, since both are looked up at run time. The
		// empty U literal gives the whole concatenated text its char32_t type.
		constexpr const char32_t* Functions =
			U""
			"LineString moved(const LineString&in l, double x, double y) { return l.movedBy(x, y); }\n"
			"LineString scaled_at(const LineString&in l, const Vec2&in at, const Vec2&in s) { return l.scaledAt(at, "
			"s); }\n"
			"LineString in_place(const LineString&in l) { LineString c = l; c.scaleAt(Vec2(1, 2), 1.5, "
			"-0.5).moveBy(Vec2(0.25, 3)); return c; }\n"
			"LineString simplified(const LineString&in l, double d, bool closed) { return l.simplified(d, closed); }\n"
			"LineString densified(const LineString&in l, double d, bool closed) { return l.densified(d, closed); }\n"
			"LineString curve(const LineString&in l, bool closed, int32 k) { return l.catmullRom(closed, k); }\n"
			"LineString curve_open(const LineString&in l, int32 k) { return l.catmullRom(k); }\n"
			"LineString piece(const LineString&in l, double from, double length, bool closed) { return "
			"l.extractLineString(from, length, closed); }\n"
			"Vec2 along(const LineString&in l, double distance, bool closed) { return "
			"l.calculatePointFromOrigin(distance, closed); }\n"
			"Vec2 normal_at_point(const LineString&in l, uint64 i, bool closed) { return l.normalAtPoint(i, closed); "
			"}\n"
			"Vec2 normal_at_line(const LineString&in l, uint64 i, bool closed) { return l.normalAtLine(i, closed); }\n"
			"Line line(const LineString&in l, uint64 i, bool closed) { return l.line(i, closed); }\n"
			"RectF bounds(const LineString&in l) { return l.computeBoundingRect(); }\n"
			"double length(const LineString&in l, bool closed) { return l.calculateLength(closed); }\n"
			"Polygon buffer(const LineString&in l, double d, int32 q) { return l.calculateBuffer(d, q); }\n"
			"Polygon buffer_closed(const LineString&in l, double d, int32 q) { return l.calculateBufferClosed(d, q); "
			"}\n"
			"Polygon round_buffer(const LineString&in l, double d, int32 q) { return l.calculateRoundBuffer(d, q); }\n"
			"Polygon round_buffer_closed(const LineString&in l, double d, int32 q) { return "
			"l.calculateRoundBufferClosed(d, q); }\n"
			"Spline2D spline(const LineString&in l, bool closed) { return l.asSpline(closed); }\n"
			"LineString of_points(const Point&in a, const Point&in b) { const Array<Point> points = { a, b }; "
			"LineString l = { Vec2(9, 9) }; l = points; return l; }\n"
			"void write(LineString&inout l, uint64 i, const Vec2&in v) { l[i] = v; l.front().y = -1; }\n";

		// A failed build is recorded with EXPECT because ASSERT cannot be used in a function that
		// returns a value. The script is returned even then, so the calls that follow in the test
		// fail as well.
		[[nodiscard]] Script Compiled()
		{
			Script script = Script::CreateFromCode(Functions);
			EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
			return script;
		}

		[[nodiscard]] ::testing::AssertionResult SamePoints(const Array<Vec2>& a, const Array<Vec2>& b)
		{
			// Comparing memory is stricter than comparing numbers: 0.0 and -0.0 count as
			// different, and a NaN equals a NaN with the same bits. The size test comes first so
			// that memcmp stays within both arrays, and two empty arrays match without handing
			// memcmp their data pointers.
			if ((a.size() == b.size()) &&
				((a.size() == 0) || (std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec2)) == 0)))
			{
				return ::testing::AssertionSuccess();
			}
			// Both sizes go into the message, so equal numbers here mean that the coordinates
			// differ and not the count.
			return ::testing::AssertionFailure()
				<< a.size() << " points where " << b.size() << " were expected, or other bits";
		}

		// The outer ring is compared bit by bit, while the vertex list and the holes are compared
		// by count.
		void ExpectSamePolygon(const Polygon& a, const Polygon& b)
		{
			EXPECT_TRUE(SamePoints(a.outer(), b.outer()));
			EXPECT_EQ(a.vertices().size(), b.vertices().size());
			EXPECT_EQ(a.num_holes(), b.num_holes());
		}

		// An open corner with sides 4 and 3, a chain whose last point repeats its first, a single
		// point and no points at all. The last two have no side to work on, which is why the tests
		// below guard some calls.
		const LineString Chains[] = {
			LineString{ Vec2{ 0, 0 }, Vec2{ 4, 0 }, Vec2{ 4, 3 } },
			LineString{
				Vec2{ -1.25, 2.5 }, Vec2{ 3.75, -8.125 }, Vec2{ 10.5, 7.0 }, Vec2{ 0.1, 0.2 }, Vec2{ -1.25, 2.5 } },
			LineString{ Vec2{ 5, 5 } },
			LineString{},
		};

		TEST_F(ScriptLineStringTest, LineStringResultsEqualTheEnginesBitForBit)
		{
			const Script script = Compiled();
			for (const LineString& l : Chains)
			{
				// The sizes 3, 5, 1 and 0 differ, so the trace alone tells which chain failed.
				SCOPED_TRACE(l.size());
				EXPECT_TRUE(SamePoints(script.call<LineString>(U"moved", l, 0.5, -7.0).value(), l.movedBy(0.5, -7.0)));
				EXPECT_TRUE(SamePoints(script.call<LineString>(U"scaled_at", l, Vec2{ 1, 2 }, Vec2{ -0.5, 3 }).value(),
					l.scaledAt(Vec2{ 1, 2 }, Vec2{ -0.5, 3 })));
				// The script's in_place copies its const argument and changes the copy; the same
				// copy and the same chained calls are made here. Scaling must come before moving,
				// since the other order gives other points.
				LineString c = l;
				c.scaleAt(Vec2{ 1, 2 }, 1.5, -0.5).moveBy(Vec2{ 0.25, 3 });
				EXPECT_TRUE(SamePoints(script.call<LineString>(U"in_place", l).value(), c));
				for (const bool closed : { false, true })
				{
					// The engine's members take a CloseRing where the script functions take a
					// plain bool, so the flag is wrapped once for the C++ side.
					const CloseRing ring{ closed };
					EXPECT_TRUE(SamePoints(
						script.call<LineString>(U"simplified", l, 0.5, closed).value(), l.simplified(0.5, ring)));
					EXPECT_TRUE(SamePoints(
						script.call<LineString>(U"densified", l, 1.5, closed).value(), l.densified(1.5, ring)));
					EXPECT_TRUE(
						SamePoints(script.call<LineString>(U"curve", l, closed, 5).value(), l.catmullRom(ring, 5)));
					// Starting at 1.5 and taking 6.25 reaches 7.75 along the chain. That is past
					// the end of the first chain when open (4 + 3 = 7) but within it when closed
					// (7 + 5 = 12), so the two flags take different paths.
					EXPECT_TRUE(SamePoints(script.call<LineString>(U"piece", l, 1.5, 6.25, closed).value(),
						l.extractLineString(1.5, 6.25, ring)));
					EXPECT_EQ(script.call<double>(U"length", l, closed).value(), l.calculateLength(ring));
					// These calls need at least one point: the empty chain has no origin to
					// measure from and no point 0.
					if (!l.isEmpty())
					{
						EXPECT_SAME_BYTES(
							script.call<Vec2>(U"along", l, 5.5, closed).value(), l.calculatePointFromOrigin(5.5, ring));
						EXPECT_SAME_BYTES(script.call<Vec2>(U"normal_at_point", l, uint64{ 0 }, closed).value(),
							l.normalAtPoint(0, ring));
					}
					// Without a line there is nothing to index, and the unsigned subtraction below
					// would wrap from 0 to a huge index.
					if (l.num_lines(ring) > 0)
					{
						// The last index depends on the ring flag, so a binding that dropped the
						// flag would pick another line or run past the end.
						const uint64 last = l.num_lines(ring) - 1;
						EXPECT_SAME_BYTES(
							script.call<Vec2>(U"normal_at_line", l, last, closed).value(), l.normalAtLine(last, ring));
						EXPECT_SAME_BYTES(script.call<Line>(U"line", l, last, closed).value(), l.line(last, ring));
					}
					const Spline2D spline = script.call<Spline2D>(U"spline", l, closed).value();
					const Spline2D expected = l.asSpline(ring);
					// An assertion, because the loop below uses one index for both splines.
					ASSERT_EQ(spline.size(), expected.size());
					EXPECT_EQ(spline.isRing(), expected.isRing());
					for (size_t i = 0; i < spline.size(); ++i)
					{
						// Two splines have no common array to compare here, so one point inside
						// each piece, at 0.375, stands for the piece's shape.
						EXPECT_SAME_BYTES(spline.position(i, 0.375), expected.position(i, 0.375));
					}
				}
				// The overload without a closing flag, so it is checked once per chain, outside
				// the loop over the flag.
				EXPECT_TRUE(SamePoints(script.call<LineString>(U"curve_open", l, 24).value(), l.catmullRom(24)));
				EXPECT_SAME_BYTES(script.call<RectF>(U"bounds", l).value(), l.computeBoundingRect());
			}
			// The script's line string starts with (9, 9) and is then assigned an array of two
			// Points. The old point must be gone and the integer coordinates converted, leaving
			// exactly (1, 2) and (-3, 4).
			EXPECT_TRUE(SamePoints(script.call<LineString>(U"of_points", Point{ 1, 2 }, Point{ -3, 4 }).value(),
				LineString{ Vec2{ 1, 2 }, Vec2{ -3, 4 } }));
		}

		TEST_F(ScriptLineStringTest, BuffersCrossAsTheEnginesPolygons)
		{
			const Script script = Compiled();
			for (const LineString& l : Chains)
			{
				SCOPED_TRACE(l.size());
				// Two qualities, so that a binding which ignored the argument could not match the
				// engine on round shapes of both.
				for (const int32 quality : { 4, 24 })
				{
					ExpectSamePolygon(
						script.call<Polygon>(U"buffer", l, 1.5, quality).value(), l.calculateBuffer(1.5, quality));
					ExpectSamePolygon(script.call<Polygon>(U"buffer_closed", l, 1.5, quality).value(),
						l.calculateBufferClosed(1.5, quality));
					ExpectSamePolygon(script.call<Polygon>(U"round_buffer", l, 2.0, quality).value(),
						l.calculateRoundBuffer(2.0, quality));
					ExpectSamePolygon(script.call<Polygon>(U"round_buffer_closed", l, 2.0, quality).value(),
						l.calculateRoundBufferClosed(2.0, quality));
				}
			}
			// Something is built at all: the 2-by-4 rectangle around the first side of the first chain.
			const Polygon rectangle =
				script.call<Polygon>(U"buffer", LineString{ Vec2{ 0, 0 }, Vec2{ 4, 0 } }, 1.0, 24).value();
			EXPECT_EQ(rectangle.outer().size(), 4u);
			// The side is 4 long and the distance 1.0 goes to both sides of it, so 4 * 2 = 8. Ends
			// that also reached out by 1.0 would give 6 * 2 = 12.
			EXPECT_DOUBLE_EQ(rectangle.area(), 8.0);
		}

		TEST_F(ScriptLineStringTest, WritesThroughReferencesLandInTheCallersLineString)
		{
			const Script script = Compiled();
			LineString l{ Vec2{ 1, 1 }, Vec2{ 2, 2 } };
			// The script gets the caller's object by address, so its writes are seen here.
			ASSERT_TRUE(script.call<void>(U"write", l, uint64{ 1 }, Vec2{ 7.5, -3 }));
			// Element 1 was replaced whole, while front().y = -1 changed one coordinate: (1, 1)
			// became (1, -1) and kept its x.
			EXPECT_TRUE(SamePoints(l, LineString{ Vec2{ 1, -1 }, Vec2{ 7.5, -3 } }));
			// Past the end: the script exception, and nothing written.
			const ScriptResult<void> past = script.call<void>(U"write", l, uint64{ 2 }, Vec2{ 0, 0 });
			// The index 2 equals the size, the first one out of range, and the failed run shows up
			// as a false result.
			EXPECT_FALSE(past);
			EXPECT_TRUE(SamePoints(l, LineString{ Vec2{ 1, -1 }, Vec2{ 7.5, -3 } }));
		}

		using ScriptLineStringDrawTest = ScriptRecordingTest;

		TEST_F(ScriptLineStringDrawTest, EachDrawFormSendsWhatTheEnginesMemberSends)
		{
			const Script script = Script::CreateFromCode(
				U"const LineString L = { Vec2(10, 20), Vec2(50, 25), Vec2(40, 60), Vec2(10, 20) };\n"
				"void open_plain() { L.draw(); }\n"
				"void open_colour() { L.draw(ColorF(1, 0, 0)); }\n"
				"void open_thick() { L.draw(3.5, ColorF(0, 1, 0, 0.5)); }\n"
				"void open_styled() { L.draw(LineStyle::RoundDot, 4, ColorF(0, 0, 1)); }\n"
				"void closed_plain() { L.drawClosed(); }\n"
				"void closed_thick() { L.drawClosed(2.5, ColorF(1, 1, 0)); }\n"
				"void closed_styled() { L.drawClosed(LineStyle::SquareDot, 6).drawClosed(1.0, ColorF(0.25)); }\n"
				"void one_point() { LineString(1, Vec2(5, 5)).drawClosed(4); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			// The same four points as the script's global L. The last repeats the first, so
			// drawing it closed meets a ring that already ends where it began.
			const LineString l{ Vec2{ 10, 20 }, Vec2{ 50, 25 }, Vec2{ 40, 60 }, Vec2{ 10, 20 } };
			struct Case
			{
				const char32_t* function;
				// A plain function pointer is enough because the lambdas below capture nothing;
				// the chain comes in as the argument.
				void (*draw)(const LineString&);
			};
			const Case cases[] = {
				{ U"open_plain", [](const LineString& s) { s.draw(); } },
				{ U"open_colour",
					[](const LineString& s) {
						s.draw(ColorF{ 1, 0, 0 });
					} },
				{ U"open_thick",
					[](const LineString& s) {
						s.draw(3.5, ColorF{ 0, 1, 0, 0.5 });
					} },
				{ U"open_styled",
					[](const LineString& s) {
						s.draw(LineStyle::RoundDot, 4, ColorF{ 0, 0, 1 });
					} },
				{ U"closed_plain", [](const LineString& s) { s.drawClosed(); } },
				{ U"closed_thick",
					[](const LineString& s) {
						s.drawClosed(2.5, ColorF{ 1, 1, 0 });
					} },
				{ U"closed_styled",
					[](const LineString& s) {
						// Two draws in one chain, so the recorded list also covers the object that
						// drawClosed returns and the order of the calls.
						s.drawClosed(LineStyle::SquareDot, 6).drawClosed(1.0, ColorF{ 0.25 });
					} },
				{ U"one_point",
					[](const LineString&) {
						// The shared chain is ignored here: the script function builds its own
						// line string of one point, and so does this one.
						LineString(1, Vec2{ 5, 5 }).drawClosed(4);
					} },
			};
			// Keeps the engine's own call lists, in the order of the cases, for the comparison
			// between forms after the loop.
			std::vector<std::vector<RenderCall>> seen;
			for (const Case& c : cases)
			{
				SCOPED_TRACE(TextCodec::EncodeUTF8(StringView{ c.function }));
				const std::vector<RenderCall> expected = recorded([&] { c.draw(l); });
				// The inner check reports a script that failed to run, which would otherwise show
				// only as a difference in the recorded calls.
				EXPECT_EQ(recorded([&] { EXPECT_TRUE(script.run(c.function)); }), expected);
				seen.push_back(expected);
			}
			// The forms differ from each other, so the comparison above can tell a wrong overload.
			for (size_t i = 0; i + 1 < seen.size(); ++i)
			{
				// Both loops stop before the last case, one_point, which is meant to record
				// nothing. The other seven must each record something and are compared in 21
				// pairs.
				ASSERT_FALSE(seen[i].empty()) << i;
				for (size_t j = i + 1; j + 1 < seen.size(); ++j)
				{
					EXPECT_NE(seen[i], seen[j]) << i << " and " << j;
				}
			}
			// A closed line string of a single point draws nothing. The loop above already found
			// the script's list equal to this one, so it holds for both sides.
			EXPECT_TRUE(seen.back().empty());
		}
	}
}
