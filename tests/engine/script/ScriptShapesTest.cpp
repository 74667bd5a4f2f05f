// The shape and line-style bindings from C++: every value type that crosses by value, returned from a script call
// and compared byte for byte with the same member called in C++ (where a wrong flag word or calling convention would
// show), the byte hash against FNV-1a, the named line styles, the frames' draw commands, the quality limit and a
// default argument evaluated at each call.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "support/RecordingRenderer2D.hpp"

namespace vlk::test
{
	namespace
	{
		using ScriptShapesTest = ScriptEngineTest;

		// The leading U"" makes the whole run of literals a char32_t string, because an unprefixed
		// literal joined to a prefixed one takes its prefix. Most wrappers do a single operation:
		// the argument arrives from C++ as a const &in reference and the result goes back by
		// value, so one call exercises both directions. The tests look these functions up by name,
		// so a renamed wrapper must be renamed in its calls too.
		constexpr const char32_t* ShapeFunctions =
			U""
			"Circle circle_make(double x, double y, double r) { return Circle(x, y, r); }\n"
			"Circle circle_moved(const Circle&in c, const Vec2&in v) { return c.movedBy(v); }\n"
			"Circle circle_lerp(const Circle&in c, const Circle&in d, double t) { return c.lerp(d, t); }\n"
			"Ellipse circle_scaled(const Circle&in c, double sx, double sy) { return c.scaled(sx, sy); }\n"
			"Vec2 circle_point(const Circle&in c, double angle) { return c.getPointByAngle(angle); }\n"
			"Vec2 circle_left(const Circle&in c) { return c.left(); }\n"
			"Line circle_diameter(const Circle&in c) { return c.verticalDiameter(); }\n"
			"RectF circle_bounds(const Circle&in c) { return c.boundingRect(); }\n"
			"uint64 circle_hash(const Circle&in c) { return c.hash(); }\n"
			"Ellipse ellipse_of_rect(const RectF&in r) { return Ellipse(r); }\n"
			"Ellipse ellipse_lerp(const Ellipse&in e, const Ellipse&in f, double t) { return e.lerp(f, t); }\n"
			"Circle ellipse_circle(const Ellipse&in e) { return e.boundingCircle(); }\n"
			"Vec2 ellipse_top(const Ellipse&in e) { return e.top(); }\n"
			"Line ellipse_diameter(const Ellipse&in e) { return e.horizontalDiameter(); }\n"
			"uint64 ellipse_hash(const Ellipse&in e) { return e.hash(); }\n"
			"Triangle triangle_make(double sides) { return Triangle(sides); }\n"
			"Triangle triangle_turned(const Vec2&in at, double sides, double angle) { return Triangle(at, sides, angle); }\n"
			"Triangle triangle_rotated(const Triangle&in t, double angle) { return t.rotated(angle); }\n"
			"Triangle triangle_scaled_at(const Triangle&in t, const Vec2&in at, const Vec2&in s) { return t.scaledAt(at, s); }\n"
			"Triangle triangle_stretched(const Triangle&in t, double d) { return t.stretched(d); }\n"
			"Vec2 triangle_centroid(const Triangle&in t) { return t.centroid(); }\n"
			"Line triangle_side(const Triangle&in t, uint64 i) { return t.side(i); }\n"
			"RectF triangle_bounds(const Triangle&in t) { return t.boundingRect(); }\n"
			"Circle triangle_inscribed(const Triangle&in t) { return t.getInscribedCircle(); }\n"
			"uint64 triangle_hash(const Triangle&in t) { return t.hash(); }\n"
			"Quad quad_of_rect(const Rect&in r) { return Quad(r); }\n"
			"Quad quad_stretched(const Quad&in q, double d) { return q.stretched(d); }\n"
			"Quad quad_rotated(const Quad&in q, const Vec2&in at, double angle) { return q.rotatedAt(at, angle); }\n"
			"Quad quad_lerp(const Quad&in q, const Quad&in r, double t) { return q.lerp(r, t); }\n"
			"Triangle quad_triangle(const Quad&in q, uint64 i) { return q.triangle(i); }\n"
			"Line quad_side(const Quad&in q, uint64 i) { return q.side(i); }\n"
			"Vec2 quad_point(const Quad&in q, uint64 i) { return q.point(i); }\n"
			"uint64 quad_hash(const Quad&in q) { return q.hash(); }\n"
			"RoundRect roundrect_make(const Vec2&in pos, const Vec2&in size, double r) { return RoundRect(pos, size, r); }\n"
			"RoundRect roundrect_stretched(const RoundRect&in rr, double t, double r, double b, double l) { return rr.stretched(t, r, b, l); }\n"
			"RoundRect roundrect_lerp(const RoundRect&in a, const RoundRect&in b, double t) { return a.lerp(b, t); }\n"
			"Vec2 roundrect_center(const RoundRect&in rr) { return rr.center(); }\n"
			"RectF roundrect_rect(const RoundRect&in rr) { return rr.rect; }\n"
			"uint64 roundrect_hash(const RoundRect&in rr) { return rr.hash(); }\n"
			"LineStyleParameters style_offset(const LineStyleParameters&in s, double d) { return s.offset(d); }\n"
			"LineStyleParameters style_call(const LineStyleParameters&in s, double d) { return s(d); }\n"
			"LineStyle style_of(const LineStyleParameters&in s) { return LineStyle(s); }\n"
			"LineStyle round_dot() { LineStyle s(LineStyle::RoundDot(2.5)); return s; }\n"
			"LineStyle default_style() { return LineStyle(); }\n"
			"LineStyleParameters default_parameters() { return LineStyleParameters(); }\n"
			"LineStyleParameters named(int i) { switch (i) { case 0: return LineStyle::SquareCap; case 1: return "
			"LineStyle::RoundCap; case 2: return LineStyle::Uncapped; case 3: return LineStyle::SquareDot; case 4: "
			"return LineStyle::RoundDot; } return LineStyle::Default; }\n"
			"Polygon circle_polygon(const Circle&in c, uint quality) { return c.asPolygon(quality); }\n"
			"Polygon ellipse_polygon(const Ellipse&in e, uint quality) { return e.asPolygon(quality); }\n"
			"Polygon roundrect_polygon(const RoundRect&in rr, uint quality) { return rr.asPolygon(quality); }\n";

