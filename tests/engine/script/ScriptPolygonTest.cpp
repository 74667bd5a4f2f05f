// Polygon from C++ where a script alone cannot show the result: polygons from Shape2D values (not yet made by
// scripts), the outlines and holes read back in the engine, array results when their buffer cannot be had, the draws
// a script makes against the engine members' own, and the mouse tests under a scripted mouse and cursor.
#include <functional>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/DrawTestSupport.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "support/InputDoubles.hpp"

namespace vlk::test::scriptpolygon
{
	namespace
	{
		using ScriptPolygonTest = ScriptEngineTest;

		// Script twin of the C++ Square() below, placed in front of a test's own script text. Both
		// must list the same four corners in the same order, or the tests would compare different
		// shapes. With y growing downward the corners run clockwise on screen.
		constexpr const char32_t* SquareCode =
			U"Polygon Square() { return Polygon({ Vec2(0, 0), Vec2(100, 0), Vec2(100, 100), Vec2(0, 100) }); }\n";

		// The sides are 100 long, so the ring measures 400; the distances in the outline test
		// count on that.
		[[nodiscard]] Polygon Square()
		{
			return Polygon{ Array<Vec2>{ { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } } };
		}

		// The shape is built in C++ and only handed through the script, so the result can be held
		// against both the C++ constructor and the shape's own arrays.
		TEST_F(ScriptPolygonTest, AShape2DGivesItsVerticesAndTrianglesUnchanged)
		{
			Script script = Script::CreateFromCode(U"Polygon make(const Shape2D&in s) { return Polygon(s); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			for (const Shape2D& shape : { Shape2D::Pentagon(50, Vec2{ 100, 100 }), Shape2D::Star(40, Vec2{ 10, 20 }),
					 Shape2D::Plus(30, 8, Vec2{ 0, 0 }) })
			{
				const Polygon expected{ shape };
				const Polygon made = script.call<Polygon>(U"make", shape).value();
				// Without this, two empty polygons would pass the outer ring and area comparisons.
				ASSERT_FALSE(made.isEmpty());
				EXPECT_EQ(made.outer(), expected.outer());
				EXPECT_EQ(made.vertices(), shape.vertices());
				EXPECT_EQ(made.indices(), shape.indices());
				EXPECT_EQ(made.area(), expected.area());
			}
			// Fewer than 3 vertices, or a triangle past the vertices, give the empty polygon.
			EXPECT_TRUE(script.call<Polygon>(U"make", Shape2D{}).value().isEmpty());
			// Two vertices and no triangle: one vertex short of the smallest polygon.
			const Shape2D two{ Array<Float2>{ { 0, 0 }, { 1, 0 } }, Array<TriangleIndex>{} };
			EXPECT_TRUE(script.call<Polygon>(U"make", two).value().isEmpty());
			// Three vertices have the indices 0 to 2, so the 3 in this triangle is the first index
			// past the end.
			const Shape2D pastTheEnd{ Array<Float2>{ { 0, 0 }, { 10, 0 }, { 10, 10 } },
				Array<TriangleIndex>{ { 0, 1, 3 } } };
			EXPECT_TRUE(script.call<Polygon>(U"make", pastTheEnd).value().isEmpty());
		}

