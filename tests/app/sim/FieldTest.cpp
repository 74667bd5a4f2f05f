// The field as the recording 2D renderer sees it in an 800 x 600 target: ground, grids and the figures in view.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "app/sim/Field.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "support/RecordingRenderer2D.hpp"
#include "support/RenderDoubles.hpp"

using namespace Tarnwick;

namespace
{
	constexpr int AddLine = 4;
	constexpr int AddRect = 8;

	struct GridLine
	{
		double x0, y0, x1, y1, thickness;
	};

	class FieldDraw : public ::testing::Test
	{
	protected:
		[[nodiscard]] static vlk::test::RecordingRenderer2D& recorder()
		{
			return static_cast<vlk::test::RecordingRenderer2D&>(*VELKOR_ENGINE(Renderer2D));
		}

		std::vector<vlk::test::RenderCall> draw(const vlk::Vec2& centre, const double scale)
		{
			recorder().calls.clear();
			field.Draw(vlk::Camera2D{ centre, scale, vlk::CameraControl::None_ });
			return recorder().calls;
		}

		[[nodiscard]] static std::vector<GridLine> lines(
			const std::vector<vlk::test::RenderCall>& calls, double thickness)
		{
			std::vector<GridLine> out;
			for (const vlk::test::RenderCall& call : calls)
			{
				if (call.slot == AddLine && call.args.at(9) == float(thickness))
				{
					out.push_back({ call.args[5], call.args[6], call.args[7], call.args[8], call.args[9] });
				}
			}
			return out;
		}

		/// Whether a filled rectangle of this size was drawn (the courses clear the ground under them first).
		[[nodiscard]] static bool HasRect(const std::vector<vlk::test::RenderCall>& calls, double w, double h)
		{
			for (const vlk::test::RenderCall& call : calls)
			{
				if (call.slot == AddRect && std::abs(call.args.at(2) - call.args.at(0) - w) < 0.01 &&
					std::abs(call.args.at(3) - call.args.at(1) - h) < 0.01)
				{
					return true;
				}
			}
			return false;
		}

		vlk::VelkorEngine engine{ [] {
			vlk::VelkorEngine::FactoryTable table = vlk::detail::MakeFactoryTable(1);
			table[vlk::IVelkorRenderer2D::EngineSlot] = +[]() -> vlk::IVelkorComponent* {
				return static_cast<vlk::IVelkorRenderer2D*>(new vlk::test::RecordingRenderer2D);
			};
			table[vlk::IVelkorRenderer::EngineSlot] = +[]() -> vlk::IVelkorComponent* {
				return static_cast<vlk::IVelkorRenderer*>(new vlk::test::FakeRenderer);
			};
			return table;
		}() };
		Field field;
	};
}

TEST_F(FieldDraw, TheDefaultViewFillsTheGroundAndDrawsTheGridsFromItsEdge)
{
	const auto calls = draw(vlk::Vec2{ 0.0, 0.0 }, 1.0);
	std::vector<vlk::test::RenderCall> shapes;
	for (const vlk::test::RenderCall& call : calls)
	{
		if (call.slot <= 40)
		{
			shapes.push_back(call);
		}
	}
	ASSERT_FALSE(shapes.empty());
	ASSERT_EQ(shapes[0].slot, AddRect) << "the ground first";
	EXPECT_EQ(shapes[0].args, (std::vector<float>{ -400, -300, 400, 300, 0.8f, 0.8f, 0.7f, 1.0f })) << shapes[0];
	const std::vector<GridLine> coarse = lines(calls, 6.0);
	ASSERT_EQ(coarse.size(), 4u);
	// Verticals at -500 and 0 (500 is not below 400), from the bottom edge to the top; then the horizontals.
	EXPECT_EQ(coarse[0].x0, -500.0f);
	EXPECT_EQ(coarse[0].y0, 300.0f);
	EXPECT_EQ(coarse[0].y1, -300.0f);
	EXPECT_EQ(coarse[1].x0, 0.0f);
	EXPECT_EQ(coarse[2].y0, -500.0f);
	EXPECT_EQ(coarse[2].x0, -400.0f);
	EXPECT_EQ(coarse[2].x1, 400.0f);
	EXPECT_EQ(coarse[3].y0, 0.0f);
	EXPECT_EQ(lines(calls, 2.0).size(), 16u + 12u);
	// The coarse grid comes before the fine one.
	std::size_t lastCoarse = 0;
	std::size_t firstFine = calls.size();
	for (std::size_t i = 0; i < calls.size(); ++i)
	{
		if (calls[i].slot == AddLine && calls[i].args[9] == 6.0f)
		{
			lastCoarse = i;
		}
		if (calls[i].slot == AddLine && calls[i].args[9] == 2.0f)
		{
			firstFine = std::min(firstFine, i);
		}
	}
	EXPECT_LT(lastCoarse, firstFine);
	// The circles at the origin are in view; the square course at -3500 is not.
	EXPECT_FALSE(HasRect(calls, 2520.0, 1560.0));
}

