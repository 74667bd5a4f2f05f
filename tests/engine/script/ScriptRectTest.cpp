// The segment and rectangle bindings from C++: script results against the engine's members bit for bit (the
// 32-byte Line and RectF results by value, and the 48- and 64-byte shapes, are where a wrong calling convention
// would show), the shape tests on random pairs, and the draw members recording what the same C++ calls record.
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include "ScriptTestSupport.hpp"
#include "engine/core/Anchor.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/DrawTestSupport.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/image/Palette.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedQuad.hpp"

namespace vlk::test::rects
{
	namespace
	{
		using ScriptRectTest = ScriptEngineTest;

		// One small script function for each binding under test, shared by the tests that compare
		// results and hashes. The empty U"" at the front gives its prefix to the plain literals
		// joined to it, so the whole text is UTF-32. Rect, Vec2 and Point are passed by value
		// here, RectF and Line by &in reference, so both ways of passing arguments are covered.
		constexpr const char32_t* MakeFunctions =
			U""
			"Rect make_rect_centered(double x, double y, int32 w, int32 h) { return Rect(Arg::center(x, y), w, h); }\n"
			"Rect make_rect_stretched(const Rect r, int32 t, int32 g, int32 b, int32 l) { return r.stretched(t, g, b, l); }\n"
			"Rect make_rect_overlap(const Rect r, const Rect o) { return r.getOverlap(o); }\n"
			"RectF make_rect_overlapf(const Rect r, const RectF&in o) { return r.getOverlap(o); }\n"
			"RectF make_rect_scaled(const Rect r, double s) { return r.scaled(s); }\n"
			"RectF make_rect_scaled_at(const Rect r, const Vec2 p, double sx, double sy) { return r.scaledAt(p, sx, sy); }\n"
			"RectF make_rect_lerp(const Rect r, const Rect o, double t) { return r.lerp(o, t); }\n"
			"Vec2 make_rect_center(const Rect r) { return r.center(); }\n"
			"Point make_rect_br(const Rect r) { return r.br(); }\n"
			"Line make_rect_side(const Rect r, uint64 i) { return r.side(i); }\n"
			"Triangle make_rect_triangle(const Rect r, uint64 i) { return r.triangle(i); }\n"
			"Quad make_rect_rotated(const Rect r, double a) { return r.rotated(a); }\n"
			"Quad make_rect_sheared(const Rect r, double s) { return r.shearedX(s); }\n"
			"RoundRect make_rect_rounded(const Rect r, double radius) { return r.rounded(radius); }\n"
			"int32 make_rect_area(const Rect r) { return r.area(); }\n"
			"uint64 make_rect_hash(const Rect r) { return r.hash(); }\n"
			"Rect make_rect_from_points(const Point a, const Point b) { return Rect::FromPoints(a, b); }\n"
			"RectF make_rectf_centered(double x, double y, int32 w, int32 h) { return RectF(Arg::center(x, y), w, h); }\n"
			"RectF make_rectf_stretched(const RectF&in r, double t, double g, double b, double l) { return r.stretched(t, g, b, l); }\n"
			"RectF make_rectf_overlap(const RectF&in r, const RectF&in o) { return r.getOverlap(o); }\n"
			"RectF make_rectf_scaled(const RectF&in r, double sx, double sy) { return r.scaled(sx, sy); }\n"
			"RectF make_rectf_lerp(const RectF&in r, const RectF&in o, double t) { return r.lerp(o, t); }\n"
			"RectF make_rectf_set_center(const RectF&in r, const Vec2 c) { RectF s = r; return s.setCenter(c); }\n"
			"Rect make_rectf_as_rect(const RectF&in r) { return r.asRect(); }\n"
			"Triangle make_rectf_triangle(const RectF&in r, uint64 i) { return r.triangle(i); }\n"
			"Quad make_rectf_rotated_at(const RectF&in r, const Vec2 p, double a) { return r.rotatedAt(p, a); }\n"
			"RoundRect make_rectf_rounded(const RectF&in r, double radius) { return r.rounded(radius); }\n"
			"uint64 make_rectf_hash(const RectF&in r) { return r.hash(); }\n"
			"Line make_line_stretched(const Line&in l, double a, double b) { return l.stretched(a, b); }\n"
			"Line make_line_extract(const Line&in l, double t, double n) { return l.extractLine(t, n); }\n"
			"Line make_line_lerp(const Line&in l, const Line&in o, double t) { return l.lerp(o, t); }\n"
			"Vec2 make_line_normal(const Line&in l) { return l.normal(); }\n"
			"Vec2 make_line_closest(const Line&in l, const Vec2 p) { return l.closest(p); }\n"
			"RectF make_line_bounds(const Line&in l) { return l.boundingRect(); }\n"
			"Vec2 make_line_at(const Line&in l, const Line&in o) { const Optional<Vec2> at = l.intersectsAt(o); "
			"return at.has_value() ? at.value() : l.p(1); }\n"
			"uint64 make_line_hash(const Line&in l) { return l.hash(); }\n";

