// The shadow textures made by the OpenGL back end from a frame of known alpha, read back from their targets, and
// the kept parts of their canvases drawn against the canvases themselves.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "app/sim/PlayerShadow.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/gl4/CTexture_GL4.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/text/TextCodec.hpp"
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

	vlk::Image Read(const vlk::RenderTexture& texture)
	{
		vlk::Image image;
		vlk::test::GLTestEngine::Get().texture().readRT(texture.id(), image);
		return image;
	}

	/// The canvases a frame's shadow textures are cut from: the silhouette, then its blurs.
	std::vector<vlk::RenderTexture> Canvases(const vlk::Texture& frame, const vlk::Point& size)
	{
		std::vector<vlk::RenderTexture> canvases{ Tarnwick::PlayerShadow::MakeSilhouette(frame, size) };
		for (const vlk::int32 divisor : Tarnwick::PlayerShadow::BlurDivisors)
		{
			canvases.push_back(Tarnwick::PlayerShadow::MakeBlurred(canvases.front(), divisor));
		}
		return canvases;
	}

	vlk::int32 Divisor(const std::size_t i)
	{
		return (i == 0) ? 1 : Tarnwick::PlayerShadow::BlurDivisors[i - 1];
	}

	/// A picture whose alpha reaches every edge, of odd width.
	vlk::Image EdgeToEdge()
	{
		vlk::Image picture{ 63, 50, vlk::Color{ 0, 0, 0, 0 } };
		for (int y = 0; y < picture.height(); ++y)
		{
			for (int x = 0; x < picture.width(); ++x)
			{
				picture[y][x] = vlk::Color{ 90, 60, 30, vlk::uint8(((x * 7 + y * 13) % 5 == 0) ? 255 : 40 + (x * y) % 200) };
			}
		}
		return picture;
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

	// The silhouette: the frame and a one-texel transparent border, centred as on its 128 x 128 canvas.
	const vlk::Image silhouette = Read(textures[0]);
	ASSERT_EQ(silhouette.size(), (vlk::Point{ 66, 66 }));
	for (int y = 0; y < 66; ++y)
	{
		for (int x = 0; x < 66; ++x)
		{
			const vlk::Color c = silhouette[y][x];
			ASSERT_EQ(c.r, 255) << x << ", " << y;
			ASSERT_EQ(c.b, 255) << x << ", " << y;
			const bool inside = (x >= 1 && x < 65 && y >= 1 && y < 65);
			const int expected = inside ? picture[y - 1][x - 1].a : 0;
			ASSERT_NEAR(int(c.a), expected, 1) << x << ", " << y;
		}
	}
	const Stats sharp = Measure(silhouette);
	// Centres on the 128 x 128 canvas.
	const double sharpX = sharp.cx + 31.0;
	const double sharpY = sharp.cy + 31.0;
	for (std::size_t i = 1; i < 5; ++i)
	{
		const int divisor = Divisor(i);
		SCOPED_TRACE(divisor);
		const vlk::Image blurred = Read(textures[i]);
		const int canvas = 128 / divisor;
		ASSERT_EQ(blurred.size(), (vlk::Point{ std::min(canvas, 64 / divisor + 14), std::min(canvas, 64 / divisor + 14) }));
		const double offset = (canvas - blurred.width()) / 2.0;
		const Stats s = Measure(blurred);
		EXPECT_TRUE(s.white);
		EXPECT_LT(s.peak, sharp.peak);
		EXPECT_NEAR(s.cx + offset, sharpX / divisor, 1.0);
		EXPECT_NEAR(s.cy + offset, sharpY / divisor, 1.0);
	}
}

