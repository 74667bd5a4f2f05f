// The polar, matrix and curve bindings from C++: values made and returned by scripts equal the engine's own results
// bit for bit (the 24- to 64-byte results by value are where a wrong calling convention would show), the hashes are
// the engine's, and a script's curve drawing records what the same C++ call records.
#include <cmath>
#include <cstring>
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Circular.hpp"
#include "engine/geometry2d/DrawTestSupport.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"

namespace vlk::test
{
	// Named, so that the helpers stay apart from other test files' in a unity build.
	namespace transforms
	{
		// Compared with EXPECT_EQ, without a tolerance, so the literal needs enough digits to give
		// the double nearest to half of pi.
		constexpr double HalfPi = 1.5707963267948966;

		// Unwraps the result of a script call. A failed call is reported with its error text and
		// yields a default-constructed value, so the test goes on without reading a missing one.
		// Type therefore has to be default-constructible.
		template <class Type>
		[[nodiscard]] Type Value(const ScriptResult<Type>& result)
		{
			EXPECT_TRUE(result) << (result ? std::string{} : result.error().toUTF8());
			return result ? result.value() : Type{};
		}

		// One script shared by the engine comparison tests, with small functions that each pass
		// arguments and a result through the bindings. The tests call them by bare name without a
		// signature, so every name has to stay unique. The empty U"" literal gives its prefix to
		// the whole concatenation, which is why the lines after it need none.
		constexpr const char32_t* Functions =
			U""
			"Circular circular(double r, double theta) { return Circular(r, theta); }\n"
			"Circular circular_of(const Vec2&in v) { return Circular(v); }\n"
			"Circular circular_rotated(const Circular&in c, double a) { return c.rotated(a); }\n"
			"Vec2 circular_position(const Circular&in c) { return c.toVec2(); }\n"
			"Vec2 circular_implicit(const Circular&in c) { Vec2 v = c; return v; }\n"
			"Vec2 circular_fast(const Circular&in c) { return c.fastToVec2(); }\n"
			"Float2 circular_float(const Circular&in c) { return c.toFloat2(); }\n"
			"Float2 circular_fast_float(const Circular&in c) { return c.fastToFloat2(); }\n"
			"Vec2 circular_negated(const Circular&in c) { return -c; }\n"
			"Vec2 circular_plus(const Circular&in c, const Vec2&in v) { return c + v; }\n"
			"uint64 circular_hash(const Circular&in c) { return c.hash(); }\n"
			"OffsetCircular offset(const Vec2&in c, double r, double theta) { return OffsetCircular(c, r, theta); }\n"
			"OffsetCircular offset_towards(const Vec2&in c, const Vec2&in t) { return OffsetCircular(c, t); }\n"
			"OffsetCircular offset_target(OffsetCircular o, double x, double y) { return o.setTarget(x, y); }\n"
			"OffsetCircular offset_moved(const OffsetCircular&in o, const Vec2&in v) { return o.movedBy(v); }\n"
			"Vec2 offset_position(const OffsetCircular&in o) { return o.toVec2(); }\n"
			"Vec2 offset_fast(const OffsetCircular&in o) { return o.fastToVec2(); }\n"
			"Float2 offset_float(const OffsetCircular&in o) { return o.toFloat2(); }\n"
			"uint64 offset_hash(const OffsetCircular&in o) { return o.hash(); }\n"
			"Mat3x2 matrix(float a, float b, float c, float d, float e, float f) { return Mat3x2(a, b, c, d, e, f); }\n"
			"Mat3x2 rotation(double a, const Float2&in c) { return Mat3x2::Rotate(a, c); }\n"
			"Mat3x2 screen(double w, double h) { return Mat3x2::Screen(w, h); }\n"
			"Mat3x2 derived(const Mat3x2&in m, const Float2&in c) {\n"
			"  return m.rotated(0.3, c).scaled(1.5, c).shearedX(0.25).shearedY(-0.5).translated(0.1, 0.2)\n"
			"    .scaled(2, 3, c).scaled(c, c); }\n"
			"Mat3x2 inverse(const Mat3x2&in m) { return m.inverse(); }\n"
			"Mat3x2 product(const Mat3x2&in a, const Mat3x2&in b) { Mat3x2 p = a; p.setProduct(p, b); return p; }\n"
			"float determinant(const Mat3x2&in m) { return m.determinant(); }\n"
			"Vec2 transformed(const Mat3x2&in m, Vec2 v) { return m.transformPoint(v); }\n"
			"Float2 transformed_float(const Mat3x2&in m, Float2 v) { return m.transformPoint(v); }\n"
			"Float2 transformed_point(const Mat3x2&in m, Point p) { return m.transformPoint(p); }\n"
			"uint64 matrix_hash(const Mat3x2&in m) { return m.hash(); }\n"
			"TriangleIndex triangle(uint16 a, uint16 b, uint16 c) {\n"
			"  TriangleIndex t; t.i0 = a; t.i1 = b; t.i2 = c; return t; }\n"
			"Bezier2 quadratic(const Vec2&in a, const Vec2&in b, const Vec2&in c) { return Bezier2(a, b, c); }\n"
			"Bezier3 cubic(const Vec2&in a, const Vec2&in b, const Vec2&in c, const Vec2&in d) {\n"
			"  return Bezier3(a, b, c, d); }\n"
			"Vec2 quadratic_at(const Bezier2&in b, double t) { return b.getPos(t); }\n"
			"Vec2 cubic_at(const Bezier3&in b, double t) { return b.getPos(t); }\n"
			"Vec2 quadratic_tangent(const Bezier2&in b, double t) { return b.getTangent(t); }\n"
			"Vec2 cubic_tangent(const Bezier3&in b, double t) { return b.getTangent(t); }\n"
			"RectF quadratic_box(const Bezier2&in b) { return b.boundingRect(); }\n"
			"RectF cubic_box(const Bezier3&in b) { return b.boundingRect(); }\n"
			"uint64 quadratic_hash(const Bezier2&in b) { return b.hash(); }\n"
			"uint64 cubic_hash(const Bezier3&in b) { return b.hash(); }\n"
			"Bezier2 quadratic_moved(Bezier2 b, const Vec2&in p) { b.p(2) = p; return b; }\n"
			"Bezier3 cubic_moved(Bezier3 b, const Vec2&in p) { b.p(3) = p; return b; }\n";