		// Uses an expectation because GoogleTest's fatal assertions need a function that returns
		// void. A script that failed to compile is therefore still returned, and the test goes on
		// after the messages have been printed.
		[[nodiscard]] Script Compiled(const char32_t* code)
		{
			Script script = Script::CreateFromCode(code);
			EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
			return script;
		}

		// Comparing bytes is stricter than ==: it tells 0.0 from -0.0, and it accepts a NaN when
		// both sides hold the same one.
		TEST_F(ScriptRectTest, RectResultsEqualTheEnginesBitForBit)
		{
			const Script script = Compiled(MakeFunctions);
			// A plain square, one with a negative height, one at both ends of the int32 range, and
			// one with no width. The smallest int32 is written as -2147483647 - 1 because
			// 2147483648 does not fit in an int.
			const Rect rects[] = { { 0, 0, 10, 10 }, { -3, 7, 5, -4 }, { 2147483647, -2147483647 - 1, 3, 2 },
				{ 1, 2, 0, 9 } };
			for (const Rect& r : rects)
			{
				// Runs over all 16 ordered pairs, so each rectangle also meets itself and each
				// pair is tried both ways round.
				for (const Rect& o : rects)
				{
					EXPECT_SAME_BYTES(script.call<Rect>(U"make_rect_overlap", r, o).value(), r.getOverlap(o));
					// Scaling by 0.7 gives the second rectangle fractional values, which a binding
					// that went through the whole-number Rect would lose.
					EXPECT_SAME_BYTES(script.call<RectF>(U"make_rect_overlapf", r, RectF{ o }.scaled(0.7)).value(),
						r.getOverlap(RectF{ o }.scaled(0.7)));
					EXPECT_SAME_BYTES(script.call<RectF>(U"make_rect_lerp", r, o, 0.3).value(), r.lerp(o, 0.3));
					// The size of o merely serves as a second point here. The pairs then include
					// points that lie in different directions from each other.
					EXPECT_SAME_BYTES(script.call<Rect>(U"make_rect_from_points", r.pos, o.size).value(),
						Rect::FromPoints(r.pos, o.size));
				}
				// The largest int32 as the last margin compares the two sides at the far end of
				// the number range as well.
				EXPECT_SAME_BYTES(script.call<Rect>(U"make_rect_stretched", r, 1, -2, 3, 2147483647).value(),
					r.stretched(1, -2, 3, 2147483647));
				EXPECT_SAME_BYTES(script.call<RectF>(U"make_rect_scaled", r, 1.7).value(), r.scaled(1.7));
				EXPECT_SAME_BYTES(script.call<RectF>(U"make_rect_scaled_at", r, Vec2{ 0.5, -3 }, 2.5, 0.1).value(),
					r.scaledAt(Vec2{ 0.5, -3 }, 2.5, 0.1));
				EXPECT_SAME_BYTES(script.call<Vec2>(U"make_rect_center", r).value(), r.center());
				EXPECT_SAME_BYTES(script.call<Point>(U"make_rect_br", r).value(), r.br());
				// The four valid side indices. The variable is a uint64 so that it matches the
				// parameter type of the script function.
				for (const uint64 i : { 0u, 1u, 2u, 3u })
				{
					EXPECT_SAME_BYTES(script.call<Line>(U"make_rect_side", r, i).value(), r.side(i));
				}
				EXPECT_SAME_BYTES(script.call<Triangle>(U"make_rect_triangle", r, uint64{ 1 }).value(), r.triangle(1));
				EXPECT_SAME_BYTES(script.call<Quad>(U"make_rect_rotated", r, 0.7).value(), r.rotated(0.7));
				EXPECT_SAME_BYTES(script.call<Quad>(U"make_rect_sheared", r, -1.25).value(), r.shearedX(-1.25));
				EXPECT_SAME_BYTES(script.call<RoundRect>(U"make_rect_rounded", r, 2.5).value(), r.rounded(2.5));
				EXPECT_EQ(script.call<int32>(U"make_rect_area", r).value(), r.area());
				EXPECT_EQ(script.call<uint64>(U"make_rect_hash", r).value(), r.hash());
			}
			// The fractions of both signs show how a centre is turned into a whole-number
			// position, and 1e300 lies far outside int32. Passing -x as y gives each call both
			// signs. The script uses Arg::center with two numbers while C++ passes a Vec2, so the
			// two forms must agree too.
			for (const double x : { 10.9, -3.7, -0.5, 1e300 })
			{
				EXPECT_SAME_BYTES(script.call<Rect>(U"make_rect_centered", x, -x, 5, -4).value(),
					Rect(Arg::center{ Vec2{ x, -x } }, 5, -4));
				EXPECT_SAME_BYTES(script.call<RectF>(U"make_rectf_centered", x, -x, 5, -4).value(),
					RectF(Arg::center{ Vec2{ x, -x } }, 5, -4));
			}
		}