		// Compiles the wrappers afresh for each test that asks. The check is an EXPECT because the
		// function returns a value, and the ASSERT macros only work in functions returning void.
		// After a failed compile the script is therefore still returned, and the calls that follow
		// fail as well.
		[[nodiscard]] Script CompiledShapeFunctions()
		{
			Script script = Script::CreateFromCode(ShapeFunctions);
			EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
			return script;
		}

		/// FNV-1a written out again, so that the bound hash is checked against more than the helper it uses.
		[[nodiscard]] uint64 FNV1a(const void* data, const std::size_t size)
		{
			// The start value is also the result for a size of zero.
			uint64 hash = 14695981039346656037ull;
			for (std::size_t i = 0; i < size; ++i)
			{
				// The byte is mixed in before the multiplication, which is what separates FNV-1a
				// from FNV-1. The product wraps modulo 2^64, which is defined for unsigned types.
				hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
			}
			return hash;
		}

		// Both sides run the same engine code, so the expected values need no tolerance. A
		// difference in even one bit means that an argument or a result changed on its way through
		// the script call.
		TEST_F(ScriptShapesTest, CircleAndEllipseResultsEqualTheEnginesBitForBit)
		{
			const Script script = CompiledShapeFunctions();
			// The extra circles hold values that an ordinary comparison or a detour through float
			// would hide: a negative zero, a magnitude far beyond the range of float, a negative
			// radius and a zero radius.
			const Circle circles[] = { { 1.25, -2.5, 3.75 }, { -0.0, 1e300, -4.0 }, { 7.0, 8.0, 0.0 } };
			const Ellipse ellipses[] = { { 1.5, 2.5, 3.5, 4.5 }, { -8.0, 0.25, 7.0, 3.0 } };
			for (const Circle& c : circles)
			{
				EXPECT_SAME_BYTES(script.call<Circle>(U"circle_make", c.x, c.y, c.r).value(), c);
				// The script passes one Vec2 while C++ passes two numbers, so this also requires
				// the two overloads to agree to the bit.
				EXPECT_SAME_BYTES(script.call<Circle>(U"circle_moved", c, Vec2{ 0.5, -7.0 }).value(), c.movedBy(0.5, -7.0));
				EXPECT_SAME_BYTES(script.call<Circle>(U"circle_lerp", c, circles[0], 0.3).value(), c.lerp(circles[0], 0.3));
				EXPECT_SAME_BYTES(script.call<Ellipse>(U"circle_scaled", c, 2.0, -3.0).value(), c.scaled(2.0, -3.0));
				EXPECT_SAME_BYTES(script.call<Vec2>(U"circle_point", c, 0.7).value(), c.getPointByAngle(0.7));
				EXPECT_SAME_BYTES(script.call<Vec2>(U"circle_left", c).value(), c.left());
				EXPECT_SAME_BYTES(script.call<Line>(U"circle_diameter", c).value(), c.verticalDiameter());
				EXPECT_SAME_BYTES(script.call<RectF>(U"circle_bounds", c).value(), c.boundingRect());
				// 24 bytes are the three doubles x, y and r. The hash covers the raw bytes, so the
				// size must equal the full object with no padding in it. The other hash checks
				// follow the same count: 32 for four doubles, 40 for five, 48 for six and 64 for
				// eight.
				EXPECT_EQ(script.call<uint64>(U"circle_hash", c).value(), FNV1a(&c, 24));
			}
			for (const Ellipse& e : ellipses)
			{
				// The four numbers of the ellipse are merely reused as a rectangle. It isn't the
				// ellipse's bounding box, so the result is compared with Ellipse(rect) and not
				// with e.
				const RectF rect{ e.x, e.y, e.a, e.b };
				EXPECT_SAME_BYTES(script.call<Ellipse>(U"ellipse_of_rect", rect).value(), Ellipse(rect));
				// A factor of 1.5 lies past the end point, so a binding that clamped the factor to
				// 0..1 would show here for the first ellipse. The second one is interpolated with
				// itself.
				EXPECT_SAME_BYTES(
					script.call<Ellipse>(U"ellipse_lerp", e, ellipses[1], 1.5).value(), e.lerp(ellipses[1], 1.5));
				EXPECT_SAME_BYTES(script.call<Circle>(U"ellipse_circle", e).value(), e.boundingCircle());
				EXPECT_SAME_BYTES(script.call<Vec2>(U"ellipse_top", e).value(), e.top());
				EXPECT_SAME_BYTES(script.call<Line>(U"ellipse_diameter", e).value(), e.horizontalDiameter());
				EXPECT_EQ(script.call<uint64>(U"ellipse_hash", e).value(), FNV1a(&e, 32));
			}
		}