		class ScriptTransformsTest : public ScriptEngineTest
		{
		protected:
			// Compiles Functions afresh for each test. A failure is reported with the compiler's
			// messages, and the script is returned all the same.
			[[nodiscard]] static Script Compiled()
			{
				Script script = Script::CreateFromCode(Functions);
				EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
				return script;
			}
		};

		TEST_F(ScriptTransformsTest, CircularResultsEqualTheEngines)
		{
			const Script s = Compiled();
			// Covers a zero angle, a quarter turn, a negative angle, an angle of many turns and a
			// negative radius.
			const Circular cases[] = { { 10, 0 }, { 10, HalfPi }, { 3.5, -2.75 }, { 0.1, 100.0 }, { -2, 1 } };
			for (const Circular& c : cases)
			{
				// Comparing bytes is stricter than ==, which would let 0.0 pass for -0.0.
				EXPECT_TRUE(SameBytes(Value(s.call<Circular>(U"circular", c.r, c.theta)), c));
				EXPECT_TRUE(SameBytes(Value(s.call<Circular>(U"circular_rotated", c, 4.0)), c.rotated(4.0)));
				EXPECT_TRUE(SameBytes(Value(s.call<Vec2>(U"circular_position", c)), c.toVec2()));
				// The script function assigns the Circular to a Vec2, so this goes through the
				// implicit conversion, which has to match the explicit toVec2.
				EXPECT_TRUE(SameBytes(Value(s.call<Vec2>(U"circular_implicit", c)), c.toVec2()));
				EXPECT_TRUE(SameBytes(Value(s.call<Vec2>(U"circular_fast", c)), c.fastToVec2()));
				EXPECT_TRUE(SameBytes(Value(s.call<Float2>(U"circular_float", c)), c.toFloat2()));
				EXPECT_TRUE(SameBytes(Value(s.call<Float2>(U"circular_fast_float", c)), c.fastToFloat2()));
				EXPECT_TRUE(SameBytes(Value(s.call<Vec2>(U"circular_negated", c)), -c));
				EXPECT_TRUE(SameBytes(Value(s.call<Vec2>(U"circular_plus", c, Vec2{ 1, 1 })), c + Vec2{ 1, 1 }));
				EXPECT_EQ(Value(s.call<uint64>(U"circular_hash", c)), c.hash());
			}
			// Against the C library directly: (r sin theta, -r cos theta).
			const Vec2 p = Value(s.call<Vec2>(U"circular_position", Circular{ 3.5, -2.75 }));
			// Independent of the engine's own code, so an error shared by the binding and the
			// engine would still show. With theta 0 the formula gives (0, -r), so angles start at
			// the negative y axis.
			EXPECT_EQ(p.x, 3.5 * std::sin(-2.75));
			EXPECT_EQ(p.y, -3.5 * std::cos(-2.75));
			// The four axis directions, the zero vector, which has no direction of its own, and an
			// oblique vector of length 5.
			for (const Vec2 v : { Vec2{ 0, -5 }, Vec2{ 5, 0 }, Vec2{ 0, 5 }, Vec2{ -5, 0 }, Vec2{ 0, 0 }, Vec2{ 3, -4 } })
			{
				EXPECT_TRUE(SameBytes(Value(s.call<Circular>(U"circular_of", v)), Circular{ v }));
			}
			// Fixes the range of the angle: a vector along negative x gives -HalfPi, not three
			// quarters of a full turn. It fits the formula above, as 5 * sin(-HalfPi) is -5.
			EXPECT_EQ(Value(s.call<Circular>(U"circular_of", Vec2{ -5, 0 })).theta, -HalfPi);
		}

