// The field drawn by the OpenGL back end under Xvfb, read back from the frame.
#include <gtest/gtest.h>
#include <cstdlib>
#include "app/sim/Field.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "gl4/GLTestEngine.hpp"

namespace
{
	::testing::AssertionResult Near(
		const vlk::Image& frame, const int x, const int y, const int r, const int g, const int b)
	{
		// The image is indexed by row first, then column. Each channel may be off by 1, which
		// allows for rounding in the blending.
		const vlk::Color c = frame[y][x];
		if (std::abs(c.r - r) <= 1 && std::abs(c.g - g) <= 1 && std::abs(c.b - b) <= 1)
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure()
			<< "(" << x << ", " << y << ") is (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << "), expected ("
			<< r << ", " << g << ", " << b << ")";
	}

	vlk::Image DrawField(const vlk::Vec2& centre, const double scale)
	{
		auto& gl = vlk::test::GLTestEngine::Get();
		const Tarnwick::Field field;
		const vlk::Camera2D camera{ centre, scale, vlk::CameraControl::None_ };
		{
			// The inner scope ends the camera's transform before the frame is captured.
			const auto transformer = camera.createTransformer();
			field.Draw(camera);
		}
		return gl.captureFrame();
	}
}

TEST(GLField, GroundGridAndRingsAtTheOrigin)
{
	const vlk::Image frame = DrawField(vlk::Vec2{ 0.0, 0.0 }, 1.0);
	ASSERT_EQ(frame.width(), 800);
	// The camera's centre lands on pixel (400, 300), so at scale 1 pixel (550, 320) is the point
	// (150, 20), about 151 from the origin and still on the ring's stroke.
	EXPECT_TRUE(Near(frame, 510, 320, 204, 204, 179)) << "the ground";
	EXPECT_TRUE(Near(frame, 400, 320, 235, 235, 235)) << "the 500-grid line through x = 0";
	EXPECT_TRUE(Near(frame, 550, 320, 235, 235, 235)) << "the radius-150 ring";
}

TEST(GLField, TheSquareCourseFromFarther)
{
	const vlk::Image frame = DrawField(vlk::Vec2{ -3500.0, 0.0 }, 0.3);
	// At scale 0.3 a pixel spans 3.33 units: x = 500 is -3500 + 100 / 0.3, about -3167, and x =
	// 420 is about -3433.
	EXPECT_TRUE(Near(frame, 500, 300, 235, 235, 235)) << "the centre bar";
	EXPECT_TRUE(Near(frame, 420, 310, 204, 204, 179)) << "the helipad disc";
}
