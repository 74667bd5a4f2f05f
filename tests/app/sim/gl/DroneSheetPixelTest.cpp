// Every drone picture at 50 px and 200 px over the field with its shadow, as the scene draws them, read back: each
// cell shows the drone, and its shadow lies below and to the right. The sheets are saved in the build tree
// (drone-sheet-<size>-<n>.png) for a look by eye.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>
#include "app/sim/Field.hpp"
#include "app/sim/PlayerShadow.hpp"
#include "app/sim/SpriteAnimation.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "engine/text/TextCodec.hpp"
#include "gl4/GLTestEngine.hpp"

namespace
{
	// Collects every player frame as a cell, lays the cells out in a grid and captures the same
	// grid three times with one more layer each time. Comparing the captures pixel by pixel
	// separates the layers: what changes from the first to the second is the drone, and what
	// darkens from the second to the third is its shadow. A cell's centre is set anew for each
	// sheet, before the drawing and the measuring that both read it.
	struct Cell
	{
		vlk::int32 pose;
		std::size_t frame;
		vlk::Vec2 centre;
	};

	void DrawField()
	{
		const Tarnwick::Field field;
		const vlk::Camera2D camera{ vlk::Vec2{ 0.0, 0.0 }, 1.0, vlk::CameraControl::None_ };
		// Lives until the function returns, so the camera applies to the field alone and the
		// drones drawn afterwards are placed in frame pixels.
		const auto transformer = camera.createTransformer();
		field.Draw(camera);
	}

	int Sum(const vlk::Color& c)
	{
		return int(c.r) + int(c.g) + int(c.b);
	}
}

TEST(GLDroneSheet, EveryPoseShowsItsDroneWithTheShadowBelowRight)
{
	auto& gl = vlk::test::GLTestEngine::Get();
	Tarnwick::SpriteAnimation sprite;
	sprite.LoadPlayerSprites(vlk::TextCodec::DecodeUTF8(VELKOR_BINARY_DIR "/generated/Hovrix/image/unit/player/"));
	std::vector<Cell> cells;
	for (const auto& [pose, frames] : sprite.frames)
	{
		for (std::size_t i = 0; i < frames.size(); ++i)
		{
			ASSERT_FALSE(frames[i].isEmpty()) << "pose " << pose << " frame " << i;
			cells.push_back(Cell{ pose, i, {} });
		}
	}
	ASSERT_EQ(cells.size(), 28u);

	for (const int size : { 50, 200 })
	{
		SCOPED_TRACE(size);
		// The shadow of a drone hovering at this height, as the scene places it.
		const double altitude = (size == 50) ? 10.0 : 50.0;
		// At size 50 and altitude 10 the offset is (12 + 1) * 50 / 200 = 3.25 px; at size 200 and
		// altitude 50 it is 61 px. The alphas are about 0.83 and 0.5.
		const double offset = (altitude * 1.2 + 1.0) * size / 200.0;
		const double shrink = 1.0 / (altitude * 0.0008 + 1.0);
		const double alpha = 1.0 / (altitude * 0.02 + 1.0);
		sprite.frameScale = size / 512.0;
		Tarnwick::PlayerShadow shadow;
		shadow.Build(sprite);
		// One set per 40 units of altitude: 10 picks set 0 and 50 picks set 1.
		Tarnwick::SpriteAnimation& set = shadow.sets[std::size_t(altitude / 40.0)];

		// Cells are one and a half sizes wide, which leaves room for the shadow. Size 50 gives 10
		// x 8 cells, so all 28 fit on one sheet; size 200 gives 2 x 2, so seven sheets.
		const int step = size * 3 / 2;
		const int columns = 800 / step;
		const int rows = 600 / step;
		for (std::size_t first = 0, sheet = 0; first < cells.size(); first += std::size_t(columns * rows), ++sheet)
		{
			const std::size_t last = std::min(cells.size(), first + std::size_t(columns * rows));
			for (std::size_t i = first; i < last; ++i)
			{
				const int k = int(i - first);
				cells[i].centre = vlk::Vec2{ step * (k % columns) + step / 2.0, step * (k / columns) + step / 2.0 };
			}
			// The field, the field and drones, then all three.
			std::vector<vlk::Image> captures;
			for (int layers = 0; layers < 3; ++layers)
			{
				DrawField();
				for (std::size_t i = first; i < last; ++i)
				{
					if (layers == 2)
					{
						set.animationId = cells[i].pose;
						// Drawn before the drone, which therefore covers the part of the shadow
						// beneath it.
						set.CurrentFrame().scaled(shrink).drawAt(
							cells[i].centre + vlk::Vec2{ offset, offset }, vlk::ColorF{ 0.0, 0.0, 0.0, alpha });
					}
					if (layers >= 1)
					{
						sprite.frames[cells[i].pose][cells[i].frame].scaled(sprite.frameScale).drawAt(cells[i].centre);
					}
				}
				captures.push_back(gl.captureFrame());
			}
			captures[2].save(vlk::TextCodec::DecodeUTF8(
				VELKOR_BINARY_DIR "/drone-sheet-" + std::to_string(size) + "-" + std::to_string(sheet) + ".png"));

			for (std::size_t i = first; i < last; ++i)
			{
				SCOPED_TRACE(testing::Message() << "pose " << cells[i].pose << " frame " << cells[i].frame);
				const vlk::Point c{ int(cells[i].centre.x), int(cells[i].centre.y) };
				int drone = 0;
				int shaded = 0;
				double sx = 0.0;
				double sy = 0.0;
				for (int y = c.y - step / 2; y < c.y + step / 2; ++y)
				{
					for (int x = c.x - step / 2; x < c.x + step / 2; ++x)
					{
						if (Sum(captures[1][y][x]) != Sum(captures[0][y][x]))
						{
							++drone;
						}
						// Counts only pixels darker by more than 12 over the three channels
						// together, so small rounding differences do not pass for shadow.
						if (Sum(captures[2][y][x]) + 12 < Sum(captures[1][y][x]))
						{
							++shaded;
							sx += x - c.x;
							sy += y - c.y;
						}
					}
				}
				EXPECT_GT(drone, size * size / 10) << "the drone covers a good part of its box";
				// Asserted because the two lines below divide by `shaded`.
				ASSERT_GT(shaded, size * size / 20) << "the shadow darkens the ground";
				// The mean place of the shaded pixels must lie at least a third of the offset from
				// the centre: about 1.1 px at size 50 and 20 px at size 200.
				EXPECT_GT(sx / shaded, offset / 3) << "the shadow falls to the right";
				EXPECT_GT(sy / shaded, offset / 3) << "the shadow falls below";
			}
		}
	}
}