		// The RectF and Line counterpart of the test above. Both types are four doubles, which
		// makes their results 32 bytes long.
		TEST_F(ScriptRectTest, RectFAndLineResultsEqualTheEnginesBitForBit)
		{
			const Script script = Compiled(MakeFunctions);
			// Besides a plain rectangle there is one with a negative height, one that mixes a huge
			// and a tiny coordinate, and one whose negative and fractional values matter for
			// asRect.
			const RectF rects[] = { { 0.5, 0.25, 10, 10 }, { -3.1, 7.7, 5.5, -4.25 }, { 1e300, -1e-300, 3, 2 },
				{ -1.5, 0.5, 2.9, 3.1 } };
			for (const RectF& r : rects)
			{
				for (const RectF& o : rects)
				{
					EXPECT_SAME_BYTES(script.call<RectF>(U"make_rectf_overlap", r, o).value(), r.getOverlap(o));
					EXPECT_SAME_BYTES(script.call<RectF>(U"make_rectf_lerp", r, o, 0.3).value(), r.lerp(o, 0.3));
				}
				EXPECT_SAME_BYTES(script.call<RectF>(U"make_rectf_stretched", r, 1.5, -2, 3, 0.25).value(),
					r.stretched(1.5, -2, 3, 0.25));
				EXPECT_SAME_BYTES(script.call<RectF>(U"make_rectf_scaled", r, 1.7, -0.3).value(), r.scaled(1.7, -0.3));
				// setCenter changes the rectangle it is called on, so C++ works on a copy, just as
				// the script function does with its local s.
				RectF centred = r;
				EXPECT_SAME_BYTES(script.call<RectF>(U"make_rectf_set_center", r, Vec2{ 3.3, -1 }).value(),
					centred.setCenter(Vec2{ 3.3, -1 }));
				EXPECT_SAME_BYTES(script.call<Rect>(U"make_rectf_as_rect", r).value(), r.asRect());
				EXPECT_SAME_BYTES(script.call<Triangle>(U"make_rectf_triangle", r, uint64{ 0 }).value(), r.triangle(0));
				EXPECT_SAME_BYTES(script.call<Quad>(U"make_rectf_rotated_at", r, Vec2{ 1, 2 }, -0.4).value(),
					r.rotatedAt(Vec2{ 1, 2 }, -0.4));
				EXPECT_SAME_BYTES(script.call<RoundRect>(U"make_rectf_rounded", r, 0.75).value(), r.rounded(0.75));
				EXPECT_EQ(script.call<uint64>(U"make_rectf_hash", r).value(), r.hash());
			}
			// The first two cross at (5, 5), the third has no length, the fourth and fifth overlap
			// on the x axis from 5 to 10, and the last has uneven fractions. Taken in pairs they
			// cover crossing, parallel, overlapping and identical segments.
			const Line lines[] = { { 0, 0, 10, 10 }, { 0, 10, 10, 0 }, { 3, 3, 3, 3 }, { 5, 0, 15, 0 },
				{ 0, 0, 10, 0 }, { -1.5, 2.25, 7.75, -0.125 } };
			for (const Line& l : lines)
			{
				for (const Line& o : lines)
				{
					EXPECT_SAME_BYTES(script.call<Line>(U"make_line_lerp", l, o, 0.3).value(), l.lerp(o, 0.3));
					// When there is no intersection point the script returns l.p(1), so C++ falls
					// back to l.end. The comparison thus covers the empty Optional too, and
					// requires p(1) to be the end point.
					EXPECT_SAME_BYTES(script.call<Vec2>(U"make_line_at", l, o).value(), l.intersectsAt(o).value_or(l.end));
				}
				EXPECT_SAME_BYTES(script.call<Line>(U"make_line_stretched", l, 1.5, -0.5).value(), l.stretched(1.5, -0.5));
				EXPECT_SAME_BYTES(script.call<Line>(U"make_line_extract", l, 0.25, 0.5).value(), l.extractLine(0.25, 0.5));
				EXPECT_SAME_BYTES(script.call<Vec2>(U"make_line_normal", l).value(), l.normal());
				EXPECT_SAME_BYTES(script.call<Vec2>(U"make_line_closest", l, Vec2{ 4, -2 }).value(), l.closest(Vec2{ 4, -2 }));
				EXPECT_SAME_BYTES(script.call<RectF>(U"make_line_bounds", l).value(), l.boundingRect());
				EXPECT_EQ(script.call<uint64>(U"make_line_hash", l).value(), l.hash());
			}
		}