TEST_F(FieldDraw, AWideViewDrawsMoreLinesAndABadScaleOnlyTheGround)
{
	// 8000 wide, its left edge at -4000.
	const auto wide = draw(vlk::Vec2{ 0.0, 0.0 }, 0.1);
	std::size_t verticals = 0;
	for (const GridLine& line : lines(wide, 2.0))
	{
		verticals += (line.x0 == line.x1) ? 1 : 0;
	}
	EXPECT_EQ(verticals, 160u);

	for (const double scale : { 0.0, -1.0, std::nan(""), double(INFINITY) })
	{
		std::size_t drawn = 0;
		for (const vlk::test::RenderCall& call : draw(vlk::Vec2{ 0.0, 0.0 }, scale))
		{
			drawn += (call.slot <= 40) ? 1 : 0;
			EXPECT_TRUE(call.slot > 40 || call.slot == AddRect) << call;
		}
		EXPECT_EQ(drawn, 1u) << scale;
	}
}

TEST_F(FieldDraw, FiguresHaveTheirBoundsAndAViewTouchingAnEdgeSkipsThem)
{
	ASSERT_EQ(field.lines.size(), 12u);
	const vlk::RectF expected[] = {
		{ -2000, -2000, 4000, 4000 },
		{ 3000 - 1375, -1375, 2750, 2750 },
		{ 3000 - 2250, -2500 - 2250, 4500, 4500 },
		{ 7000 - 2250, -2250, 4500, 4500 },
		{ -4760, -780, 2520, 1560 },
		{ -3500 - 1260, -2000 - 480, 2520, 960 },
		// Zero-sized, placed on their positions: always drawn.
		{ -3500, 2000, 0, 0 },
		{ 0, -3000, 0, 0 },
		{ -750, 1750, 15000, 1500 },
		{ -3000, 1000, 24000, 6000 },
		{ -6250, -4750, 1500, 15000 },
		{ -10000, -7000, 6000, 24000 },
	};
	for (std::size_t i = 0; i < 12; ++i)
	{
		const vlk::RectF& b = field.lines[i]->bounds;
		EXPECT_EQ(b.x, expected[i].x) << "#" << i + 1;
		EXPECT_EQ(b.y, expected[i].y) << "#" << i + 1;
		EXPECT_EQ(b.w, expected[i].w) << "#" << i + 1;
		EXPECT_EQ(b.h, expected[i].h) << "#" << i + 1;
	}

	// The view's right edge on the square course's left edge: touching only, so skipped; one unit more draws it.
	EXPECT_FALSE(HasRect(draw(vlk::Vec2{ -4760.0 - 400.0, 0.0 }, 1.0), 2520.0, 1560.0));
	EXPECT_TRUE(HasRect(draw(vlk::Vec2{ -4759.0 - 400.0, 0.0 }, 1.0), 2520.0, 1560.0));

	// Far from everything, the figure-eight and pirouette courses are still drawn.
	const auto far = draw(vlk::Vec2{ 100000.0, 100000.0 }, 1.0);
	EXPECT_TRUE(HasRect(far, 18 * 120.0, 13 * 120.0));
	EXPECT_TRUE(HasRect(far, 10 * 120.0, 10 * 120.0));
	EXPECT_FALSE(HasRect(far, 2520.0, 1560.0));
}

TEST(FieldCourse, TheLanesBoundsFollowDirectionRadiusAndCount)
{
	SCurveCourse lane;
	lane.scale = 150.0;
	lane.SetPosition(vlk::Vec2{ 0.0, 2500.0 });
	lane.SetDirection(1);
	lane.SetRadius(5.0);
	lane.SetCount(5);
	EXPECT_EQ(lane.bounds.w, 15000.0);
	lane.SetCount(0);
	EXPECT_EQ(lane.bounds.w, 0.0);
	lane.SetDirection(3);
	EXPECT_EQ(lane.bounds.w, 1500.0);
	EXPECT_EQ(lane.bounds.h, 0.0);
}
