// Value arguments that once matched several overloads alike (a const value against by-value parameters, a Color
// against an inout reference, an initialisation list against three list types, types without an assignment): one
// table of scripts, each built on its own and compared byte for byte with the same code in C++. A script hands its
// results to Keep, which records their bytes.
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/DrawTestSupport.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/2d/Transformer2D.hpp"
#include "engine/render/texture/DynamicTexture.hpp"

namespace vlk::test
{
	namespace
	{
		using Bytes = std::vector<std::byte>;

		// Results of the running row in the order the script called Keep. The functions registered
		// with AngelScript are plain C functions with no object to write into, so they share this
		// list; the test empties it before each row.
		std::vector<Bytes> g_kept;

		// Copies the object representation, padding and pointers included. It suits types whose
		// bytes are all value; a LineStyle has padding and a LineString holds its points
		// elsewhere, so those two go through FieldsOf and PointsOf.
		template <class Type>
		[[nodiscard]] Bytes BytesOf(const Type& value)
		{
			Bytes bytes(sizeof(Type));
			std::memcpy(bytes.data(), &value, sizeof(Type));
			return bytes;
		}

		template <class Type>
		void KeepValue(const Type& value)
		{
			g_kept.push_back(BytesOf(value));
		}

		// Takes its argument by value because the script declarations are Keep(double) and
		// Keep(float). The C++ parameter has to match the declared passing mode, or the native
		// call would read an address as a number.
		template <class Type>
		void KeepNumber(const Type value)
		{
			g_kept.push_back(BytesOf(value));
		}

		[[nodiscard]] Bytes PointsOf(const LineString& lines)
		{
			Bytes bytes(lines.size() * sizeof(Vec2));
			// An empty vector's data() may be null, and memcpy must not be given a null pointer
			// even for zero bytes. An empty line string therefore yields an empty Bytes.
			if (!lines.isEmpty())
			{
				std::memcpy(bytes.data(), lines.data(), bytes.size());
			}
			return bytes;
		}

		void KeepLineString(const LineString& lines)
		{
			g_kept.push_back(PointsOf(lines));
		}

		/// A line style's fields without its padding, whose bytes nothing sets.
		[[nodiscard]] Bytes FieldsOf(const LineStyle& style)
		{
			Bytes bytes = BytesOf(style.dotOffset);
			// Appends one byte of 0 or 1 per flag after the bytes of dotOffset. Both sides of a
			// comparison go through here, so the order only has to stay the same, but a field left
			// out would never be compared.
			for (const bool flag : { style.hasCap, style.isRound, style.isDotted, style.hasAlignedDot })
			{
				bytes.push_back(static_cast<std::byte>(flag));
			}
			return bytes;
		}

		void KeepLineStyle(const LineStyle& style)
		{
			g_kept.push_back(FieldsOf(style));
		}

		struct Row
		{
			const char* form;

			// Has to define void f(), the one function the test calls.
			const char32_t* code;

			// Returns one entry per Keep call of the script, in the same order, since the test
			// pairs them by index.
			std::function<std::vector<Bytes>()> cpp;
		};

		// Built with the same centre, scale and control as the camera in the script row, so the
		// two transforms can agree byte for byte.
		const Camera2D& TestCamera()
		{
			static const Camera2D camera{ Vec2{ 100, 50 }, 2.0, CameraControl::None_ };
			return camera;
		}