		// These shapes are six, eight and five doubles wide, larger than the circle and mostly
		// larger than the ellipse, so their results travel through memory supplied for the return
		// value.
		TEST_F(ScriptShapesTest, TriangleQuadAndRoundRectResultsEqualTheEnginesBitForBit)
		{
			const Script script = CompiledShapeFunctions();
			const Triangle t{ 1.5, -2.25, 9.0, 3.5, -4.0, 7.75 };
			const Vec2 at{ 0.75, -1.5 };
			EXPECT_SAME_BYTES(script.call<Triangle>(U"triangle_make", 3.4641016151377544).value(), Triangle(3.4641016151377544));
			EXPECT_SAME_BYTES(script.call<Triangle>(U"triangle_turned", at, 5.0, 0.4).value(), Triangle(at, 5.0, 0.4));
			EXPECT_SAME_BYTES(script.call<Triangle>(U"triangle_rotated", t, 1.1).value(), t.rotated(1.1));
			EXPECT_SAME_BYTES(script.call<Triangle>(U"triangle_scaled_at", t, at, Vec2{ 2.0, -0.5 }).value(),
				t.scaledAt(at, Vec2{ 2.0, -0.5 }));
			EXPECT_SAME_BYTES(script.call<Triangle>(U"triangle_stretched", t, 0.5).value(), t.stretched(0.5));
			EXPECT_SAME_BYTES(script.call<Vec2>(U"triangle_centroid", t).value(), t.centroid());
			// The list holds unsigned ints, but the loop variable is a uint64, so the argument
			// handed to call has the width the script parameter declares.
			for (const uint64 i : { 0u, 1u, 2u })
			{
				EXPECT_SAME_BYTES(script.call<Line>(U"triangle_side", t, i).value(), t.side(i));
			}
			EXPECT_SAME_BYTES(script.call<RectF>(U"triangle_bounds", t).value(), t.boundingRect());
			EXPECT_SAME_BYTES(script.call<Circle>(U"triangle_inscribed", t).value(), t.getInscribedCircle());
			EXPECT_EQ(script.call<uint64>(U"triangle_hash", t).value(), FNV1a(&t, 48));

			// All eight coordinates differ, so swapped corners or a swapped x and y can't cancel
			// out.
			const Quad q{ 0.5, 1.5, 10.25, -0.5, 11.0, 20.5, -1.75, 19.0 };
			const Quad r{ Vec2{ 3, 4 }, Vec2{ 5, 6 }, Vec2{ 7, 8 }, Vec2{ 9, 10 } };
			// The corner sums wrap in 32 bits before they become doubles.
			const Rect wrapping{ 2147483600, -20, 100, 40 };
			EXPECT_SAME_BYTES(script.call<Quad>(U"quad_of_rect", wrapping).value(), Quad(wrapping));
			// The literal pins the wrap itself, since the comparison above would also pass if both
			// sides widened first. 2147483600 + 100 is 2147483700, one past the int32 range by 53,
			// and subtracting 4294967296 leaves -2147483596.
			EXPECT_EQ(script.call<Quad>(U"quad_of_rect", wrapping).value().p1.x, -2147483596.0);
			EXPECT_SAME_BYTES(script.call<Quad>(U"quad_stretched", q, 1.25).value(), q.stretched(1.25));
			EXPECT_SAME_BYTES(script.call<Quad>(U"quad_rotated", q, at, -0.6).value(), q.rotatedAt(at, -0.6));
			EXPECT_SAME_BYTES(script.call<Quad>(U"quad_lerp", q, r, 0.75).value(), q.lerp(r, 0.75));
			// A quad is split into two triangles, so 0 and 1 are its whole index range, while
			// sides and points run from 0 to 3.
			for (const uint64 i : { 0u, 1u })
			{
				EXPECT_SAME_BYTES(script.call<Triangle>(U"quad_triangle", q, i).value(), q.triangle(i));
			}
			for (const uint64 i : { 0u, 1u, 2u, 3u })
			{
				EXPECT_SAME_BYTES(script.call<Line>(U"quad_side", q, i).value(), q.side(i));
				EXPECT_SAME_BYTES(script.call<Vec2>(U"quad_point", q, i).value(), q.point(i));
			}
			EXPECT_EQ(script.call<uint64>(U"quad_hash", q).value(), FNV1a(&q, 64));

			const RoundRect rr{ 1.5, -2.5, 30.25, 40.75, 6.5 };
			// The position and size constructor must give the same bytes as the five plain numbers
			// that built rr.
			EXPECT_SAME_BYTES(script.call<RoundRect>(U"roundrect_make", Vec2{ 1.5, -2.5 }, Vec2{ 30.25, 40.75 }, 6.5).value(),
				rr);
			EXPECT_SAME_BYTES(script.call<RoundRect>(U"roundrect_stretched", rr, 1.0, 2.0, 3.0, 4.0).value(),
				rr.stretched(1.0, 2.0, 3.0, 4.0));
			const RoundRect other{ 9, 8, 7, 6, 5 };
			EXPECT_SAME_BYTES(script.call<RoundRect>(U"roundrect_lerp", rr, other, 0.3).value(), rr.lerp(other, 0.3));
			EXPECT_SAME_BYTES(script.call<Vec2>(U"roundrect_center", rr).value(), rr.center());
			// The script reads rect as a property here instead of calling a method, so this checks
			// the place of the member inside the object as well as the returned RectF.
			EXPECT_SAME_BYTES(script.call<RectF>(U"roundrect_rect", rr).value(), rr.rect);
			EXPECT_EQ(script.call<uint64>(U"roundrect_hash", rr).value(), FNV1a(&rr, 40));
		}