		// 0.0 == -0.0 holds for doubles although their sign bits differ. The hash does see that
		// bit, so the two rectangles get different values.
		TEST_F(ScriptRectTest, ZeroAndMinusZeroAreEqualButHashApart)
		{
			const Script script = Compiled(MakeFunctions);
			const RectF plus{ 0.0, 1, 2, 3 };
			const RectF minus{ -0.0, 1, 2, 3 };
			EXPECT_NE(script.call<uint64>(U"make_rectf_hash", plus).value(),
				script.call<uint64>(U"make_rectf_hash", minus).value());
			// Ties the script's value to the engine's, which shows that the sign of zero reaches
			// the engine's hash unchanged through the binding.
			EXPECT_EQ(script.call<uint64>(U"make_rectf_hash", minus).value(), minus.hash());
			EXPECT_NE(script.call<uint64>(U"make_line_hash", Line{ 0.0, 0, 1, 1 }).value(),
				script.call<uint64>(U"make_line_hash", Line{ -0.0, 0, 1, 1 }).value());
			// The counterpart to the checks above: the same coordinates in two separate calls must
			// give the same hash.
			EXPECT_EQ(script.call<uint64>(U"make_rect_hash", Rect{ 1, 2, 3, 4 }).value(),
				script.call<uint64>(U"make_rect_hash", Rect{ 1, 2, 3, 4 }).value());
		}

