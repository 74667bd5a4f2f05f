#include <gtest/gtest.h>
#include "DrawTestSupport.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/RoundRectOutline.hpp"
#include "engine/geometry2d/Shape2D.hpp"
#include "engine/render/2d/Graphics2D.hpp"

using namespace vlk;
using namespace vlk::test;

namespace
{
	using MaxScaling = ShapeDraw;
}

TEST_F(MaxScaling, ComesFromTheRenderer)
{
	renderer.maxScaling = 2.5f;
	EXPECT_EQ(Graphics2D::GetMaxScaling(), 2.5f);
	expect({ Call(65) });
}

TEST_F(MaxScaling, RoundRectOutlineWithoutAScaleReadsIt)
{
	// R = 10: 8 points per corner at scale 1, q = 20 and 10 points at scale 2, q = 300 and 64 at scale 30.
	const RoundRect rr{ 0, 0, 100, 50, 10 };
	const struct
	{
		float scaling;
		size_t points;
	} cases[] = { { 1.0f, 32 }, { 2.0f, 40 }, { 30.0f, 256 } };

	for (const auto& c : cases)
	{
		renderer.maxScaling = c.scaling;
		const Array<Vec2> ring = detail::BuildRoundRectOutline(rr, 0.0);
		EXPECT_EQ(ring.size(), c.points) << c.scaling;
		EXPECT_EQ(ring, detail::BuildRoundRectOutline(rr, 0.0, c.scaling));
		EXPECT_EQ(renderer.callsOf(65).size(), 1u);
		renderer.calls.clear();
	}

	// The offset pushes the outline out and enlarges the corner radius the count is taken from: R = 10 + 2.
	renderer.maxScaling = 1.0f;
	const Array<Vec2> pushed = detail::BuildRoundRectOutline(rr, 2.0);
	ASSERT_EQ(pushed.size(), 32u);
	EXPECT_EQ(pushed.front(), (Vec2{ 90, -2 }));
}

TEST(MaxScalingWithoutRenderer, IsOneAndDrawingDoesNothing)
{
	const auto drawSome = [] {
		const Circle c{ 0, 0, 10 };
		EXPECT_EQ(&c.draw().drawFrame(2).drawShadow({ 0, 0 }, 100), &c);
		const LineString chain{ Vec2{ 0, 0 }, Vec2{ 1, 1 } };
		EXPECT_EQ(&chain.drawClosed(), &chain);
		const Shape2D star = Shape2D::Star(10);
		EXPECT_EQ(&star.drawWireframe(), &star);
	};

	// No engine at all.
	ASSERT_FALSE(detail::EngineAvailable());
	EXPECT_EQ(Graphics2D::GetMaxScaling(), 1.0f);
	EXPECT_EQ(detail::BuildRoundRectOutline(RoundRect{ 0, 0, 100, 50, 10 }, 0.0).size(), 32u);
	drawSome();

	// An engine whose 2D renderer slot is empty.
	VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
	table[IVelkorRenderer2D::EngineSlot] = nullptr;
	const VelkorEngine engine{ table };
	EXPECT_EQ(Graphics2D::GetMaxScaling(), 1.0f);
	drawSome();
}
