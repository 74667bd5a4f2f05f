// The shadow textures made by the OpenGL back end from a frame of known alpha, read back from their targets.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "app/sim/PlayerShadow.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/gl4/CTexture_GL4.hpp"
#include "engine/render/texture/Texture.hpp"
#include "gl4/GLTestEngine.hpp"

namespace
{
	struct Stats
	{
		bool white = true;
		int peak = 0;
		double cx = 0.0;
		double cy = 0.0;
	};

	Stats Measure(const vlk::Image& image)
	{
		Stats s;
		double sum = 0.0;
		for (int y = 0; y < image.height(); ++y)
		{
			for (int x = 0; x < image.width(); ++x)
			{
				const vlk::Color c = image[y][x];
				if (c.a > 0 && (c.r != 255 || c.g != 255 || c.b != 255))
				{
					s.white = false;
				}
				s.peak = std::max(s.peak, int(c.a));
				sum += c.a;
				s.cx += c.a * (x + 0.5);
				s.cy += c.a * (y + 0.5);
			}
		}
		s.cx /= sum;
		s.cy /= sum;
		return s;
	}
}

TEST(GLShadow, SilhouetteKeepsTheAlphaAndTheBlursShrinkAndSoftenIt)
{
	auto& gl = vlk::test::GLTestEngine::Get();
	// 64 x 64, a soft off-centre blob of peak alpha 200 in a dark colour: it survives every down-sampling, and
	// every blur lowers its peak.
	vlk::Image picture{ 64, 64, vlk::Color{ 0, 0, 0, 0 } };
	for (int y = 0; y < 64; ++y)
	{
		for (int x = 0; x < 64; ++x)
		{
			const double r2 = (x + 0.5 - 24.0) * (x + 0.5 - 24.0) + (y + 0.5 - 28.0) * (y + 0.5 - 28.0);
			picture[y][x] = vlk::Color{ 10, 20, 30, vlk::uint8(std::lround(200.0 * std::exp(-r2 / 120.0))) };
		}
	}
	const vlk::Texture frame{ picture };
	const auto textures = Tarnwick::PlayerShadow::MakeShadowTextures(frame);
	ASSERT_EQ(textures.size(), 5u);
	static_cast<void>(gl.captureFrame());

	vlk::Image silhouette;
	gl.texture().readRT(textures[0].id(), silhouette);
	ASSERT_EQ(silhouette.size(), (vlk::Point{ 128, 128 }));
	for (int y = 0; y < 128; ++y)
	{
		for (int x = 0; x < 128; ++x)
		{
			const vlk::Color c = silhouette[y][x];
			ASSERT_EQ(c.r, 255) << x << ", " << y;
			ASSERT_EQ(c.b, 255) << x << ", " << y;
			const bool inside = (x >= 32 && x < 96 && y >= 32 && y < 96);
			const int expected = inside ? picture[y - 32][x - 32].a : 0;
			ASSERT_NEAR(int(c.a), expected, 1) << x << ", " << y;
		}
	}
	const Stats sharp = Measure(silhouette);
	int divisor = 2;
	for (std::size_t i = 1; i < 5; ++i, divisor *= 2)
	{
		SCOPED_TRACE(divisor);
		vlk::Image blurred;
		gl.texture().readRT(textures[i].id(), blurred);
		ASSERT_EQ(blurred.size(), (vlk::Point{ 128 / divisor, 128 / divisor }));
		const Stats s = Measure(blurred);
		EXPECT_TRUE(s.white);
		EXPECT_LT(s.peak, sharp.peak);
		EXPECT_NEAR(s.cx, sharp.cx / divisor, 1.0);
		EXPECT_NEAR(s.cy, sharp.cy / divisor, 1.0);
	}
}