		TEST_F(ScriptTransformsTest, OffsetCircularResultsEqualTheEngines)
		{
			const Script s = Compiled();
			const OffsetCircular o{ Vec2{ 100, 100 }, 10, 0 };
			EXPECT_TRUE(SameBytes(Value(s.call<OffsetCircular>(U"offset", o.center, o.r, o.theta)), o));
			// Theta 0 gives the offset (0, -10), and adding the centre (100, 100) makes (100, 90).
			EXPECT_EQ(Value(s.call<Vec2>(U"offset_position", o)), (Vec2{ 100, 90 }));
			const OffsetCircular targeted = Value(s.call<OffsetCircular>(U"offset_target", o, 110.0, 100.0));
			// setTarget changes the object it is called on, so it runs on a copy to leave o as it
			// was. The script function takes its parameter by value for the same effect.
			EXPECT_TRUE(SameBytes(targeted, OffsetCircular{ o }.setTarget(110, 100)));
			EXPECT_EQ(targeted.center, o.center);
			// The target (110, 100) lies 10 to the right of the centre (100, 100), so the radius
			// is 10 and the angle a quarter turn from the negative y axis.
			EXPECT_EQ(targeted.r, 10.0);
			EXPECT_EQ(targeted.theta, HalfPi);
			const OffsetCircular towards = Value(s.call<OffsetCircular>(U"offset_towards", Vec2{ 1, 2 }, Vec2{ -3, 7 }));
			EXPECT_TRUE(SameBytes(towards, (OffsetCircular{ Vec2{ 1, 2 }, Vec2{ -3, 7 } })));
			// 0.1 and -0.3 have no exact binary form, so a detour through float or a different
			// order of operations would change the bytes.
			const OffsetCircular odd{ Vec2{ 0.1, -0.3 }, 7.25, 2.5 };
			EXPECT_TRUE(SameBytes(Value(s.call<OffsetCircular>(U"offset_moved", odd, Vec2{ 1, 2 })), odd.movedBy(1, 2)));
			EXPECT_TRUE(SameBytes(Value(s.call<Vec2>(U"offset_position", odd)), odd.toVec2()));
			EXPECT_TRUE(SameBytes(Value(s.call<Vec2>(U"offset_fast", odd)), odd.fastToVec2()));
			EXPECT_TRUE(SameBytes(Value(s.call<Float2>(U"offset_float", odd)), odd.toFloat2()));
			EXPECT_EQ(Value(s.call<uint64>(U"offset_hash", odd)), odd.hash());
		}