TEST(GLShadow, KeptPartsHoldAllOfTheirCanvasesAlphaAndDrawTheSamePixels)
{
	auto& gl = vlk::test::GLTestEngine::Get();
	const vlk::Image drone{ vlk::TextCodec::DecodeUTF8(VELKOR_BINARY_DIR "/generated/Hovrix/image/unit/player/left.png") };
	ASSERT_EQ(drone.size(), (vlk::Point{ 512, 512 }));
	// The drone's canvas is the frame and 128 texels on either side; the odd picture keeps twice its size.
	EXPECT_EQ(Tarnwick::PlayerShadow::CanvasSize(drone.size()), (vlk::Point{ 768, 768 }));
	EXPECT_EQ(Tarnwick::PlayerShadow::CanvasSize(vlk::Point{ 63, 50 }), (vlk::Point{ 126, 100 }));
	for (const vlk::Image& picture : { drone, EdgeToEdge() })
	{
		SCOPED_TRACE(picture.width());
		const vlk::Texture frame{ picture, vlk::TextureDesc::Mipped };
		// On twice the frame's size, and on the smaller canvas the textures are made on.
		const vlk::Point doubled{ picture.width() * 2, picture.height() * 2 };
		const std::vector<vlk::RenderTexture> canvases = Canvases(frame, doubled);
		const std::vector<vlk::RenderTexture> trimmed = Canvases(frame, Tarnwick::PlayerShadow::CanvasSize(picture.size()));
		const auto kept = Tarnwick::PlayerShadow::MakeShadowTextures(frame);
		ASSERT_EQ(kept.size(), canvases.size());
		static_cast<void>(gl.captureFrame());
		for (std::size_t i = 0; i < kept.size(); ++i)
		{
			SCOPED_TRACE(i);
			const vlk::Image whole = Read(canvases[i]);
			const vlk::Image part = Read(kept[i]);
			const vlk::Image smaller = Read(trimmed[i]);
			const int tx = (whole.width() - smaller.width()) / 2;
			const int ty = (whole.height() - smaller.height()) / 2;
			for (int y = 0; y < smaller.height(); ++y)
			{
				for (int x = 0; x < smaller.width(); ++x)
				{
					ASSERT_EQ(smaller[y][x].a, whole[y + ty][x + tx].a) << "the smaller canvas at " << x << ", " << y;
				}
			}
			ASSERT_EQ(part.size(), Tarnwick::PlayerShadow::ShownSize(picture.size(), whole.size(), Divisor(i)));
			ASSERT_EQ((whole.width() - part.width()) % 2, 0);
			ASSERT_EQ((whole.height() - part.height()) % 2, 0);
			const int ox = (whole.width() - part.width()) / 2;
			const int oy = (whole.height() - part.height()) / 2;
			for (int y = 0; y < whole.height(); ++y)
			{
				for (int x = 0; x < whole.width(); ++x)
				{
					const bool inPart = (x >= ox && x < ox + part.width() && y >= oy && y < oy + part.height());
					if (inPart)
					{
						ASSERT_EQ(part[y - oy][x - ox].a, whole[y][x].a) << x << ", " << y;
					}
					else
					{
						ASSERT_EQ(whole[y][x].a, 0) << "alpha outside the kept part at " << x << ", " << y;
					}
				}
			}
			// Its border is transparent, so the filtering at its edges finds what the canvas has there.
			for (int x = 0; x < part.width() && part.size() != whole.size(); ++x)
			{
				ASSERT_EQ(part[0][x].a, 0);
				ASSERT_EQ(part[part.height() - 1][x].a, 0);
			}
		}
		if (picture.width() != 512)
		{
			// Minified without mipmaps, its noise turns a rounding of the coordinates into any difference.
			continue;
		}
		// Drawn as the scene draws a shadow set (centred, shrunk or grown, turned, black at an alpha): the same frame.
		const struct
		{
			double scale;
			double angle;
		} draws[] = { { 0.1, 0.0 }, { 0.23, 0.7 }, { 1.0, 0.0 }, { 0.61, 2.9 }, { 1.7, -1.2 } };
		for (std::size_t i = 0; i < kept.size(); ++i)
		{
			for (const auto& d : draws)
			{
				SCOPED_TRACE(testing::Message() << "texture " << i << " scale " << d.scale << " angle " << d.angle);
				const double scale = d.scale * Divisor(i);
				std::vector<vlk::Image> frames;
				for (const vlk::RenderTexture* texture : { &canvases[i], &kept[i] })
				{
					vlk::Rect{ 0, 0, 800, 600 }.draw(vlk::ColorF{ 0.45, 0.62, 0.33 });
					vlk::TextureRegion{ *texture }.scaled(scale).rotated(d.angle).drawAt(
						vlk::Vec2{ 400.3, 299.6 }, vlk::ColorF{ 0.0, 0.0, 0.0, 0.8 });
					frames.push_back(gl.captureFrame());
				}
				int most = 0;
				int differing = 0;
				int shaded = 0;
				for (int y = 0; y < frames[0].height(); ++y)
				{
					for (int x = 0; x < frames[0].width(); ++x)
					{
						const vlk::Color a = frames[0][y][x];
						const vlk::Color b = frames[1][y][x];
						const int d = std::max({ std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b) });
						most = std::max(most, d);
						differing += (d != 0);
						shaded += (a.g != 158);
					}
				}
				// Only the rounding of the texture coordinates differs (a canvas spans more of them).
				EXPECT_LE(most, 1);
				EXPECT_LE(differing * 100, shaded) << differing << " of " << shaded;
			}
		}
	}
}