		// Each index used here is the first one out of range: 4 for points, 3 for triangle sides
		// and 2 for quad triangles. The C++ exception must stop at the script call and come back
		// as a failed result instead of unwinding into the test.
		TEST_F(ScriptShapesTest, AnIndexPastTheEndEndsTheCallAndTheNextOneWorks)
		{
			const Script script = CompiledShapeFunctions();
			const Quad q{ RectF{ 0, 0, 10, 20 } };
			const auto failed = script.call<Vec2>(U"quad_point", q, uint64{ 4 });
			// An ASSERT, because the exception text read next only has meaning for a failed call.
			ASSERT_FALSE(failed.ok());
			// This is the text AngelScript itself sets when it catches a C++ exception thrown by a
			// registered function, so it carries nothing of the thrown object's own message.
			EXPECT_EQ(failed.exception().toUTF8(), "Caught an exception from the application")
				<< failed.error().toUTF8();
			EXPECT_FALSE(script.call<Line>(U"triangle_side", Triangle{ 1.0 }, uint64{ 3 }).ok());
			EXPECT_FALSE(script.call<Triangle>(U"quad_triangle", q, uint64{ 2 }).ok());
			// The same script is used again after three failed calls, so a state left behind by an
			// exception would show here. Index 3 is the last valid one and gives p3.
			EXPECT_SAME_BYTES(script.call<Vec2>(U"quad_point", q, uint64{ 3 }).value(), q.p3);
		}