		TEST_F(ScriptPolygonTest, OutlinesWalkTheOuterRingOnly)
		{
			// closed() adds a hole first, so that vertices of a hole leaking into the outline
			// would show up. open() leaves the argument out, and since it must give the same ring
			// as closed(false), it also pins the script's default value.
			Script script = Script::CreateFromCode(String{ SquareCode } +
				U"LineString closed(bool close) { Polygon p = Square(); p.addHole(RectF(40, 40, 20, 20)); "
				U"return p.outline(close); }\n"
				U"LineString open() { return Square().outline(); }\n"
				U"LineString part(double from, double length) { return Square().outline(from, length); }\n"
				U"LineString emptyPart() { return Polygon().outline(0, 10); }\n"
				U"LineString empty(bool close) { return Polygon().outline(close); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const LineString ring{ { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } };
			EXPECT_EQ(script.call<LineString>(U"open").value(), ring);
			EXPECT_EQ(script.call<LineString>(U"closed", false).value(), ring);
			// Closing repeats the first vertex at the end, which makes five points out of four.
			LineString closed = ring;
			closed.push_back({ 0, 0 });
			EXPECT_EQ(script.call<LineString>(U"closed", true).value(), closed);
			EXPECT_TRUE(script.call<LineString>(U"empty", true).value().isEmpty());
			EXPECT_TRUE(script.call<LineString>(U"empty", false).value().isEmpty());
			EXPECT_TRUE(script.call<LineString>(U"emptyPart").value().isEmpty());

			struct Case
			{
				double from;
				double length;
				LineString expected;
			};
			// Distances run along the ring from (0, 0). The left side starts at 300, so 350 is (0,
			// 50); 100 further passes the corner at 400 and stops at (50, 0). A negative length
			// covers the stretch before the start but is still listed forwards: 10 with -20 spans
			// -10 to 10, the same points as -10 with 20, where -10 wraps to 390, or (0, 10).
			const Case cases[] = {
				{ 0, 50, { { 0, 0 }, { 50, 0 } } },
				{ 350, 100, { { 0, 50 }, { 0, 0 }, { 50, 0 } } },
				{ 10, -20, { { 0, 10 }, { 0, 0 }, { 10, 0 } } },
				{ -10, 20, { { 0, 10 }, { 0, 0 }, { 10, 0 } } },
				// One round and no more.
				{ 0, 1000, { { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 }, { 0, 0 } } },
			};
			for (const Case& c : cases)
			{
				EXPECT_EQ(script.call<LineString>(U"part", c.from, c.length).value(), c.expected)
					<< c.from << ", " << c.length;
				// The engine member is held against the same table. If only the script line above
				// fails, the binding is at fault; if both fail, the engine's outline has changed.
				EXPECT_EQ(Square().outline(c.from, c.length), c.expected);
			}
		}

		TEST_F(ScriptPolygonTest, HolesKeepTheRingsTheScriptGave)
		{
			// ring() lists its points down the left side first, which is anticlockwise on screen,
			// and reverses them on request. Both calls therefore describe the same square hole and
			// differ only in direction.
			Script script = Script::CreateFromCode(String{ SquareCode } +
				U"Polygon circle(uint32 quality) { Polygon p = Square(); p.addHole(Circle(50, 50, 10), quality); "
				U"return p; }\n"
				U"Polygon ring(bool clockwise) { Array<Vec2> r = { Vec2(40, 40), Vec2(40, 60), Vec2(60, 60), "
				U"Vec2(60, 40) }; if (clockwise) { r.reverse(); } Polygon p = Square(); p.addHole(r); return p; }\n"
				U"Polygon rect() { Polygon p = Square(); p.addHole(RectF(40, 40, 20, 10)); return p; }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const Polygon circle = script.call<Polygon>(U"circle", uint32{ 24 }).value();
			// An assertion rather than an expectation, because the next lines index the first
			// hole.
			ASSERT_EQ(circle.num_holes(), 1u);
			ASSERT_EQ(circle.holes()[0].size(), 24u);
			// It starts straight above the centre.
			EXPECT_NEAR(circle.holes()[0][0].x, 50, 1e-6);
			// Above the centre means a smaller y: 50 - 10 = 40. The tolerance leaves room for
			// rounding in the computed circle points.
			EXPECT_NEAR(circle.holes()[0][0].y, 40, 1e-6);
			// A quality of 2 could not form a ring, so it is raised to 3 points.
			EXPECT_EQ(script.call<Polygon>(U"circle", uint32{ 2 }).value().holes()[0].size(), 3u);
			const Polygon rect = script.call<Polygon>(U"rect").value();
			ASSERT_EQ(rect.num_holes(), 1u);
			// The rectangle spans (40, 40) to (60, 50). Its corners are expected as top left,
			// bottom left, bottom right, top right, the same direction as the anticlockwise ring
			// below.
			EXPECT_EQ(rect.holes()[0], (Array<Vec2>{ { 40, 40 }, { 40, 50 }, { 60, 50 }, { 60, 40 } }));

			// A clockwise ring is stored reversed, an anticlockwise one as it is.
			const Array<Vec2> anticlockwise{ { 40, 40 }, { 40, 60 }, { 60, 60 }, { 60, 40 } };
			const Polygon kept = script.call<Polygon>(U"ring", false).value();
			ASSERT_EQ(kept.num_holes(), 1u);
			EXPECT_EQ(kept.holes()[0], anticlockwise);
			const Polygon reversed = script.call<Polygon>(U"ring", true).value();
			ASSERT_EQ(reversed.num_holes(), 1u);
			EXPECT_EQ(reversed.holes()[0], anticlockwise);
			// The hole is taken off the area: 100 * 100 - 20 * 20 = 9600. These whole numbers are
			// exact in a double, so no tolerance is needed.
			EXPECT_EQ(reversed.area(), 9600.0);
		}

		TEST_F(ScriptPolygonTest, ArrayResultsAreNullWhenTheirBufferCannotBeHad)
		{
			// Each function turns a null handle into -1, so that C++ can tell it from an empty
			// array, which would give 0.
			Script script = Script::CreateFromCode(String{ SquareCode } +
				U"int outer() { Array<Vec2>@ a = Square().outer(); return (a is null) ? -1 : int(a.size()); }\n"
				U"int vertices() { Array<Float2>@ a = Square().vertices(); return (a is null) ? -1 : int(a.size()); }\n"
				U"int indices() { Array<TriangleIndex>@ a = Square().indices(); return (a is null) ? -1 : "
				U"int(a.size()); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			// A run with the ordinary allocator comes first: four ring points, four vertices and
			// two triangles. It shows that the -1 results further down come from the failing
			// allocator and not from the functions themselves.
			EXPECT_EQ(script.call<int32>(U"outer").value(), 4);
			EXPECT_EQ(script.call<int32>(U"vertices").value(), 4);
			EXPECT_EQ(script.call<int32>(U"indices").value(), 2);
			// The setter returns the allocator it replaces, which has to be kept for putting back.
			// The script is compiled before the swap, so compilation is not affected by it.
			const auto previous = detail::SetListBufferAllocatorForTest([](std::size_t) -> void* { return nullptr; });
			// The results are only stored here and checked after the allocator is back, so that
			// nothing the checks do runs while buffers cannot be had.
			const int32 outer = script.call<int32>(U"outer").value();
			const int32 vertices = script.call<int32>(U"vertices").value();
			const int32 indices = script.call<int32>(U"indices").value();
			// The replacement is not tied to this fixture and would otherwise stay in force for
			// tests that run later in the same process.
			detail::SetListBufferAllocatorForTest(previous);
			EXPECT_EQ(outer, -1);
			EXPECT_EQ(vertices, -1);
			EXPECT_EQ(indices, -1);
		}

		/// A headless engine whose 2D renderer records the draws.
		class ScriptPolygonDrawTest : public ::testing::Test
		{
		protected:
			// GoogleTest calls this after the test body has ended and before the fixture's members
			// are destroyed. The test's local scripts are gone by then, while m_engine still
			// exists for the script component to shut down in.
			void TearDown() override { static_cast<CScript&>(*VELKOR_ENGINE(Script)).shutdown(); }

			VelkorEngine m_engine{ RecordingRenderer2DTable() };

			// Initialised from m_engine, so it must stay declared after it. The cast is unchecked
			// and relies on the table above having put a recording renderer in that slot.
			RecordingRenderer2D& renderer = *static_cast<RecordingRenderer2D*>(m_engine.get<IVelkorRenderer2D>());

			// Clears the recording first and returns a copy, so the result holds the calls of this
			// one function and survives the next clearing. A failed run is reported, but whatever
			// was recorded up to then is still returned.
			[[nodiscard]] std::vector<RenderCall> scriptCalls(const Script& script, const char32_t* function)
			{
				renderer.calls.clear();
				EXPECT_TRUE(script.run(function)) << TextCodec::EncodeUTF8(StringView{ function });
				return renderer.calls;
			}

			// The C++ half of the comparison. It uses the same recording as scriptCalls, with the
			// same clear and copy, so neither result contains calls of the other.
			[[nodiscard]] std::vector<RenderCall> engineCalls(const std::function<void()>& draw)
			{
				renderer.calls.clear();
				draw();
				return renderer.calls;
			}
		};

		TEST_F(ScriptPolygonDrawTest, ScriptDrawsAreTheMembersDraws)
		{
			// The draw members return the polygon, so a chained line such as draw(...).draw()
			// makes two draws. The calls with arguments left out also compare the script's default
			// values with those of C++.
			const Script script = Script::CreateFromCode(String{ SquareCode } +
				U"Polygon Holed() { Polygon p = Square(); p.addHole(Circle(50, 50, 10), 8); return p; }\n"
				U"void fill() { Holed().draw(ColorF(1, 0, 0)).draw(); }\n"
				U"void fillAt() { Holed().draw(5, 6, ColorF(0, 1, 0)); Holed().draw(Vec2(-1, 2)); }\n"
				U"void turned() { Holed().drawTransformed(0.5, Vec2(10, 20), ColorF(0, 0, 1)); "
				U"Holed().drawTransformed(0.25, 0.75, Vec2(1, 2)); }\n"
				U"void frame() { Holed().drawFrame(3, ColorF(0.5, 0.5, 0.5)).drawFrame(); "
				U"Holed().drawFrame(1, 2, 4); Holed().drawFrame(Vec2(3, 4), 2.5, ColorF(1, 1, 0)); }\n"
				U"void wire() { Holed().drawWireframe(2, ColorF(1, 0, 1)).drawWireframe(); "
				U"Holed().drawWireframe(1, 2, 4); Holed().drawWireframe(Vec2(3, 4), 2.5); }\n"
				U"void squareWire() { Square().drawWireframe(); }\n"
				U"void emptyWire() { Polygon().drawWireframe(3); Polygon().drawWireframe(Vec2(1, 1)); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			Polygon holed = Square();
			// Must match Holed() in the script, the quality of 8 included, since the hole decides
			// how the polygon is cut into triangles.
			ASSERT_TRUE(holed.addHole(Circle{ 50, 50, 10 }, 8));

			const std::vector<RenderCall> fill = scriptCalls(script, U"fill");
			// The count is checked as well because two empty recordings would compare equal.
			ASSERT_EQ(fill.size(), 2u);
			EXPECT_EQ(fill, engineCalls([&] { holed.draw(ColorF{ 1, 0, 0 }).draw(); }));
			EXPECT_EQ(scriptCalls(script, U"fillAt").size(), 2u);
			EXPECT_EQ(scriptCalls(script, U"turned").size(), 2u);
			// The two arguments may be evaluated in either order. That does no harm, as each
			// helper clears the recording and returns its own copy.
			EXPECT_EQ(scriptCalls(script, U"fillAt"), engineCalls([&] {
				holed.draw(5, 6, ColorF{ 0, 1, 0 });
				holed.draw(Vec2{ -1, 2 });
			}));
			EXPECT_EQ(scriptCalls(script, U"turned"), engineCalls([&] {
				holed.drawTransformed(0.5, Vec2{ 10, 20 }, ColorF{ 0, 0, 1 });
				holed.drawTransformed(0.25, 0.75, Vec2{ 1, 2 });
			}));
			const std::vector<RenderCall> frame = scriptCalls(script, U"frame");
			EXPECT_FALSE(frame.empty());
			EXPECT_EQ(frame, engineCalls([&] {
				holed.drawFrame(3, ColorF{ 0.5, 0.5, 0.5 }).drawFrame();
				holed.drawFrame(1, 2, 4);
				holed.drawFrame(Vec2{ 3, 4 }, 2.5, ColorF{ 1, 1, 0 });
			}));
			const std::vector<RenderCall> wire = scriptCalls(script, U"wire");
			// wire() draws four wireframes: two chained, one offset by x and y, and one offset by
			// a Vec2. Each makes one call per triangle.
			EXPECT_EQ(wire.size(), 4 * holed.num_triangles());
			EXPECT_EQ(wire, engineCalls([&] {
				holed.drawWireframe(2, ColorF{ 1, 0, 1 }).drawWireframe();
				holed.drawWireframe(1, 2, 4);
				holed.drawWireframe(Vec2{ 3, 4 }, 2.5);
			}));
			// Two closed three-point outlines for the square; nothing for the empty polygon.
			EXPECT_EQ(scriptCalls(script, U"squareWire").size(), 2u);
			EXPECT_TRUE(scriptCalls(script, U"emptyWire").empty());
		}

		/// A headless engine with a mouse and a cursor that the test sets.
		class ScriptPolygonMouseTest : public ::testing::Test
		{
		protected:
			void TearDown() override { static_cast<CScript&>(*VELKOR_ENGINE(Script)).shutdown(); }

			VelkorEngine m_engine{ ScriptedMouseTable() };

			// This reference and the next are taken from m_engine and must be declared after it.
			// Through them the test sets the state that the script's mouse tests read.
			ScriptedMouse& mouse = *static_cast<ScriptedMouse*>(m_engine.get<IVelkorMouse>());

			CountingCursor& cursor = *static_cast<CountingCursor*>(m_engine.get<IVelkorCursor>());
		};

		// Only one button state is set at a time, so a binding that asks the wrong button or the
		// wrong state sets a different bit.
		TEST_F(ScriptPolygonMouseTest, EachButtonTestAsksItsButtonAndAHoleIsOutside)
		{
			// tests() gives each mouse test its own bit, from 1 for mouseOver up to 64 for
			// rightReleased, so one call shows all seven answers.
			const Script script = Script::CreateFromCode(String{ SquareCode } +
				U"Polygon Holed() { Polygon p = Square(); p.addHole(RectF(40, 40, 20, 20)); return p; }\n"
				U"int32 tests() { const Polygon p = Holed(); return (p.mouseOver() ? 1 : 0) "
				U"| (p.leftClicked() ? 2 : 0) | (p.leftPressed() ? 4 : 0) | (p.leftReleased() ? 8 : 0) | "
				U"(p.rightClicked() ? 16 : 0) "
				U"| (p.rightPressed() ? 32 : 0) | (p.rightReleased() ? 64 : 0); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const Vec2 inside{ 20, 50 };
			const Vec2 inTheHole{ 50, 50 };
			for (int setting = 0; setting < 6; ++setting)
			{
				// Clears the state of the round before, which would otherwise add a second bit.
				mouse.buttons = {};
				// Settings 0 to 2 use the left button and 3 to 5 the right; the remainder by 3
				// picks down, pressed or up, which clicked, pressed and released must read.
				// Setting 4 is the right button's pressed state: 2 << 4 = 32, and with the 1 for
				// mouseOver the script must return 33.
				ScriptedMouse::Button& button = mouse.buttons[(setting < 3) ? MouseL.code() : MouseR.code()];
				bool* states[3] = { &button.down, &button.pressed, &button.up };
				*states[setting % 3] = true;
				cursor.moveTo(inside);
				EXPECT_EQ(script.call<int32>(U"tests").value(), 1 | (2 << setting)) << "setting " << setting;
				// The button state is still set here, so the 0 shows that the hole turns off the
				// button tests as well as mouseOver.
				cursor.moveTo(inTheHole);
				EXPECT_EQ(script.call<int32>(U"tests").value(), 0) << "setting " << setting;
			}
			// With no button state set, being over the polygon must leave just the mouseOver bit.
			mouse.buttons = {};
			cursor.moveTo(inside);
			EXPECT_EQ(script.call<int32>(U"tests").value(), 1);
		}
	}
}
