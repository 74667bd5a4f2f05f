// Polygon from C++ where a script alone cannot show the result: polygons from Shape2D values (not yet made by
// scripts), the outlines read back as engine line strings, array results when their buffer cannot be had, and the
// draws a script makes against the engine members' own.
#include <functional>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "support/RecordingRenderer2D.hpp"

namespace vlk::test::scriptpolygon
{
	namespace
	{
		using ScriptPolygonTest = ScriptEngineTest;

		constexpr const char32_t* SquareCode =
			U"Polygon Square() { return Polygon({ Vec2(0, 0), Vec2(100, 0), Vec2(100, 100), Vec2(0, 100) }); }\n";

		[[nodiscard]] Polygon Square() { return Polygon{ Array<Vec2>{ { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } } }; }

		TEST_F(ScriptPolygonTest, AShape2DGivesItsVerticesAndTrianglesUnchanged)
		{
			Script script = Script::CreateFromCode(U"Polygon make(const Shape2D&in s) { return Polygon(s); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			for (const Shape2D& shape : { Shape2D::Pentagon(50, Vec2{ 100, 100 }), Shape2D::Star(40, Vec2{ 10, 20 }),
					 Shape2D::Plus(30, 8, Vec2{ 0, 0 }) })
			{
				const Polygon expected{ shape };
				const Polygon made = script.call<Polygon>(U"make", shape).value();
				ASSERT_FALSE(made.isEmpty());
				EXPECT_EQ(made.outer(), expected.outer());
				EXPECT_EQ(made.vertices(), shape.vertices());
				EXPECT_EQ(made.indices(), shape.indices());
				EXPECT_EQ(made.area(), expected.area());
			}
			// Fewer than 3 vertices, or a triangle past the vertices, give the empty polygon.
			EXPECT_TRUE(script.call<Polygon>(U"make", Shape2D{}).value().isEmpty());
			const Shape2D two{ Array<Float2>{ { 0, 0 }, { 1, 0 } }, Array<TriangleIndex>{} };
			EXPECT_TRUE(script.call<Polygon>(U"make", two).value().isEmpty());
			const Shape2D pastTheEnd{ Array<Float2>{ { 0, 0 }, { 10, 0 }, { 10, 10 } }, Array<TriangleIndex>{ { 0, 1, 3 } } };
			EXPECT_TRUE(script.call<Polygon>(U"make", pastTheEnd).value().isEmpty());
		}

		TEST_F(ScriptPolygonTest, OutlinesWalkTheOuterRingOnly)
		{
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
				EXPECT_EQ(Square().outline(c.from, c.length), c.expected);
			}
		}

		TEST_F(ScriptPolygonTest, ArrayResultsAreNullWhenTheirBufferCannotBeHad)
		{
			Script script = Script::CreateFromCode(String{ SquareCode } +
				U"int outer() { Array<Vec2>@ a = Square().outer(); return (a is null) ? -1 : int(a.size()); }\n"
				U"int vertices() { Array<Float2>@ a = Square().vertices(); return (a is null) ? -1 : int(a.size()); }\n"
				U"int indices() { Array<TriangleIndex>@ a = Square().indices(); return (a is null) ? -1 : "
				U"int(a.size()); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			EXPECT_EQ(script.call<int32>(U"outer").value(), 4);
			EXPECT_EQ(script.call<int32>(U"vertices").value(), 4);
			EXPECT_EQ(script.call<int32>(U"indices").value(), 2);
			const auto previous = detail::SetListBufferAllocatorForTest([](std::size_t) -> void* { return nullptr; });
			const int32 outer = script.call<int32>(U"outer").value();
			const int32 vertices = script.call<int32>(U"vertices").value();
			const int32 indices = script.call<int32>(U"indices").value();
			detail::SetListBufferAllocatorForTest(previous);
			EXPECT_EQ(outer, -1);
			EXPECT_EQ(vertices, -1);
			EXPECT_EQ(indices, -1);
		}

		/// A headless engine whose 2D renderer records the draws.
		class ScriptPolygonDrawTest : public ::testing::Test
		{
		protected:
			void SetUp() override
			{
				VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
				table[IVelkorRenderer2D::EngineSlot] =
					+[]() -> IVelkorComponent* { return static_cast<IVelkorRenderer2D*>(new RecordingRenderer2D); };
				m_engine = std::make_unique<VelkorEngine>(table);
			}

			void TearDown() override
			{
				static_cast<CScript&>(*VELKOR_ENGINE(Script)).shutdown();
				m_engine.reset();
			}

			[[nodiscard]] RecordingRenderer2D& renderer() const
			{
				return *static_cast<RecordingRenderer2D*>(m_engine->get<IVelkorRenderer2D>());
			}

			[[nodiscard]] std::vector<RenderCall> scriptCalls(const Script& script, const char32_t* function) const
			{
				renderer().calls.clear();
				EXPECT_TRUE(script.run(function)) << TextCodec::EncodeUTF8(StringView{ function });
				return renderer().calls;
			}

			[[nodiscard]] std::vector<RenderCall> engineCalls(const std::function<void()>& draw) const
			{
				renderer().calls.clear();
				draw();
				return renderer().calls;
			}

			std::unique_ptr<VelkorEngine> m_engine;
		};

		TEST_F(ScriptPolygonDrawTest, ScriptDrawsAreTheMembersDraws)
		{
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
			ASSERT_TRUE(holed.addHole(Circle{ 50, 50, 10 }, 8));

			const std::vector<RenderCall> fill = scriptCalls(script, U"fill");
			ASSERT_EQ(fill.size(), 2u);
			EXPECT_EQ(fill, engineCalls([&] { holed.draw(ColorF{ 1, 0, 0 }).draw(); }));
			EXPECT_EQ(scriptCalls(script, U"fillAt").size(), 2u);
			EXPECT_EQ(scriptCalls(script, U"turned").size(), 2u);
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
	}
}