		// Equality follows the floating-point values and the hash follows the bytes, so equal
		// circles may have different hashes. Code that keys a table by this hash can't assume that
		// equal shapes land together.
		TEST_F(ScriptShapesTest, ZeroAndMinusZeroAreEqualButHashApart)
		{
			const Script script = Script::CreateFromCode(
				U"bool same(const Circle&in a, const Circle&in b) { return a == b; }\n"
				"bool differ(const Circle&in a, const Circle&in b) { return a != b; }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const Script hashes = CompiledShapeFunctions();
			const Circle plus{ 0.0, 0.0, 1.0 };
			// Only the sign bit of x differs from the other circle. IEEE comparison ignores it for
			// zeros, while the hash sees a different byte.
			const Circle minus{ -0.0, 0.0, 1.0 };
			EXPECT_TRUE(script.call<bool>(U"same", plus, minus).value());
			EXPECT_NE(hashes.call<uint64>(U"circle_hash", plus).value(), hashes.call<uint64>(U"circle_hash", minus).value());
			EXPECT_EQ(hashes.call<uint64>(U"circle_hash", minus).value(), FNV1a(&minus, sizeof(minus)));
			// A NaN compares unequal even to itself, so an equality that took a shortcut through
			// the address or the bytes would fail here. AngelScript derives != by negating
			// opEquals, and the second check confirms that the negation comes out true.
			const Circle nan{ 0.0, std::numeric_limits<double>::quiet_NaN(), 1.0 };
			EXPECT_FALSE(script.call<bool>(U"same", nan, nan).value());
			EXPECT_TRUE(script.call<bool>(U"differ", nan, nan).value());
		}

		// Compares the two different types by their five members and leaves the padding alone,
		// which a byte comparison would read.
		[[nodiscard]] bool SameFields(const LineStyleParameters& a, const LineStyle& b)
		{
			return (a.dotOffset == b.dotOffset) && (a.hasCap == b.hasCap) && (a.isRound == b.isRound) &&
				(a.isDotted == b.isDotted) && (a.hasAlignedDot == b.hasAlignedDot);
		}

		// A line style mixes one double with a group of bools, so it is returned differently from
		// the shapes that consist of doubles alone. Each field is checked for that reason, not
		// just the offset.
		TEST_F(ScriptShapesTest, LineStylesCrossWithEveryField)
		{
			const Script script = CompiledShapeFunctions();
			// The regression case of the native return: an offset read 275 for 67.5.
			const LineStyle roundDot = script.call<LineStyle>(U"round_dot").value();
			// Calling the constant with 2.5 sets that offset. An explicit offset must also come
			// back with the aligned flag off.
			EXPECT_TRUE(roundDot.hasRoundDot());
			EXPECT_EQ(roundDot.dotOffset, 2.5);
			EXPECT_FALSE(roundDot.hasAlignedDot);

			// The first two inputs carry opposite, alternating flags: true, false, true, false and
			// then false, true, false, true. A flag read from its neighbour's byte would therefore
			// come out inverted in both.
			const LineStyleParameters inputs[] = { { 67.5, true, false, true, false }, { -3.25, false, true, false, true },
				LineStyle::RoundDot, LineStyle::Uncapped };
			for (const LineStyleParameters& s : inputs)
			{
				// Field by field: the four bytes of padding behind the flags are nobody's.
				EXPECT_EQ(script.call<LineStyleParameters>(U"style_offset", s, 67.5).value(), s.offset(67.5));
				EXPECT_EQ(script.call<LineStyleParameters>(U"style_call", s, -1.5).value(), s(-1.5));
				EXPECT_TRUE(SameFields(s, script.call<LineStyle>(U"style_of", s).value()));
			}
			// The named constant is passed from C++ as an argument, so the dotted flag has to
			// survive the way in and the way out, with only the offset set to 1.
			const LineStyleParameters dotted = script.call<LineStyleParameters>(U"style_offset", LineStyle::SquareDot, 1.0).value();
			EXPECT_TRUE(dotted.isDotted);
			EXPECT_EQ(dotted.dotOffset, 1.0);

			// The two default constructors differ: a default LineStyle has a square cap, while
			// default LineStyleParameters equal Uncapped. Replacing one by the other changes what
			// is drawn at the line ends.
			EXPECT_TRUE(SameFields(LineStyleParameters{ 0.0, true, false, false, true }, script.call<LineStyle>(U"default_style").value()));
			EXPECT_TRUE(script.call<LineStyle>(U"default_style").value().hasSquareCap());
			EXPECT_EQ(script.call<LineStyleParameters>(U"default_parameters").value(), LineStyle::Uncapped);
			// The order must match the cases of the script function named. Index 5 has no case
			// there and reaches the final return, which gives Default.
			const LineStyleParameters named[] = { LineStyle::SquareCap, LineStyle::RoundCap, LineStyle::Uncapped,
				LineStyle::SquareDot, LineStyle::RoundDot, LineStyle::Default };
			for (int32 i = 0; i < 6; ++i)
			{
				EXPECT_EQ(script.call<LineStyleParameters>(U"named", i).value(), named[i]);
			}
			// Default must be the same style as SquareCap, the constant returned for index 0.
			EXPECT_EQ(script.call<LineStyleParameters>(U"named", int32{ 5 }).value(),
				script.call<LineStyleParameters>(U"named", int32{ 0 }).value());
		}

		// Equal values wouldn't prove that the script shares the engine's objects, so this walks
		// AngelScript's global property list and compares addresses. A registered copy would have
		// the right fields and still fail.
		TEST_F(ScriptShapesTest, TheNamedStylesAreTheEnginesConstants)
		{
			AngelScript::asIScriptEngine* engine = scriptEngine();
			const std::pair<const char*, const LineStyleParameters*> expected[] = { { "SquareCap", &LineStyle::SquareCap },
				{ "RoundCap", &LineStyle::RoundCap }, { "Uncapped", &LineStyle::Uncapped },
				{ "SquareDot", &LineStyle::SquareDot }, { "RoundDot", &LineStyle::RoundDot },
				{ "Default", &LineStyle::Default } };
			int found = 0;
			for (AngelScript::asUINT i = 0; i < engine->GetGlobalPropertyCount(); ++i)
			{
				const char* name = nullptr;
				const char* space = nullptr;
				void* address = nullptr;
				bool isConst = false;
				// The two null arguments are the type id and the configuration group, which
				// AngelScript lets the caller skip.
				engine->GetGlobalPropertyByIndex(i, &name, &space, nullptr, &isConst, nullptr, &address);
				// The namespace pointer is replaced by an empty string when null, because building
				// a std::string from a null pointer is undefined.
				if (std::string{ space ? space : "" } != "LineStyle")
				{
					continue;
				}
				for (const auto& [constant, storage] : expected)
				{
					if (std::string{ name } == constant)
					{
						EXPECT_EQ(address, static_cast<const void*>(storage)) << constant;
						EXPECT_TRUE(isConst) << constant;
						++found;
					}
				}
			}
			// Without this count a loop that matched nothing would pass. It needs one match for
			// each of the six constants, while a further property in the namespace is ignored.
			EXPECT_EQ(found, 6);
		}

		// Sixteen-bit indices reach the vertices 0 to 65535, so 65536 points is the largest
		// polygon they can address and 65537 is the first refused quality. Refusal means an empty
		// polygon, not a failed call.
		TEST_F(ScriptShapesTest, AQualityBeyondSixteenBitIndicesGivesTheEmptyPolygon)
		{
			const Script script = CompiledShapeFunctions();
			const Circle c{ 10, 10, 5 };
			const Ellipse e{ 10, 10, 5, 3 };
			EXPECT_EQ(script.call<Polygon>(U"circle_polygon", c, 65536u).value().outer().size(), 65536u);
			EXPECT_TRUE(script.call<Polygon>(U"circle_polygon", c, 65537u).value().isEmpty());
			// The top of the uint range is tested too, because a count with 1 added would wrap to
			// 0 there.
			EXPECT_TRUE(script.call<Polygon>(U"circle_polygon", c, 0xFFFFFFFFu).value().isEmpty());
			// At the low end the quality is raised instead of refused: 0 still gives a triangle,
			// the smallest polygon there is.
			EXPECT_EQ(script.call<Polygon>(U"circle_polygon", c, 0u).value().outer().size(), 3u);
			EXPECT_TRUE(script.call<Polygon>(U"ellipse_polygon", e, 0xFFFFFFFFu).value().isEmpty());
			EXPECT_EQ(script.call<Polygon>(U"ellipse_polygon", e, 24u).value().outer().size(), 24u);
			// 8 points per corner at the default quality.
			EXPECT_EQ(script.call<Polygon>(U"roundrect_polygon", RoundRect{ 0, 0, 100, 50, 10 }, 24u).value().outer().size(), 32u);
			// A radius that isn't a number gives the empty polygon even at an ordinary quality.
			const Circle nan{ 0, 0, std::numeric_limits<double>::quiet_NaN() };
			EXPECT_TRUE(script.call<Polygon>(U"circle_polygon", nan, 24u).value().isEmpty());
		}

		/// A bound function whose default names a function registered after the shapes, as the interpolation
		/// and camera bindings do.
		double g_receivedDelta = -1.0;

		// Keeps the argument in a global, since a plain cdecl function has no object to store it
		// in. The start value of -1 can't be mistaken for an elapsed time.
		void ReceiveDelta(const double deltaTime) { g_receivedDelta = deltaTime; }

		TEST_F(ScriptShapesTest, ADeltaTimeDefaultIsEvaluatedAtEachCall)
		{
			AngelScript::asIScriptEngine* engine = scriptEngine();
			// AngelScript keeps the default as source text and compiles it into each call that
			// omits the argument. The registration must come before the script is compiled, or
			// receive_delta would be unknown. A negative return value is an error code.
			ASSERT_GE(engine->RegisterGlobalFunction("void receive_delta(double deltaTime = Scene::DeltaTime())",
						  AngelScript::asFunctionPtr(ReceiveDelta), AngelScript::asCALL_CDECL),
				0);
			// The update comes first, so the default is evaluated in the new frame. Nothing
			// updates the scene again before the test reads Scene::DeltaTime(), so the two values
			// must match exactly.
			const Script script = Script::CreateFromCode(U"void step() { System::Update(); receive_delta(); }");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			// Frames of different lengths until two deltas differ (a stalled machine may clamp some to 0.1 s).
			std::vector<double> seen;
			for (int frame = 0; frame < 12; ++frame)
			{
				// Even frames wait 2 ms and odd ones 30 ms, so neighbouring deltas normally differ
				// and the loop ends after a few frames.
				std::this_thread::sleep_for(std::chrono::milliseconds((frame % 2) == 0 ? 2 : 30));
				ASSERT_TRUE(script.call<void>(U"step"));
				EXPECT_EQ(g_receivedDelta, Scene::DeltaTime()) << "frame " << frame;
				seen.push_back(g_receivedDelta);
				// Equality with Scene::DeltaTime() says little while the delta stands still: a
				// default computed once would pass too. The loop therefore runs until the value
				// has changed, with twelve frames as the limit.
				if ((seen.size() >= 2) && (seen[seen.size() - 1] != seen[seen.size() - 2]))
				{
					break;
				}
			}
			// Guards the index below, since size() - 2 is unsigned and would wrap for fewer than
			// two entries.
			ASSERT_GE(seen.size(), 2u);
			EXPECT_NE(seen[seen.size() - 1], seen[seen.size() - 2]);
		}

		/// The script engine of a headless engine whose 2D renderer records the draws.
		class ScriptShapeDrawTest : public ::testing::Test
		{
		protected:
			void SetUp() override
			{
				// The factory table must be complete before the engine is built from it. Only the
				// 2D renderer slot is replaced, and the other slots keep what MakeFactoryTable put
				// there.
				VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
				// The unary plus turns the captureless lambda into a plain function pointer. The
				// cast goes through IVelkorRenderer2D first, so the component pointer is taken
				// from the interface that belongs to this slot.
				table[IVelkorRenderer2D::EngineSlot] =
					+[]() -> IVelkorComponent* { return static_cast<IVelkorRenderer2D*>(new RecordingRenderer2D); };
				m_engine = std::make_unique<VelkorEngine>(table);
			}

			void TearDown() override
			{
				// The script component is shut down while the engine still exists, because after
				// the reset there is no component left to reach. The scripts of a test are locals
				// of its body and are already gone by now.
				static_cast<CScript&>(*VELKOR_ENGINE(Script)).shutdown();
				m_engine.reset();
			}

			[[nodiscard]] RecordingRenderer2D& renderer() const
			{
				// The downcast is valid only because SetUp put a RecordingRenderer2D in this slot.
				return *static_cast<RecordingRenderer2D*>(m_engine->get<IVelkorRenderer2D>());
			}

			/// The calls that running the function made.
			[[nodiscard]] std::vector<RenderCall> callsOf(const Script& script, const char32_t* function) const
			{
				// Emptying the record first limits it to this one run. The list is returned as a
				// copy, so a later run that clears the record leaves earlier results intact and
				// two runs can be compared.
				renderer().calls.clear();
				EXPECT_TRUE(script.run(function)) << TextCodec::EncodeUTF8(StringView{ function });
				return renderer().calls;
			}

			std::unique_ptr<VelkorEngine> m_engine;
		};

		// A single thickness is split evenly over both sides of the outline, so drawFrame(4) must
		// record the same calls as drawFrame(2, 2). For radii of 20 and 10 that covers 18 to 22
		// and 8 to 12. With no arguments the frame is 0.5 on each side in white.
		TEST_F(ScriptShapeDrawTest, OneThicknessFramesAreCentredOnTheOutline)
		{
			const Script script = Script::CreateFromCode(
				U"void ellipse_one() { Ellipse(50, 60, 20, 10).drawFrame(4); }\n"
				"void ellipse_two() { Ellipse(50, 60, 20, 10).drawFrame(2, 2); }\n"
				"void ellipse_default() { Ellipse(50, 60, 20, 10).drawFrame(); }\n"
				"void ellipse_half() { Ellipse(50, 60, 20, 10).drawFrame(0.5, 0.5, Palette::White); }\n"
				"void roundrect_one() { RoundRect(10, 20, 100, 50, 8).drawFrame(2.0); }\n"
				"void roundrect_two() { RoundRect(10, 20, 100, 50, 8).drawFrame(1.0, 1.0); }\n"
				"void circle_chain() { Circle(5, 5, 3).drawFrame(2).draw(ColorF(1, 0, 0)); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const std::vector<RenderCall> ellipse = callsOf(script, U"ellipse_one");
			// Two empty lists would compare equal, so the first run must have drawn something
			// before the comparison counts.
			ASSERT_FALSE(ellipse.empty());
			EXPECT_EQ(ellipse, callsOf(script, U"ellipse_two"));
			EXPECT_EQ(callsOf(script, U"ellipse_default"), callsOf(script, U"ellipse_half"));
			const std::vector<RenderCall> roundRect = callsOf(script, U"roundrect_one");
			ASSERT_FALSE(roundRect.empty());
			EXPECT_EQ(roundRect, callsOf(script, U"roundrect_two"));
			// drawFrame returns the circle, so the draw can be chained to it. One call comes from
			// the frame and one from the filled circle.
			EXPECT_EQ(callsOf(script, U"circle_chain").size(), 2u);
		}
	}
}