		// Compares part by part: the quad, the uv rectangle and the centre by their bytes, the
		// texture by its id. A failure then also names the part that differs.
		void ExpectSameQuad(const TexturedQuad& a, const TexturedQuad& b)
		{
			EXPECT_SAME_BYTES(a.quad, b.quad);
			EXPECT_SAME_BYTES(a.uvRect, b.uvRect);
			EXPECT_SAME_BYTES(a.center, b.center);
			EXPECT_EQ(a.texture.id(), b.texture.id());
		}

		// In the script, r(t) uses the call operator of the rectangle. The four functions cover
		// Rect and RectF, each with a whole texture and with a region.
		TEST_F(ScriptRectTest, CallingARectangleWithATextureMapsItOntoTheRectangle)
		{
			const Script script = Compiled(
				U"TexturedQuad rect_texture(const Rect r, const Texture&in t) { return r(t); }\n"
				U"TexturedQuad rect_region(const Rect r, const TextureRegion&in t) { return r(t); }\n"
				U"TexturedQuad rectf_texture(const RectF&in r, const Texture&in t) { return r(t); }\n"
				U"TexturedQuad rectf_region(const RectF&in r, const TextureRegion&in t) { return r(t); }\n");
			// A default-constructed texture is enough, as nothing is drawn and only the mapping
			// and the id are compared.
			const Texture texture;
			// Covers only part of the texture and has its own size, so a binding that dropped the
			// region and mapped the whole texture would give another uv rectangle.
			const TextureRegion region{ texture, FloatRect{ 0.25f, 0.0f, 0.75f, 0.5f }, Vec2{ 8, 4 } };
			const Rect r{ 2, 3, 40, 20 };
			// Fractional values, which would be lost if the RectF went through the overload for
			// Rect.
			const RectF f{ 2.5, -3, 40.25, 20 };
			ExpectSameQuad(script.call<TexturedQuad>(U"rect_texture", r, texture).value(), r(texture));
			ExpectSameQuad(script.call<TexturedQuad>(U"rect_region", r, region).value(), r(region));
			ExpectSameQuad(script.call<TexturedQuad>(U"rectf_texture", f, texture).value(), f(texture));
			ExpectSameQuad(script.call<TexturedQuad>(U"rectf_region", f, region).value(), f(region));
			// The comparisons above would also pass if script and engine both ignored the region.
			// This one holds the result against the input itself.
			EXPECT_SAME_BYTES(script.call<TexturedQuad>(U"rectf_region", f, region).value().uvRect, region.uvRect);
		}

		// Runs 43 tests and packs them into one word, where entry i of the list becomes bit i.
		// Bits 0 to 15 belong to the Rect, 16 to 33 to the RectF and 34 to 42 to the Line; bit 9,
		// for example, is r.contains(l). The order must stay the same as in EngineTests. The shift
		// starts from uint64(1) because i goes beyond 31.
		constexpr const char32_t* TestFunctions =
			U""
			"uint64 rect_tests(const Rect r, const RectF&in f, const Line&in l, const Circle&in c, const Ellipse&in e, "
			"const Triangle&in t, const Quad&in q, const RoundRect&in rr, const Vec2 v, const Point p) {\n"
			"  const Array<bool> bits = { r.intersects(p), r.intersects(v), r.intersects(l), r.intersects(f),\n"
			"    r.intersects(c), r.intersects(e), r.intersects(t), r.intersects(q), r.intersects(rr),\n"
			"    r.contains(l), r.contains(f), r.contains(c), r.contains(e), r.contains(t), r.contains(q),\n"
			"    r.contains(rr), f.intersects(p), f.intersects(v), f.intersects(l), f.intersects(r),\n"
			"    f.intersects(c), f.intersects(e), f.intersects(t), f.intersects(q), f.intersects(rr),\n"
			"    f.contains(p), f.contains(v), f.contains(l), f.contains(r), f.contains(c), f.contains(e),\n"
			"    f.contains(t), f.contains(q), f.contains(rr), l.intersects(p), l.intersects(v), l.intersects(r),\n"
			"    l.intersects(f), l.intersects(c), l.intersects(e), l.intersects(t), l.intersects(q),\n"
			"    l.intersects(rr) };\n"
			"  uint64 word = 0;\n"
			"  for (uint i = 0; i < bits.size(); ++i) { if (bits[i]) { word |= uint64(1) << i; } }\n"
			"  return word;\n"
			"}\n";