		// The inputs are local constants in the scripts, so each row passes a const value where
		// the overload takes its parameter by value.
		const Row Rows[] = {
			{ "Point::lerp(const Point)",
				U"void f() { const Point p(3, -4); const Point q(11, 9); Keep(p.lerp(q, 0.25)); }",
				[] {
					// A quarter of the way from (3, -4) to (11, 9) is (5, -0.75), so the y
					// component shows a result cut down to integers.
					return std::vector<Bytes>{ BytesOf(Point{ 3, -4 }.lerp(Point{ 11, 9 }, 0.25)) };
				} },
			{ "Point::getMidpoint(const Point)",
				U"void f() { const Point p(3, -4); const Point q(12, 9); Keep(p.getMidpoint(q)); }",
				[] {
					// The sums 3 + 12 and -4 + 9 are both odd, so the midpoint (7.5, 2.5) has a
					// fraction in each component.
					return std::vector<Bytes>{ BytesOf(Point{ 3, -4 }.getMidpoint(Point{ 12, 9 })) };
				} },
			{ "Mat3x2::transformPoint(const Vec2)",
				U"void f() { const Mat3x2 m(0.5, 0.25, -0.25, 0.5, 1, 2); const Vec2 v(3.5, -4.25);\n"
				U"  Keep(m.transformPoint(v)); }",
				[] {
					return std::vector<Bytes>{ BytesOf(
						Mat3x2{ 0.5f, 0.25f, -0.25f, 0.5f, 1, 2 }.transformPoint(Vec2{ 3.5, -4.25 })) };
				} },
			{ "Mat3x2::transformPoint(const Float2)",
				U"void f() { const Mat3x2 m(0.5, 0.25, -0.25, 0.5, 1, 2); const Float2 v(3.5, -4.25);\n"
				U"  Keep(m.transformPoint(v)); }",
				[] {
					return std::vector<Bytes>{ BytesOf(
						Mat3x2{ 0.5f, 0.25f, -0.25f, 0.5f, 1, 2 }.transformPoint(Float2{ 3.5f, -4.25f })) };
				} },
			{ "Mat3x2::transformPoint(const Point)",
				U"void f() { const Mat3x2 m(0.5, 0.25, -0.25, 0.5, 1, 2); const Point v(3, -4);\n"
				U"  Keep(m.transformPoint(v)); }",
				[] {
					return std::vector<Bytes>{ BytesOf(
						Mat3x2{ 0.5f, 0.25f, -0.25f, 0.5f, 1, 2 }.transformPoint(Point{ 3, -4 })) };
				} },
			{ "Point + - * / const Point",
				U"void f() { Point a(17, -9); const Point b(5, 4); Keep(a + b); Keep(a - b); Keep(a * b); Keep(a / b); "
				U"}",
				[] {
					const Point a{ 17, -9 };
					const Point b{ 5, 4 };
					// Neither 17 by 5 nor -9 by 4 divides evenly, so the quotient's rounding is
					// compared too, once for a negative number.
					return std::vector<Bytes>{ BytesOf(a + b), BytesOf(a - b), BytesOf(a * b), BytesOf(a / b) };
				} },
			{ "Point + const Vec2, Point + const Float2",
				U"void f() { Point a(17, -9); const Vec2 v(0.25, 1.5); const Float2 w(0.75, -2.5); Keep(a + v);\n"
				U"  Keep(a + w); }",
				[] {
					const Point a{ 17, -9 };
					return std::vector<Bytes>{ BytesOf(a + Vec2{ 0.25, 1.5 }), BytesOf(a + Float2{ 0.75f, -2.5f }) };
				} },
			{ "Point::movedBy, distanceFrom (const Point), getAngle(const Vec2)",
				U"void f() { Point a(17, -9); const Point b(5, 4); const Vec2 v(-1.5, 2); Keep(a.movedBy(b));\n"
				U"  Keep(a.distanceFrom(b)); Keep(a.getAngle(v)); }",
				[] {
					const Point a{ 17, -9 };
					const Point b{ 5, 4 };
					return std::vector<Bytes>{ BytesOf(a.movedBy(b)), BytesOf(a.distanceFrom(b)),
						BytesOf(a.getAngle(Vec2{ -1.5, 2 })) };
				} },
			{ "ColorF c = Palette::White;", U"void f() { ColorF c = Palette::White; Keep(c); }",
				[] { return std::vector<Bytes>{ BytesOf(ColorF{ Palette::White }) }; } },
			{ "cf = <const Color>", U"void f() { ColorF cf(0.5); const Color k(10, 20, 30, 40); cf = k; Keep(cf); }",
				[] {
					// Starts from another colour so that an assignment without effect would leave
					// 0.5 behind and fail.
					ColorF cf{ 0.5 };
					cf = Color{ 10, 20, 30, 40 };
					return std::vector<Bytes>{ BytesOf(cf) };
				} },
			{ "LineStyle s = LineStyle::RoundDot(2.5);",
				U"void f() { LineStyle s = LineStyle::RoundDot(2.5); Keep(s); s = LineStyle::SquareDot; Keep(s); }",
				[] {
					LineStyle s = LineStyle::RoundDot(2.5);
					// Taken before s is assigned again; the script likewise calls Keep once per
					// style.
					const Bytes first = FieldsOf(s);
					s = LineStyle::SquareDot;
					return std::vector<Bytes>{ first, FieldsOf(s) };
				} },
			{ "Transformer2D t = camera.createTransformer();",
				U"void f() { Camera2D camera(Vec2(100, 50), 2.0, CameraControl::None_);\n"
				U"  { Transformer2D t = camera.createTransformer(); Keep(Graphics2D::GetCameraTransform()); }\n"
				U"  Keep(Graphics2D::GetCameraTransform()); }",
				[] {
					// Declared outside the block because the transformer lives only to its closing
					// brace. The first transform is read while it exists, the second after its
					// destructor, at the same two points as in the script.
					Bytes inside;
					{
						const Transformer2D t = TestCamera().createTransformer();
						inside = BytesOf(Graphics2D::GetCameraTransform());
					}
					return std::vector<Bytes>{ inside, BytesOf(Graphics2D::GetCameraTransform()) };
				} },
			{ "DynamicTexture(16, 16, Palette::Blue)",
				U"void f() { DynamicTexture t(16, 16, Palette::Blue); Keep(t.size()); }",
				[] {
					// Compares the size alone; the fill colour is there to select the constructor.
					return std::vector<Bytes>{ BytesOf(DynamicTexture{ 16, 16, Palette::Blue }.size()) };
				} },
			{ "lines = { a, b }; on a LineString",
				U"void f() { LineString lines(3); const Vec2 a(1.5, -2); const Vec2 b(7, 8.25); lines = { a, b };\n"
				U"  Keep(lines); Array<Point> p = { Point(4, 5) }; lines = p; Keep(lines); }",
				[] {
					LineString lines(3);
					// PointsOf gives 2 * sizeof(Vec2) bytes here, so a point left over from the
					// earlier content would change the length and fail.
					lines = LineString{ Vec2{ 1.5, -2 }, Vec2{ 7, 8.25 } };
					const Bytes first = PointsOf(lines);
					// The script assigns an Array<Point> here, so the integer point (4, 5) has to
					// arrive as a Vec2 of doubles.
					return std::vector<Bytes>{ first, PointsOf(LineString{ Vec2{ 4, 5 } }) };
				} },
		};