		TEST_F(ScriptTransformsTest, MatrixResultsEqualTheEngines)
		{
			const Script s = Compiled();
			// All six fields differ, so swapped arguments show, and each is exact in float. The
			// determinant is 1.25 * 2 + 0.5 * 0.75 = 2.875, so this matrix has a proper inverse.
			const Mat3x2 m{ 1.25f, -0.5f, 0.75f, 2.0f, 10.5f, -3.25f };
			const Float2 c{ 3.5f, -1.0f };
			EXPECT_TRUE(SameBytes(Value(s.call<Mat3x2>(U"matrix", 1.25f, -0.5f, 0.75f, 2.0f, 10.5f, -3.25f)), m));
			EXPECT_TRUE(SameBytes(Value(s.call<Mat3x2>(U"rotation", 0.7, c)), Mat3x2::Rotate(0.7, c)));
			EXPECT_TRUE(SameBytes(Value(s.call<Mat3x2>(U"screen", 800.0, 600.0)), Mat3x2::Screen(800, 600)));
			// Has to repeat the script's chain step for step: the operations do not commute and
			// each one rounds, so another order would not give the same bytes.
			const Mat3x2 derived = m.rotated(0.3, c).scaled(1.5, c).shearedX(0.25).shearedY(-0.5).translated(0.1, 0.2)
									   .scaled(2, 3, c)
									   .scaled(c, c);
			EXPECT_TRUE(SameBytes(Value(s.call<Mat3x2>(U"derived", m, c)), derived));
			EXPECT_TRUE(SameBytes(Value(s.call<Mat3x2>(U"inverse", m)), m.inverse()));
			const Mat3x2 b = Mat3x2::Rotate(1.1).translated(2, 3);
			// The script writes the product into p while p is also the left factor, so this also
			// checks that setProduct reads its inputs before overwriting them.
			EXPECT_TRUE(SameBytes(Value(s.call<Mat3x2>(U"product", m, b)), m * b));
			EXPECT_EQ(Value(s.call<float>(U"determinant", m)), m.determinant());
			const Vec2 v{ 0.1, -7.3 };
			EXPECT_TRUE(SameBytes(Value(s.call<Vec2>(U"transformed", m, v)), m.transformPoint(v)));
			// The vector is narrowed to float before the call on both sides, so only the Float2
			// overload is compared.
			EXPECT_TRUE(SameBytes(Value(s.call<Float2>(U"transformed_float", m, Float2{ v })), m.transformPoint(Float2{ v })));
			EXPECT_TRUE(SameBytes(Value(s.call<Float2>(U"transformed_point", m, Point{ 3, -9 })), m.transformPoint(Point{ 3, -9 })));
			EXPECT_EQ(Value(s.call<uint64>(U"matrix_hash", m)), m.hash());
			// The zero matrix inverts to non-finite fields without a script exception.
			const Mat3x2 singular = Value(s.call<Mat3x2>(U"inverse", Mat3x2{}));
			EXPECT_FALSE(std::isfinite(singular._11));
			EXPECT_FALSE(std::isfinite(singular._32));
		}