		/// The tests of rect_tests in its order, one bit each.
		[[nodiscard]] uint64 EngineTests(const Rect& r, const RectF& f, const Line& l, const Circle& c, const Ellipse& e,
			const Triangle& t, const Quad& q, const RoundRect& rr, const Vec2 v, const Point p)
		{
			// A test added, removed or moved here needs the same change at the same place in
			// TestFunctions, since only the position links the two lists.
			const bool bits[] = { r.intersects(p), r.intersects(v), r.intersects(l), r.intersects(f), r.intersects(c),
				r.intersects(e), r.intersects(t), r.intersects(q), r.intersects(rr), r.contains(l), r.contains(f),
				r.contains(c), r.contains(e), r.contains(t), r.contains(q), r.contains(rr), f.intersects(p),
				f.intersects(v), f.intersects(l), f.intersects(r), f.intersects(c), f.intersects(e), f.intersects(t),
				f.intersects(q), f.intersects(rr), f.contains(p), f.contains(v), f.contains(l), f.contains(r),
				f.contains(c), f.contains(e), f.contains(t), f.contains(q), f.contains(rr), l.intersects(p),
				l.intersects(v), l.intersects(r), l.intersects(f), l.intersects(c), l.intersects(e), l.intersects(t),
				l.intersects(q), l.intersects(rr) };
			// Catches a changed number of entries but not a changed order. The masks at the end of
			// the random test use the same 43 and have to follow it.
			static_assert(std::size(bits) == 43);
			uint64 word = 0;
			for (uint32 i = 0; i < std::size(bits); ++i)
			{
				// The one being shifted must be 64 bits wide, as i reaches 42.
				word |= (bits[i] ? (uint64{ 1 } << i) : 0u);
			}
			return word;
		}

