// The 2D vector bindings from C++: script results against the engine's own members on the same inputs, bit for
// bit (the 16-byte results by value are where a wrong calling convention would show), and every intersects
// overload of the three types against the engine's, with the shapes made in C++.
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"

namespace vlk::test::vectors2d
{
	namespace
	{
		/// A float result crosses Script::call as a double, which quiets a signalling NaN (the engine's "no angle"):
		/// a NaN must stay a NaN, any other value its bits.
		[[nodiscard]] bool SameFloatResult(const float script, const float engine)
		{
			// A NaN from the script where the engine has a number still fails, because the second
			// arm then compares their bytes. The cast brings both arms to bool.
			return std::isnan(engine) ? std::isnan(script) : static_cast<bool>(SameBytes(script, engine));
		}

		using ScriptVectorsTest = ScriptEngineTest;

		// Points and 2D vectors are passed and returned by value, so each call tests both
		// directions of the convention; only rectangles, and the Vec2 narrowed to Float2, come in
		// by const&in. The functions for rotateAt, normalize and clamp change their own copy and
		// return it. The empty U"" at the front makes the joined literal char32_t.
		constexpr const char32_t* MakeFunctions =
			U""
			"Point make_point_div(Point p, int32 n) { return p / n; }\n"
			"Point make_point_div_point(Point p, Point q) { return p / q; }\n"
			"Point make_point_sum(Point p, Point q) { return p + q; }\n"
			"Point make_point_times(Point p, int32 n) { return n * p; }\n"
			"Vec2 make_point_times_double(Point p, double s) { return s * p; }\n"
			"Float2 make_point_times_float(Point p, float s) { return s * p; }\n"
			"Vec2 make_point_lerp(Point p, Point q, double t) { return p.lerp(q, t); }\n"
			"Float2 make_point_lerp_float2(Point p, Float2 f, double t) { return p.lerp(f, t); }\n"
			"Float2 make_point_midpoint_float2(Point p, Float2 f) { return p.getMidpoint(f); }\n"
			"double make_point_angle(Point p) { return p.getAngle(); }\n"
			"double make_point_angle_vec2(Point p, Vec2 v) { return p.getAngle(v); }\n"
			"float make_point_angle_float2(Point p, Float2 f) { return p.getAngle(f); }\n"
			"Vec2 make_point_by_angle(Point p, double a, double d) { return p.getPointByAngleAndDistance(a, d); }\n"
			"int32 make_point_area(Point p) { return p.area(); }\n"
			"int32 make_point_manhattan(Point p, Point q) { return p.manhattanDistanceFrom(q); }\n"
			"uint64 make_point_hash(Point p) { return p.hash(); }\n"
			"Vec2 make_vec2_div(Vec2 v, double s) { return v / s; }\n"
			"Vec2 make_vec2_scaled(Vec2 v, double s) { return s * v; }\n"
			"Vec2 make_vec2_of_point(Point p) { return Vec2(p); }\n"
			"Vec2 make_vec2_of_float2(Float2 f) { return Vec2(f); }\n"
			"Vec2 make_vec2_rotated(Vec2 v, double a) { return v.rotated(a); }\n"
			"Vec2 make_vec2_rotated_at(Vec2 v, Vec2 c, double a) { return v.rotatedAt(c, a); }\n"
			"Vec2 make_vec2_rotate_at(Vec2 v, Vec2 c, double a) { v.rotateAt(c, a); return v; }\n"
			"double make_vec2_angle(Vec2 v) { return v.getAngle(); }\n"
			"double make_vec2_angle_to(Vec2 v, Vec2 o) { return v.getAngle(o); }\n"
			"Vec2 make_vec2_normalized(Vec2 v) { return v.normalized(); }\n"
			"Vec2 make_vec2_normalize(Vec2 v) { v.normalize(); return v; }\n"
			"Vec2 make_vec2_with_length(Vec2 v, double l) { return v.withLength(l); }\n"
			"Vec2 make_vec2_limit(Vec2 v, double l) { return v.limitLength(l); }\n"
			"Vec2 make_vec2_projection(Vec2 v, Vec2 o) { return v.projection(o); }\n"
			"Vec2 make_vec2_clamped(Vec2 v, const RectF&in r) { return v.clamped(r); }\n"
			"Vec2 make_vec2_clamp(Vec2 v, const RectF&in r) { v.clamp(r); return v; }\n"
			"Vec2 make_vec2_by_angle(Vec2 v, double a, double d) { return v.getPointByAngleAndDistance(a, d); }\n"
			"Vec2 make_vec2_lerp(Vec2 v, Vec2 o, double t) { return v.lerp(o, t); }\n"
			"double make_vec2_inv_length(Vec2 v) { return v.invLength(); }\n"
			"Vec3 make_vec2_xy0(Vec2 v) { return v.xy0(); }\n"
			"Point make_vec2_as_point(Vec2 v) { return v.asPoint(); }\n"
			"Circle make_vec2_as_circle(Vec2 v, double r) { return v.asCircle(r); }\n"
			"uint64 make_vec2_hash(Vec2 v) { return v.hash(); }\n"
			"Float2 make_float2_of_vec2(const Vec2&in v) { return Float2(v); }\n"
			"Float2 make_float2_div(Float2 f, float s) { return f / s; }\n"
			"Float2 make_float2_rotated_at(Float2 f, Float2 c, float a) { return f.rotatedAt(c, a); }\n"
			"float make_float2_angle_to(Float2 f, Float2 o) { return f.getAngle(o); }\n"
			"Float2 make_float2_normalized(Float2 f) { return f.normalized(); }\n"
			"Float2 make_float2_clamped(Float2 f, const RectF&in r) { return f.clamped(r); }\n"
			"Float2 make_float2_by_angle(Float2 f, float a, float d) { return f.getPointByAngleAndDistance(a, d); }\n"
			"Float3 make_float2_xy0(Float2 f) { return f.xy0(); }\n"
			"uint64 make_float2_hash(Float2 f) { return f.hash(); }\n";