		TEST_F(ScriptTransformsTest, CurveResultsEqualTheEngines)
		{
			const Script s = Compiled();
			const Vec2 p0{ 0.5, -1.25 }, p1{ 3.1, 7.7 }, p2{ 9.0, 0.3 }, p3{ -2.2, 4.4 };
			const Bezier2 q{ p0, p1, p2 };
			const Bezier3 k{ p0, p1, p2, p3 };
			EXPECT_TRUE(SameBytes(Value(s.call<Bezier2>(U"quadratic", p0, p1, p2)), q));
			EXPECT_TRUE(SameBytes(Value(s.call<Bezier3>(U"cubic", p0, p1, p2, p3)), k));
			// Takes in both ends of the curve and, with 1.5, a parameter past its end, where
			// script and engine must still agree.
			for (const double t : { 0.0, 0.1, 0.5, 0.75, 1.0, 1.5 })
			{
				EXPECT_TRUE(SameBytes(Value(s.call<Vec2>(U"quadratic_at", q, t)), q.getPos(t)));
				EXPECT_TRUE(SameBytes(Value(s.call<Vec2>(U"cubic_at", k, t)), k.getPos(t)));
				EXPECT_TRUE(SameBytes(Value(s.call<Vec2>(U"quadratic_tangent", q, t)), q.getTangent(t)));
				EXPECT_TRUE(SameBytes(Value(s.call<Vec2>(U"cubic_tangent", k, t)), k.getTangent(t)));
			}
			EXPECT_TRUE(SameBytes(Value(s.call<RectF>(U"quadratic_box", q)), q.boundingRect()));
			EXPECT_TRUE(SameBytes(Value(s.call<RectF>(U"cubic_box", k)), k.boundingRect()));
			EXPECT_EQ(Value(s.call<uint64>(U"quadratic_hash", q)), q.hash());
			EXPECT_EQ(Value(s.call<uint64>(U"cubic_hash", k)), k.hash());
			// The script assigns through the reference that p(i) returns, here to the last control
			// point: index 2 of a quadratic and 3 of a cubic. The curve is a by-value parameter,
			// so q and k keep their points for other checks.
			EXPECT_TRUE(SameBytes(Value(s.call<Bezier2>(U"quadratic_moved", q, p3)), Bezier2{ p0, p1, p3 }));
			EXPECT_TRUE(SameBytes(Value(s.call<Bezier3>(U"cubic_moved", k, p0)), Bezier3{ p0, p1, p2, p0 }));
			// 65535 is the largest uint16 and would come back changed if an index were treated as
			// signed on the way. The script sets the fields one by one instead of using a
			// constructor.
			const TriangleIndex t = Value(s.call<TriangleIndex>(U"triangle", uint16{ 1 }, uint16{ 65535 }, uint16{ 7 }));
			EXPECT_EQ(t, (TriangleIndex{ 1, 65535, 7 }));
		}

		/// The script engine of a headless engine whose 2D renderer records.
		class ScriptCurveDrawTest : public ::testing::Test
		{
		protected:
			// The script engine has to go first, while m_engine and the renderer it owns are still
			// alive.
			void TearDown() override { static_cast<CScript&>(*VELKOR_ENGINE(Script)).shutdown(); }

			VelkorEngine m_engine{ RecordingRenderer2DTable() };

			// Refers to an object inside m_engine, so it must stay declared after it, as members
			// are initialised in order of declaration. The cast holds because m_engine is built
			// from the recording renderer's table.
			RecordingRenderer2D& renderer = *static_cast<RecordingRenderer2D*>(m_engine.get<IVelkorRenderer2D>());