		// Each round builds one of each shape, packs the answers of script and engine into a word
		// each, and compares the words. The bits that differ in a failure name the tests that
		// disagree.
		TEST_F(ScriptRectTest, ShapeTestsAgreeWithTheEngineOnRandomShapes)
		{
			const Script script = Compiled(TestFunctions);
			// The fixed seed repeats the same cases on every run with the same standard library,
			// so the case number in a failure message can be found again.
			std::mt19937_64 bits{ 20261219 };
			std::uniform_real_distribution<double> coordinate{ -20.0, 20.0 };
			std::uniform_real_distribution<double> extent{ 0.0, 15.0 };
			std::uniform_int_distribution<int32> whole{ -20, 20 };
			std::uniform_real_distribution<double> small{ -3.0, 3.0 };
			// The values in a braced list are evaluated from left to right, so x is always drawn
			// before y.
			const auto v = [&] { return Vec2{ coordinate(bits), coordinate(bits) }; };
			// Moves a point by at most 3 along each axis, which keeps shapes built around one
			// corner small.
			const auto near = [&](const Vec2 p) { return p.movedBy(small(bits), small(bits)); };
			uint64 seen = 0;
			// Starts with all bits set and is combined with AND, while seen starts empty and is
			// combined with OR. A bit left in unseen after the loop means that test was true in
			// every round.
			uint64 unseen = ~uint64{ 0 };
			for (int i = 0; i < 2000; ++i)
			{
				// Halving -20 to 20 and adding 10 gives widths and heights from 0 to 20. They are
				// never negative, but an empty rectangle can occur.
				const Rect r{ whole(bits), whole(bits), whole(bits) / 2 + 10, whole(bits) / 2 + 10 };
				const RectF f{ v(), extent(bits), extent(bits) };
				const Line l{ v(), v() };
				const Circle c{ v(), extent(bits) };
				// Small ellipses, triangles and quads, so that the rectangles contain some of them.
				const Ellipse e{ v(), extent(bits) / 3, extent(bits) / 3 };
				const Vec2 corner = v();
				const Triangle t{ corner, near(corner), near(corner) };
				// Placed within 3 of the centre of f along each axis and at most 3.75 wide and
				// high before turning, so that f contains it often enough. The coordinate range
				// merely serves as a source of angles here.
				const Quad q{ RectF{ near(f.center()), extent(bits) / 4, extent(bits) / 4 }.rotated(coordinate(bits)) };
				const RoundRect rr{ RectF{ v(), extent(bits), extent(bits) }, extent(bits) / 4 };
				const Vec2 p = v();
				const Point point{ whole(bits), whole(bits) };
				// The names shift across this call: the local p is a Vec2 and goes in as v, while
				// the local point goes in as p. The script call below has the same order.
				const uint64 expected = EngineTests(r, f, l, c, e, t, q, rr, p, point);
				// Stops at the first case that differs, instead of reporting the same disagreement
				// for the rounds that follow.
				ASSERT_EQ(script.call<uint64>(U"rect_tests", r, f, l, c, e, t, q, rr, p, point).value(), expected)
					<< "case " << i;
				seen |= expected;
				unseen &= expected;
			}
			// Every test came out both ways at least once, so the cases say something about each.
			EXPECT_EQ(seen, (uint64{ 1 } << 43) - 1);
			// The mask keeps the 43 bits in use. Together with the check above it fails if a
			// change to the ranges leaves some test with the same answer in all 2000 rounds.
			EXPECT_EQ(unseen & ((uint64{ 1 } << 43) - 1), 0u);
		}

		/// A headless engine whose 2D renderer records, with the script component on top.
		class ScriptRectDraw : public ::testing::Test
		{
		protected:
			// The component has to be shut down while m_engine still exists. GoogleTest runs
			// TearDown before it destroys the fixture's members, and after the test's local Script
			// has gone.
			void TearDown() override { static_cast<CScript&>(*VELKOR_ENGINE(Script)).shutdown(); }

			VelkorEngine m_engine{ RecordingRenderer2DTable() };

			// Taken from m_engine and therefore declared after it. It stays valid for the whole
			// test, so take() can empty the recording again and again.
			RecordingRenderer2D& renderer = *static_cast<RecordingRenderer2D*>(m_engine.get<IVelkorRenderer2D>());

			// Hands over what was recorded since the last call and leaves the recording empty. The
			// explicit clear is needed because the standard does not promise that a moved-from
			// vector is empty.
			[[nodiscard]] std::vector<RenderCall> take()
			{
				std::vector<RenderCall> calls = std::move(renderer.calls);
				renderer.calls.clear();
				return calls;
			}
		};