		// A compile error is recorded without ending the test, as an ASSERT cannot be used in a
		// function that returns a value. The messages of the compiler go into the failure text.
		[[nodiscard]] Script Compiled(const char32_t* code)
		{
			Script script = Script::CreateFromCode(code);
			EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
			return script;
		}

		constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
		constexpr double Inf = std::numeric_limits<double>::infinity();
		// The nearest double to a quarter turn, not the exact number: its cosine is about 6e-17
		// instead of 0. Rotations by it are therefore compared with the engine's bits and not with
		// round figures.
		constexpr double HalfPi = std::numbers::pi / 2;
		constexpr float HalfPiF = std::numbers::pi_v<float> / 2;

		TEST_F(ScriptVectorsTest, PointResultsEqualTheEnginesBitForBit)
		{
			const Script script = Compiled(MakeFunctions);
			constexpr int32 Max = std::numeric_limits<int32>::max();
			constexpr int32 Min = std::numeric_limits<int32>::min();
			// Mixed signs, zeros in one or both components and the ends of the int32 range. The
			// pair -7 and 2 tells truncation (-3) from rounding down (-4).
			const Point points[] = { { 7, 3 }, { -7, 3 }, { 0, 0 }, { Max, 2 }, { Min, -1 }, { 0, -1 }, { -5, 0 } };
			for (const Point p : points)
			{
				for (const int32 n : { 2, -2, 3, -1, 1 })
				{
					EXPECT_SAME_BYTES(script.call<Point>(U"make_point_div", p, n).value(), p / n);
					// The script multiplies with the number on the left and the engine side with
					// it on the right, so both orders have to give the same point.
					EXPECT_SAME_BYTES(script.call<Point>(U"make_point_times", p, n).value(), p * n);
				}
				for (const Point q : points)
				{
					// Integer division by zero is undefined in C++, so a divisor with a zero in
					// either component is left out. Of the seven points four remain as q: (7, 3),
					// (-7, 3) and the two at the ends of the range.
					if ((q.x != 0) && (q.y != 0))
					{
						EXPECT_SAME_BYTES(script.call<Point>(U"make_point_div_point", p, q).value(), p / q);
					}
					EXPECT_SAME_BYTES(script.call<Point>(U"make_point_sum", p, q).value(), p + q);
					EXPECT_SAME_BYTES(script.call<Vec2>(U"make_point_lerp", p, q, 0.3).value(), p.lerp(q, 0.3));
					EXPECT_EQ(script.call<int32>(U"make_point_manhattan", p, q).value(), p.manhattanDistanceFrom(q));
				}
				// The same figures as v at single width. 0.1f and 0.1 are different numbers, so a
				// value that passed through the wrong width changes the bytes.
				const Float2 f{ 0.1f, -2.5f };
				const Vec2 v{ 0.1, -2.5 };
				EXPECT_SAME_BYTES(script.call<Vec2>(U"make_point_times_double", p, 0.1).value(), p * 0.1);
				EXPECT_SAME_BYTES(script.call<Float2>(U"make_point_times_float", p, 0.1f).value(), p * 0.1f);
				EXPECT_SAME_BYTES(script.call<Float2>(U"make_point_lerp_float2", p, f, 0.3).value(), p.lerp(f, 0.3));
				EXPECT_SAME_BYTES(script.call<Float2>(U"make_point_midpoint_float2", p, f).value(), p.getMidpoint(f));
				EXPECT_SAME_BYTES(script.call<double>(U"make_point_angle", p).value(), p.getAngle());
				EXPECT_SAME_BYTES(script.call<double>(U"make_point_angle_vec2", p, v).value(), p.getAngle(v));
				// Only this angle is a float and needs the NaN rule of SameFloatResult; the two
				// double angles above keep their width on the way, so even a NaN is compared by
				// its bits.
				EXPECT_TRUE(
					SameFloatResult(script.call<float>(U"make_point_angle_float2", p, f).value(), p.getAngle(f)));
				EXPECT_SAME_BYTES(script.call<Vec2>(U"make_point_by_angle", p, 0.7, 3.0).value(),
					p.getPointByAngleAndDistance(0.7, 3.0));
				EXPECT_EQ(script.call<int32>(U"make_point_area", p).value(), p.area());
				EXPECT_EQ(script.call<uint64>(U"make_point_hash", p).value(), p.hash());
				EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_of_point", p).value(), Vec2(p));
			}
		}