			/// What the C++ call records, cleared after.
			template <class Draw>
			[[nodiscard]] std::vector<RenderCall> recorded(Draw&& draw)
			{
				// Drops whatever was recorded earlier, so that the result holds only the calls
				// made by draw.
				renderer.calls.clear();
				draw();
				std::vector<RenderCall> calls = std::move(renderer.calls);
				// A moved-from vector is valid but its contents are unspecified, so it is emptied
				// explicitly before the next recording.
				renderer.calls.clear();
				return calls;
			}
		};

		TEST_F(ScriptCurveDrawTest, DrawsRecordWhatTheEngineRecordsAndReturnTheCurve)
		{
			// The arguments here are repeated by hand in the C++ calls below, so a change to one
			// side has to be made on the other too.
			const Script s = Script::CreateFromCode(
				U"Bezier2 q_plain(const Bezier2&in b) { return b.draw(); }\n"
				"Bezier2 q_thick(const Bezier2&in b) { return b.draw(3, ColorF(1, 0, 0, 1), 8); }\n"
				"Bezier2 q_styled(const Bezier2&in b, const LineStyle&in s) { return b.draw(s, 2.5, ColorF(0, 1, 0, 0.5), 6); }\n"
				"Bezier3 k_plain(const Bezier3&in b) { return b.draw(ColorF(0, 0, 1, 1)); }\n"
				"Bezier3 k_thick(const Bezier3&in b) { return b.draw(4); }\n"
				"Bezier3 k_styled(const Bezier3&in b, const LineStyle&in s) { return b.draw(s, 1.5).draw(s, 1.5, ColorF(1, 1, 1, 1), 5); }\n");
			ASSERT_TRUE(s.isCompiled()) << Joined(s.messages());
			const Bezier2 q{ { 0, 0 }, { 5, 10 }, { 10, 0 } };
			const Bezier3 k{ { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } };
			const LineStyle style{ LineStyle::RoundDot };

			Bezier2 back;
			Bezier3 backK;
			// Records the engine's draw first and then the script's, and compares the two lists.
			// The check for an empty list keeps the test from passing when neither side draws
			// anything.
			const auto same = [this](auto&& byScript, auto&& byEngine) {
				const std::vector<RenderCall> engine = recorded(byEngine);
				EXPECT_FALSE(engine.empty());
				ExpectCalls(recorded(byScript), engine);
			};
			same([&] { back = Value(s.call<Bezier2>(U"q_plain", q)); }, [&] { (void)q.draw(); });
			EXPECT_EQ(back, q);
			// Clears the curve left by the previous call, so the check after the next draw cannot
			// pass on a stale value.
			back = Bezier2{};
			same([&] { back = Value(s.call<Bezier2>(U"q_thick", q)); },
				[&] { (void)q.draw(3, ColorF{ 1, 0, 0, 1 }, 8); });
			EXPECT_EQ(back, q);
			same([&] { back = Value(s.call<Bezier2>(U"q_styled", q, style)); },
				[&] { (void)q.draw(style, 2.5, ColorF{ 0, 1, 0, 0.5 }, 6); });
			same([&] { backK = Value(s.call<Bezier3>(U"k_plain", k)); }, [&] { (void)k.draw(ColorF{ 0, 0, 1, 1 }); });
			// The script passes the integer 4, which has to arrive as the thickness 4.0 and not
			// select the overload that takes a colour.
			same([&] { backK = Value(s.call<Bezier3>(U"k_thick", k)); }, [&] { (void)k.draw(4.0); });
			backK = Bezier3{};
			// The second draw is called on the curve returned by the first, so both the recorded
			// calls and the returned value depend on draw handing back the same curve.
			same([&] { backK = Value(s.call<Bezier3>(U"k_styled", k, style)); },
				[&] { (void)k.draw(style, 1.5).draw(style, 1.5, ColorF{ 1, 1, 1, 1 }, 5); });
			EXPECT_EQ(backK, k);
		}
	}
}
