// Trails drawn through the OpenGL back end and read back: the ribbon covers the band its widths give, and a
// textured one runs the texture along its length.
#include "GLFrameTest.hpp"
#include "engine/image/Palette.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/Trail.hpp"

namespace vlk
{
	using test::Background;
	using test::RegionIs;

	namespace
	{
		class GLTrail : public test::GLFrameTest
		{};

		constexpr Color White{ 255, 255, 255, 255 };
	}

	TEST_F(GLTrail, StraightTrailCoversItsBand)
	{
		// Fresh points: relative age 0, so full width (half width 20) and full alpha.
		Trail trail;
		for (int i = 0; i < 5; ++i)
		{
			trail.add(Vec2{ 100.0 + (150.0 * i), 300.0 }, Palette::White, 20);
		}
		trail.draw();
		const Image frame = gl.captureFrame();
		EXPECT_TRUE(RegionIs(frame, Rect{ 100, 281, 600, 38 }, White));
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 800, 279 }, Background));
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 321, 800, 279 }, Background));
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 279, 99, 42 }, Background));
		EXPECT_TRUE(RegionIs(frame, Rect{ 701, 279, 99, 42 }, Background));
	}

	TEST_F(GLTrail, TextureRunsAlongTheTrail)
	{
		Image image{ 2, 1, Color{ 255, 0, 0 } };
		image[0][1] = Color{ 0, 0, 255 };
		const Texture texture{ image };
		ASSERT_FALSE(texture.isEmpty());
		Trail trail;
		trail.add(Vec2{ 100, 300 }, Palette::White, 20).add(Vec2{ 700, 300 }, Palette::White, 20);
		trail.draw(texture);
		const Image frame = gl.captureFrame();
		// u from 0 to 1 over the length; the linear sampler gives the pure texels over the first and last quarter.
		EXPECT_TRUE(RegionIs(frame, Rect{ 102, 283, 140, 34 }, Color{ 255, 0, 0 }, 2));
		EXPECT_TRUE(RegionIs(frame, Rect{ 558, 283, 140, 34 }, Color{ 0, 0, 255 }, 2));
		EXPECT_TRUE(RegionIs(frame, Rect{ 0, 0, 800, 279 }, Background));
	}
}