		TEST_F(ScriptVectorsTest, Vec2ResultsEqualTheEnginesBitForBit)
		{
			const Script script = Compiled(MakeFunctions);
			// Chosen for lengths and signs: (6, 8) has length 10 exactly, 1e-200 squared
			// underflows to zero, 1e300 squared overflows to infinity, and -0.0 and NaN have to
			// keep their bits.
			const Vec2 vectors[] = { { 3, 0 }, { 2, 1 }, { -0.0, 0 }, { 1e-200, 0 }, { 0.1, 1e300 }, { -1.7, 2.7 },
				{ 15, -5 }, { 6, 8 }, { NaN, 1 }, { 0, 0 } };
			// The second rectangle has a negative width and the third has no area, so clamping is
			// also compared where left and right are exchanged or coincide.
			const RectF rects[] = { { 0, 0, 10, 10 }, { 5, 5, -4, 2 }, { -1, -1, 0, 0 } };
			for (const Vec2 v : vectors)
			{
				// Includes 0.0, which for doubles is a defined divisor giving infinity or NaN, and
				// a negative factor, which is also used as a length.
				for (const double s : { 10.0, 3.0, 0.0, -0.5 })
				{
					// For 3 and 10 the direct quotient is 0.3, while 3 * (1.0 / 10) is
					// 0.30000000000000004. The bytes tell these apart, and the checks after the
					// loop state the second as the expected value.
					EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_div", v, s).value(), v / s);
					EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_scaled", v, s).value(), s * v);
					EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_with_length", v, s).value(), v.withLength(s));
					EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_limit", v, s).value(), v.limitLength(s));
				}
				for (const double a : { HalfPi, 0.7, -2.0 })
				{
					EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_rotated", v, a).value(), v.rotated(a));
					EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_rotated_at", v, Vec2{ 1, 1 }, a).value(),
						v.rotatedAt(Vec2{ 1, 1 }, a));
					// Compared with rotatedAt on purpose: the script rotates its copy in place,
					// and this has to give the same bits as the member that returns a new vector.
					// The clamp check below does the same with clamped.
					EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_rotate_at", v, Vec2{ 1, 1 }, a).value(),
						v.rotatedAt(Vec2{ 1, 1 }, a));
					EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_by_angle", v, a, 5.0).value(),
						v.getPointByAngleAndDistance(a, 5.0));
				}
				for (const Vec2 o : vectors)
				{
					EXPECT_SAME_BYTES(script.call<double>(U"make_vec2_angle_to", v, o).value(), v.getAngle(o));
					EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_projection", v, o).value(), v.projection(o));
					EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_lerp", v, o, 0.3).value(), v.lerp(o, 0.3));
				}
				for (const RectF& r : rects)
				{
					EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_clamped", v, r).value(), v.clamped(r));
					EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_clamp", v, r).value(), v.clamped(r));
				}
				EXPECT_SAME_BYTES(script.call<double>(U"make_vec2_angle", v).value(), v.getAngle());
				EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_normalized", v).value(), v.normalized());
				// normalize changes its object, so the engine side works on a copy while v stays
				// the input of the checks after it.
				Vec2 normalized = v;
				normalized.normalize();
				EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_normalize", v).value(), normalized);
				EXPECT_SAME_BYTES(script.call<double>(U"make_vec2_inv_length", v).value(), v.invLength());
				EXPECT_SAME_BYTES(script.call<Vec3>(U"make_vec2_xy0", v).value(), v.xy0());
				EXPECT_SAME_BYTES(script.call<Circle>(U"make_vec2_as_circle", v, 2.5).value(), v.asCircle(2.5));
				// Converting a NaN or a double beyond int32 to an integer is undefined in C++. The
				// bound of 1e9 lies below 2147483647 and leaves out (0.1, 1e300); x needs no
				// bound, as its finite values in the table go no higher than 15.
				if (std::isfinite(v.x) && std::isfinite(v.y) && (std::abs(v.y) < 1e9))
				{
					EXPECT_SAME_BYTES(script.call<Point>(U"make_vec2_as_point", v).value(), v.asPoint());
				}
				EXPECT_EQ(script.call<uint64>(U"make_vec2_hash", v).value(), v.hash());
				EXPECT_SAME_BYTES(script.call<Float2>(U"make_float2_of_vec2", v).value(), Float2(v));
			}
			// The values the tests of the scripts state, once more from the C++ side.
			EXPECT_EQ(script.call<Vec2>(U"make_vec2_div", Vec2{ 3, 0 }, 10.0).value().x, 0.30000000000000004);
			// x = 15 is cut to the right edge at 10 and y = -5 to the top edge at 0.
			EXPECT_EQ(script.call<Vec2>(U"make_vec2_clamped", Vec2{ 15, -5 }, RectF{ 0, 0, 10, 10 }).value(),
				(Vec2{ 10, 0 }));
			// Narrowing rounds 0.1 to the nearest float, and 1e300, far above the largest float of
			// about 3.4e38, becomes infinity.
			const Float2 narrowed = script.call<Float2>(U"make_float2_of_vec2", Vec2{ 0.1, 1e300 }).value();
			EXPECT_EQ(narrowed.x, 0.1f);
			EXPECT_EQ(narrowed.y, std::numeric_limits<float>::infinity());
			// Fixed values, so a change to the hash itself is noticed even when script and engine
			// still agree. The two inputs compare equal as vectors but differ in the sign bit of
			// x, and their hashes differ.
			EXPECT_EQ(script.call<uint64>(U"make_vec2_hash", Vec2{ 0, 0 }).value(), 0x88201fb960ff6465u);
			EXPECT_EQ(script.call<uint64>(U"make_vec2_hash", Vec2{ -0.0, 0 }).value(), 0xd2f570ef13845ae5u);
		}

		TEST_F(ScriptVectorsTest, Float2ResultsEqualTheEnginesBitForBit)
		{
			const Script script = Compiled(MakeFunctions);
			// Extremes at float scale: 1e-30f squared underflows a float and 3e38f squared
			// overflows it, though either square would fit a double. A calculation done at the
			// wrong width can therefore show here.
			const Float2 vectors[] = { { 5, 0 }, { 2, 1 }, { -0.0f, 0 }, { 1e-30f, 0 }, { 0.1f, 3e38f },
				{ -1.7f, 2.7f }, { 15, -5 }, { std::numeric_limits<float>::quiet_NaN(), 0 } };
			for (const Float2 f : vectors)
			{
				for (const float s : { 3.0f, 0.0f, -0.5f })
				{
					EXPECT_SAME_BYTES(script.call<Float2>(U"make_float2_div", f, s).value(), f / s);
				}
				for (const float a : { HalfPiF, 0.7f })
				{
					EXPECT_SAME_BYTES(script.call<Float2>(U"make_float2_rotated_at", f, Float2{ 1, 1 }, a).value(),
						f.rotatedAt(Float2{ 1, 1 }, a));
					EXPECT_SAME_BYTES(script.call<Float2>(U"make_float2_by_angle", f, a, 5.0f).value(),
						f.getPointByAngleAndDistance(a, 5.0f));
				}
				for (const Float2 o : vectors)
				{
					// The pairs include a zero vector and a NaN, so the result can be a NaN whose
					// bits do not survive the call.
					EXPECT_TRUE(
						SameFloatResult(script.call<float>(U"make_float2_angle_to", f, o).value(), f.getAngle(o)));
				}
				EXPECT_SAME_BYTES(script.call<Float2>(U"make_float2_normalized", f).value(), f.normalized());
				EXPECT_SAME_BYTES(script.call<Float2>(U"make_float2_clamped", f, RectF{ 0, 0, 10, 10 }).value(),
					f.clamped(RectF{ 0, 0, 10, 10 }));
				EXPECT_SAME_BYTES(script.call<Float3>(U"make_float2_xy0", f).value(), f.xy0());
				// Every float has an exact double, so this direction loses nothing, unlike the
				// narrowing in the Vec2 test.
				EXPECT_SAME_BYTES(script.call<Vec2>(U"make_vec2_of_float2", f).value(), Vec2(f));
				EXPECT_EQ(script.call<uint64>(U"make_float2_hash", f).value(), f.hash());
			}
		}

		/// One script function per shape and vector type, each calling its intersects overload.
		[[nodiscard]] std::u32string HitFunctions()
		{
			// Three vector types times twelve shapes give 36 functions. The pair Vec2 and Circle
			// yields "bool hit_Vec2_Circle(const Vec2&in v, const Circle&in s) { return
			// v.intersects(s); }". Overload resolution happens in the script, and a missing
			// overload keeps the whole text from compiling.
			std::string code;
			for (const char* vector : { "Point", "Vec2", "Float2" })
			{
				for (const char* shape : { "Point", "Vec2", "Line", "Bezier2", "Rect", "RectF", "Circle", "Ellipse",
						 "Triangle", "Quad", "RoundRect", "Polygon" })
				{
					code += std::string("bool hit_") + vector + "_" + shape + "(const " + vector + "&in v, const " +
						shape + "&in s) { return v.intersects(s); }\n";
				}
			}
			// Widens character by character, which is correct because the generated text is plain
			// ASCII.
			return std::u32string(code.begin(), code.end());
		}

		// The two names have to be those of the template types, spelled as in HitFunctions, since
		// together they select the script function. The compiler cannot check this: a wrong name
		// would call a function for another type or none.
		template <class Vector, class Shape>
		void ExpectHitsAsTheEngine(const Script& script, const char* vector, const char* shape,
			const std::initializer_list<Vector> vectors, const std::initializer_list<Shape> shapes)
		{
			const std::string name = std::string("hit_") + vector + "_" + shape;
			const std::u32string function(name.begin(), name.end());
			for (const Shape& s : shapes)
			{
				for (const Vector& v : vectors)
				{
					// The engine's answer is the expectation, so the inputs need no table of hits;
					// they only have to include points on both sides of each boundary.
					const bool engine = v.intersects(s);
					EXPECT_EQ(script.call<bool>(function.c_str(), v, s).value(), engine)
						<< name << " at (" << v.x << ", " << v.y << ")";
				}
			}
		}

		// Covers all twelve shapes of HitFunctions for one vector type; a shape added there needs
		// a line here to be called. Several shapes are degenerate on purpose, such as a line whose
		// ends coincide.
		template <class Vector>
		void ExpectEveryOverloadAsTheEngine(
			const Script& script, const char* vector, const std::initializer_list<Vector> vectors)
		{
			// The corner at (5, 4) cuts a notch into the side between (10, 10) and (0, 10). At x =
			// 5 the polygon ends at y = 4, so (5, 7) lies inside its bounding box but outside the
			// polygon.
			const Polygon polygon{ Array<Vec2>{ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 5, 4 }, { 0, 10 } } };
			ExpectHitsAsTheEngine<Vector, Point>(script, vector, "Point", vectors, { { 0, 0 }, { 10, 5 } });
			ExpectHitsAsTheEngine<Vector, Vec2>(script, vector, "Vec2", vectors, { { 0.5, 0.5 }, { 10, 4.5 } });
			ExpectHitsAsTheEngine<Vector, Line>(script, vector, "Line", vectors, { { 0, 0, 10, 10 }, { 3, 3, 3, 3 } });
			ExpectHitsAsTheEngine<Vector, Bezier2>(
				script, vector, "Bezier2", vectors, { { { 0, 0 }, { 5, 10 }, { 10, 0 } } });
			ExpectHitsAsTheEngine<Vector, Rect>(script, vector, "Rect", vectors, { { 0, 0, 10, 10 }, { 5, 5, 1, 1 } });
			ExpectHitsAsTheEngine<Vector, RectF>(
				script, vector, "RectF", vectors, { { 0, 0, 10, 10 }, { 4.5, 4.5, 1, 1 } });
			ExpectHitsAsTheEngine<Vector, Circle>(script, vector, "Circle", vectors, { { 5, 5, 5 }, { 0, 0, 0.5 } });
			// The second ellipse has no horizontal extent, so a test that divides by that axis
			// meets a zero.
			ExpectHitsAsTheEngine<Vector, Ellipse>(
				script, vector, "Ellipse", vectors, { { 5, 5, 5, 2 }, { 5, 5, 0, 3 } });
			// The same three corners in opposite order, so the answer is compared for both
			// windings.
			ExpectHitsAsTheEngine<Vector, Triangle>(
				script, vector, "Triangle", vectors, { { 0, 0, 10, 0, 0, 10 }, { 0, 0, 0, 10, 10, 0 } });
			// An axis-aligned square and a square standing on its corner, whose bounding box holds
			// points that the shape does not.
			ExpectHitsAsTheEngine<Vector, Quad>(
				script, vector, "Quad", vectors, { { 0, 0, 10, 0, 10, 10, 0, 10 }, { 5, 0, 10, 5, 5, 10, 0, 5 } });
			// A radius of 3 takes the corners away, so (0, 0) tells it from the plain rectangle; a
			// radius of 0 leaves the corners square.
			ExpectHitsAsTheEngine<Vector, RoundRect>(
				script, vector, "RoundRect", vectors, { { 0, 0, 10, 10, 3 }, { 2, 2, 4, 4, 0 } });
			ExpectHitsAsTheEngine<Vector, Polygon>(script, vector, "Polygon", vectors, { polygon });
		}

		TEST_F(ScriptVectorsTest, EveryIntersectsOverloadCallsTheEnginesTest)
		{
			// The temporary string lives to the end of this statement, so the pointer stays valid
			// while Compiled runs.
			const Script script = Compiled(HitFunctions().c_str());
			// Inside, outside, on edges and corners, near a rounded corner and in the polygon's notch.
			ExpectEveryOverloadAsTheEngine<Point>(script, "Point",
				{ { 0, 0 }, { 5, 5 }, { 10, 10 }, { 10, 5 }, { 5, 10 }, { 0, 10 }, { 9, 1 }, { 5, 7 }, { -1, 4 },
					{ 11, 5 }, { 1, 1 }, { 5, 4 } });
			// Fractions put points just beside a boundary, such as 9.99 below the edge at 10. The
			// last two vectors hold a NaN and an infinity, where the script has to give the same
			// answer as the engine for every shape.
			ExpectEveryOverloadAsTheEngine<Vec2>(script, "Vec2",
				{ { 0, 0 }, { 5, 5 }, { 10, 10 }, { 10, 5 }, { 5, 9.99 }, { 0.5, 0.5 }, { 9.5, 9.5 }, { 5, 7 },
					{ -0.5, 4 }, { 10.5, 4.5 }, { 0.9, 0.9 }, { 5, 6.99 }, { NaN, 5 }, { Inf, 0 } });
			// Mostly the same places with float literals. 0.9f and 9.99f are not the numbers that
			// 0.9 and 9.99 are as doubles, so the engine's answer is taken anew for this type and
			// not carried over from Vec2.
			ExpectEveryOverloadAsTheEngine<Float2>(script, "Float2",
				{ { 0, 0 }, { 5, 5 }, { 10, 10 }, { 10, 5 }, { 5, 9.99f }, { 0.5f, 0.5f }, { 9.5f, 9.5f }, { 5, 7 },
					{ -0.5f, 4 }, { 0.9f, 0.9f }, { 5, 6.99f } });
		}
	}
}

#undef EXPECT_VECTOR_BITS