		// For each shape the script draws first and its calls are taken, then C++ makes the same
		// draws and the two lists are compared. The lists are ordered, so both sides must draw in
		// the same sequence.
		TEST_F(ScriptRectDraw, DrawMembersRecordWhatTheSameCppCallsRecord)
		{
			// Each function ends by returning the result of its last draw member. An expression
			// such as RectF(2, 3, 0, 0).pos only supplies a Vec2, here the same as Vec2{ 2, 3 } on
			// the C++ side. Where arguments are left out, the script's default values have to
			// match those of C++.
			const Script script = Compiled(
				U"Rect draw_rect(const Rect r) { r.draw(Palette::Red); r.drawFrame(); r.drawFrame(2.0, Palette::Red, "
				U"Palette::Blue); r.drawFrame(1.0, 3.0); r.drawFrame(1.0, 3.0, Palette::Red, Palette::Blue); "
				U"return r.drawShadow(RectF(2, 3, 0, 0).pos, 4.0, 1.0, ColorF(0.0, 0.5), false); }\n"
				U"RectF draw_rectf(const RectF&in r) { r.draw(); r.drawFrame(1.5, Palette::Blue); "
				U"r.drawFrame(0.5, 2.0, Palette::Red); return r.drawShadow(RectF(-1, 1, 0, 0).pos, 2.0); }\n"
				U"Line draw_line(const Line&in l, const LineStyle&in s) { l.draw(); l.draw(Palette::Red, "
				U"Palette::Blue); l.draw(3.0); l.draw(2.0, Palette::Red, Palette::Blue); l.draw(s, 4.0); "
				U"l.draw(s, 4.0, Palette::Red, Palette::Blue); l.drawArrow(2.0, RectF(6, 7, 0, 0).pos); "
				U"return l.drawDoubleHeadedArrow(1.0, RectF(5, 5, 0, 0).pos, Palette::Red); }\n");
			(void)take();

			const Rect r{ 0, 0, 10, 10 };
			// The draw member returns the rectangle it was called on, so the bytes must come back
			// unchanged.
			EXPECT_SAME_BYTES(script.call<Rect>(U"draw_rect", r).value(), r);
			// Must come before the C++ draws, which write to the same recording and would
			// otherwise be mixed in with the script's calls.
			const std::vector<RenderCall> fromScript = take();
			r.draw(Palette::Red);
			r.drawFrame();
			r.drawFrame(2.0, Palette::Red, Palette::Blue);
			r.drawFrame(1.0, 3.0);
			r.drawFrame(1.0, 3.0, Palette::Red, Palette::Blue);
			r.drawShadow(Vec2{ 2, 3 }, 4.0, 1.0, ColorF{ 0.0, 0.5 }, false);
			// The script function makes six draws, each expected to record at least one call.
			// Without a lower bound, two empty lists would count as equal.
			EXPECT_GE(fromScript.size(), 6u);
			// This take() returns the C++ half and also empties the recording for the next shape.
			EXPECT_EQ(fromScript, take());

			// Fractional values, so that a draw which rounded them to whole pixels on one side
			// only would record something different.
			const RectF f{ 1.5, 2.5, 7.25, 3 };
			EXPECT_SAME_BYTES(script.call<RectF>(U"draw_rectf", f).value(), f);
			const std::vector<RenderCall> fromScriptF = take();
			f.draw();
			f.drawFrame(1.5, Palette::Blue);
			f.drawFrame(0.5, 2.0, Palette::Red);
			// Blur is the last argument given on both sides, so the spread, colour and fill that
			// follow come from the defaults of each.
			f.drawShadow(Vec2{ -1, 1 }, 2.0);
			EXPECT_GE(fromScriptF.size(), 4u);
			EXPECT_EQ(fromScriptF, take());

			const Line l{ 1, 2, 30, 40 };
			// The style goes into the script as an argument, so both sides draw with the same
			// object and the script needs no LineStyle constructor of its own.
			const LineStyle style{ LineStyle::RoundDot };
			EXPECT_SAME_BYTES(script.call<Line>(U"draw_line", l, style).value(), l);
			const std::vector<RenderCall> fromScriptLine = take();
			l.draw();
			l.draw(Palette::Red, Palette::Blue);
			l.draw(3.0);
			l.draw(2.0, Palette::Red, Palette::Blue);
			l.draw(style, 4.0);
			l.draw(style, 4.0, Palette::Red, Palette::Blue);
			l.drawArrow(2.0, Vec2{ 6, 7 });
			l.drawDoubleHeadedArrow(1.0, Vec2{ 5, 5 }, Palette::Red);
			// Six plain or styled lines and two arrows make eight draws; an arrow may record more
			// than one call, hence a lower bound and not an exact count.
			EXPECT_GE(fromScriptLine.size(), 8u);
			EXPECT_EQ(fromScriptLine, take());
		}
	}
}

#undef EXPECT_BITS_OF