		class ScriptValueArgumentsTest : public ::testing::Test
		{
		protected:
			void SetUp() override
			{
				g_kept.clear();
				using namespace AngelScript;
				asIScriptEngine* engine = static_cast<CScript&>(*VELKOR_ENGINE(Script)).getEngine();
				// ASSERT_GE returns from this lambda only, so the remaining registrations still
				// run. A fatal failure in SetUp keeps GoogleTest from running the test body.
				const auto keep = [engine](const char* declaration, const asSFuncPtr& f) {
					ASSERT_GE(engine->RegisterGlobalFunction(declaration, f, asCALL_CDECL), 0) << declaration;
				};
				// A const&in parameter reaches native code as an address, which matches the const
				// reference of the C++ functions. The registrations have to come before any row is
				// compiled.
				keep("void Keep(const Point&in)", asFUNCTION(KeepValue<Point>));
				keep("void Keep(const Vec2&in)", asFUNCTION(KeepValue<Vec2>));
				keep("void Keep(const Float2&in)", asFUNCTION(KeepValue<Float2>));
				keep("void Keep(const ColorF&in)", asFUNCTION(KeepValue<ColorF>));
				keep("void Keep(const LineStyle&in)", asFUNCTION(KeepLineStyle));
				keep("void Keep(const Mat3x2&in)", asFUNCTION(KeepValue<Mat3x2>));
				keep("void Keep(const LineString&in)", asFUNCTION(KeepLineString));
				// With both widths registered, a float result is kept as 4 bytes and a double as
				// 8, so a result of the wrong width fails instead of being converted.
				keep("void Keep(double)", asFUNCTION(KeepNumber<double>));
				keep("void Keep(float)", asFUNCTION(KeepNumber<float>));
			}

			// Runs before the fixture's members are destroyed, so the script engine is shut down
			// while m_engine still exists.
			void TearDown() override { static_cast<CScript&>(*VELKOR_ENGINE(Script)).shutdown(); }

			// Built with the fixture object, so it exists before SetUp asks for the script engine.
			VelkorEngine m_engine{ RecordingRenderer2DTable() };
		};

		TEST_F(ScriptValueArgumentsTest, EachFormCompilesAndGivesTheCppResult)
		{
			for (const Row& row : Rows)
			{
				SCOPED_TRACE(row.form);
				g_kept.clear();
				const Script script = Script::CreateFromCode(row.code);
				// A row that fails to compile or run ends the whole test, so later rows are not
				// reached; a wrong byte below is only recorded and the loop goes on.
				ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
				ASSERT_TRUE(script.call<void>(U"void f()"));
				const std::vector<Bytes> expected = row.cpp();
				// Fatal because the loop indexes g_kept up to the expected count.
				ASSERT_EQ(g_kept.size(), expected.size());
				for (std::size_t i = 0; i < expected.size(); ++i)
				{
					EXPECT_EQ(g_kept[i], expected[i]) << "result " << i;
				}
			}
		}
	}
}
