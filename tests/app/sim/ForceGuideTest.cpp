// The guide fan as the recording 2D renderer sees it: one arrow polygon per vector, in order.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "app/sim/Player.hpp"
#include "app/sim/WindSystem.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "support/RecordingRenderer2D.hpp"

using namespace Tarnwick;

namespace
{
	constexpr int AddPolygon = 27;

	struct ArrowShape
	{
		std::vector<vlk::Vec2> vertices;
		vlk::Float4 colour;
	};

	class Guide : public ::testing::Test
	{
	protected:
		Guide()
		{
			drone.position = vlk::Vec2{ 50.0, 60.0 };
			drone.input = vlk::Vec4{ 1.0, 0.0, 0.0, 0.0 };
			drone.smoothedInput = vlk::Vec3{ 0.5, 0.5, 0.0 };
			drone.force = vlk::Vec4{ 0.3, -0.2, 0.0, 0.0 };
			drone.velocity = vlk::Vec4{ 10.0, 5.0, 0.0, 0.0 };
			drone.wind = vlk::Vec4{ 20.0, -10.0, 0.0, 0.0 };
		}

		[[nodiscard]] std::vector<ArrowShape> arrows() const
		{
			std::vector<ArrowShape> shapes;
			for (const vlk::test::RenderCall& call : recorder().callsOf(AddPolygon))
			{
				ArrowShape shape;
				const std::size_t count = std::size_t(call.args.at(0));
				for (std::size_t i = 0; i < count; ++i)
				{
					shape.vertices.emplace_back(call.args[1 + 2 * i], call.args[2 + 2 * i]);
				}
				const std::size_t n = call.args.size();
				shape.colour = vlk::Float4{ call.args[n - 4], call.args[n - 3], call.args[n - 2], call.args[n - 1] };
				shapes.push_back(shape);
			}
			return shapes;
		}

		[[nodiscard]] static vlk::test::RecordingRenderer2D& recorder()
		{
			return static_cast<vlk::test::RecordingRenderer2D&>(*VELKOR_ENGINE(Renderer2D));
		}

		[[nodiscard]] static double Nearest(const ArrowShape& shape, const vlk::Vec2& p)
		{
			double best = 1e9;
			for (const vlk::Vec2& v : shape.vertices)
			{
				best = std::min(best, (v - p).length());
			}
			return best;
		}

		vlk::VelkorEngine engine{ [] {
			vlk::VelkorEngine::FactoryTable table = vlk::detail::MakeFactoryTable(1);
			table[vlk::IVelkorRenderer2D::EngineSlot] = +[]() -> vlk::IVelkorComponent* {
				return static_cast<vlk::IVelkorRenderer2D*>(new vlk::test::RecordingRenderer2D);
			};
			return table;
		}() };
		WindSystem wind;
		vlk::Camera2D camera{ vlk::Vec2{ 0.0, 0.0 }, 1.0, vlk::CameraControl::None_ };
		Player drone{ wind, camera };
	};
}

TEST_F(Guide, SixArrowsInOrderStepByMinusThreeFromTheDrone)
{
	drone.DrawGuide(2.0, vlk::Vec2{ 0.0, 0.0 }, vlk::Vec2{ 0.0, 0.0 });
	const std::vector<ArrowShape> shapes = arrows();
	ASSERT_EQ(shapes.size(), 6u);
	const vlk::Vec2 vectors[] = {
		{ 0.0, -200.0 }, // the nose at heading 0 points up
		{ 200.0, 0.0 },
		{ 100.0, 100.0 },
		{ 60.0, -40.0 },
		{ 80.0, 40.0 },
		{ 160.0, -80.0 },
	};
	const vlk::Float4 colours[] = { { 1.0f, 1.0f, 1.0f, 0 }, { 144 / 255.0f, 238 / 255.0f, 144 / 255.0f, 0 },
		{ 1.0f, 165 / 255.0f, 0.0f, 0 }, { 0.0f, 0.0f, 1.0f, 0 }, { 1.0f, 0.0f, 0.0f, 0 },
		{ 128 / 255.0f, 128 / 255.0f, 0.0f, 0 } };
	for (std::size_t i = 0; i < 6; ++i)
	{
		SCOPED_TRACE(i);
		const vlk::Vec2 start = vlk::Vec2{ 50.0, 60.0 } - vlk::Vec2{ 3.0, 3.0 } * double(i);
		EXPECT_LT(Nearest(shapes[i], start + vectors[i]), 1e-3) << "the tip";
		// The shaft's base corners lie half the thickness (6 at scale 2) beside the start.
		EXPECT_NEAR(Nearest(shapes[i], start), 3.0, 1e-3);
		EXPECT_NEAR(shapes[i].colour.x, colours[i].x, 1e-6);
		EXPECT_NEAR(shapes[i].colour.y, colours[i].y, 1e-6);
		EXPECT_NEAR(shapes[i].colour.z, colours[i].z, 1e-6);
		EXPECT_NEAR(shapes[i].colour.w, 200 / 255.0f, 1e-6);
	}
}

TEST_F(Guide, AnAnchorAndOffsetMoveTheFanAndTheHeadingTurnsTheCommands)
{
	drone.heading = std::acos(-1.0) / 2;
	drone.DrawGuide(1.0, vlk::Vec2{ 100.0, 100.0 }, vlk::Vec2{ 10.0, 0.0 });
	const std::vector<ArrowShape> shapes = arrows();
	ASSERT_EQ(shapes.size(), 6u);
	// Heading pi/2: the nose points right, and the command (1, 0) turns to (0, 1).
	EXPECT_LT(Nearest(shapes[0], vlk::Vec2{ 190.0, 100.0 }), 1e-3);
	EXPECT_LT(Nearest(shapes[1], vlk::Vec2{ 87.0, 197.0 }), 1e-3);
	EXPECT_NEAR(Nearest(shapes[0], vlk::Vec2{ 90.0, 100.0 }), 1.5, 1e-3);
	// The force is drawn as it is: it was turned in the flight step already.
	EXPECT_LT(Nearest(shapes[3], vlk::Vec2{ 81.0 + 30.0, 91.0 - 20.0 }), 1e-3);
}
