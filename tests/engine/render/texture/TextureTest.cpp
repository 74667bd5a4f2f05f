/*
 * Tests the Texture handle from creation to release: textures made from images, files and named
 * assets, the regions and shapes they produce, and their plain and clipped draws. The fake
 * component logs creations and releases, the monitor counts created textures, and the logging
 * renderer keeps the draws. An ID of 0 means the null texture, which is what a failed creation
 * leaves in the handle, and such a handle can still be queried and drawn. The last test runs
 * without an engine and expects each kind of texture to end the process with an error.
 */
#include <gtest/gtest.h>
#include "engine/core/engine/TextureAsset.hpp"
#include "engine/image/IVelkorImageDecoder.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/Palette.hpp"
#include "engine/render/texture/DynamicTexture.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "support/RenderDoubles.hpp"

using namespace vlk;
using test::ExpectRect;
using test::FakeTexture;

namespace
{
	class Textures : public ::testing::Test
	{
	protected:
		// Rebuilt for each test, so the first ID is 1 again and the counts start afresh.
		test::RenderTestEngine engine;

		FakeTexture& fake() { return engine.textures(); }

		test::LoggingRenderer2D& r2d() { return engine.renderer2D(); }

		/// A handle of a texture of that size in the fake component.
		Texture make(const Point size, const TextureDesc desc = TextureDesc::Unmipped,
			const TextureFormat format = TextureFormat::R8G8B8A8_Unorm)
		{
			return test::WithID<Texture>(fake().add(size, FakeTexture::Kind::Image, format, desc));
		}
	};
}

TEST_F(Textures, ImageTextureCreatesOnceAndCountsACreation)
{
	const Image image{ 8, 4, Color{ 1, 2, 3, 255 } };
	const Texture texture{ image, TextureDesc::MippedSRGB };
	EXPECT_NE(texture.id(), 0u);
	// The desc appears as its number, 3 for MippedSRGB. One call does everything; no separate mip
	// generation follows.
	EXPECT_EQ(fake().changes(), (std::vector<std::string>{ "create 8x4 desc 3 -> 1" }));
	EXPECT_EQ(engine.monitor().created, 1);
	EXPECT_EQ(texture.size(), Point(8, 4));
	EXPECT_TRUE(texture.srgbSampling());

	// The levels halve from the 8 x 4 image: 4 x 2, then 2 x 1. The log counts only these two, not
	// the base image.
	const Texture withMips{ image, Array<Image>{ Image{ 4, 2 }, Image{ 2, 1 } }, TextureDesc::Mipped };
	EXPECT_EQ(fake().changes().back(), "create 8x4 mips 2 desc 2 -> 2");
	EXPECT_EQ(engine.monitor().created, 2);
}

TEST_F(Textures, EmptyImageGivesTheNullTextureAndStillCountsACreation)
{
	const Texture texture{ Image{} };
	// An empty image is not reported as an error; the handle just ends up with ID 0.
	EXPECT_TRUE(texture.isEmpty());
	EXPECT_EQ(engine.monitor().created, 1);
	// Now even a valid image fails, which covers the second way to an empty handle.
	fake().failCreations = true;
	const Texture failed{ Image{ 2, 2 } };
	EXPECT_TRUE(failed.isEmpty());
	EXPECT_EQ(engine.monitor().created, 2);

	// An empty handle asks about the null texture.
	EXPECT_EQ(texture.size(), FakeTexture::NullSize);
	EXPECT_EQ(Texture{}.id(), 0u);
	EXPECT_EQ(engine.monitor().created, 2) << "the default handle creates nothing";
}

TEST_F(Textures, FilesAreDecodedThenCreatedAsImages)
{
	// The decoder has to be initialised before the first texture is made from a file.
	VELKOR_ENGINE(ImageDecoder)->init();
	const String shadow{ U"/engine/texture/box-shadow/8.png" };
	const Texture fromFile{ shadow, TextureDesc::Mipped };
	EXPECT_EQ(fromFile.size(), Point(8, 8));
	// The first path gives the colour, the second the alpha.
	const Texture withAlpha{ shadow, shadow };
	// Here a fixed colour takes the place of the colour image, and the file supplies the alpha.
	const Texture tinted{ Color{ 10, 20, 30 }, shadow };
	EXPECT_EQ(tinted.size(), Point(8, 8));
	EXPECT_EQ(fake().changes(),
		(std::vector<std::string>{ "create 8x8 desc 2 -> 1", "create 8x8 desc 0 -> 2", "create 8x8 desc 0 -> 3" }));

	// A file that does not decode gives the null texture, and the creation still counts.
	const Texture missing{ String{ U"/engine/texture/none.png" } };
	EXPECT_TRUE(missing.isEmpty());
	// The failed decode still reaches the component as a 0 x 0 image, which gets ID 0.
	EXPECT_EQ(fake().changes().back(), "create 0x0 desc 0 -> 0");
	// Three textures that loaded and one that did not.
	EXPECT_EQ(engine.monitor().created, 4);
}

TEST_F(Textures, NamedTextureAssetsLoadFromTheirFirstSource)
{
	VELKOR_ENGINE(ImageDecoder)->init();
	const String shadow{ U"/engine/texture/box-shadow/8.png" };

	TextureAssetData pathOnly{ shadow, TextureDesc::Mipped };
	EXPECT_TRUE(TextureAssetData::DefaultLoad(pathOnly, U""));
	EXPECT_EQ(pathOnly.texture.size(), Point(8, 8));

	TextureAssetData both{ shadow, TextureDesc::Mipped };
	// With both paths set, the main path and the alpha path go into a single texture, made with
	// the asset's own desc.
	both.secondaryPath = shadow;
	EXPECT_TRUE(TextureAssetData::DefaultLoad(both, U""));

	// The alpha image alone takes the colour and no mips, whatever the desc.
	TextureAssetData alphaOnly;
	alphaOnly.secondaryPath = shadow;
	alphaOnly.desc = TextureDesc::Mipped;
	EXPECT_TRUE(TextureAssetData::DefaultLoad(alphaOnly, U""));
	// One creation for each asset. The third shows desc 0 although Mipped was set.
	EXPECT_EQ(fake().changes(),
		(std::vector<std::string>{ "create 8x8 desc 2 -> 1", "create 8x8 desc 2 -> 2", "create 8x8 desc 0 -> 3" }));

	// Loaded already: nothing is created again.
	EXPECT_TRUE(TextureAssetData::DefaultLoad(pathOnly, U""));
	EXPECT_EQ(fake().changes().size(), 3u);

	TextureAssetData none;
	// With neither path set there is nothing to load, and the result is false.
	EXPECT_FALSE(TextureAssetData::DefaultLoad(none, U""));
	TextureAssetData missing{ U"/engine/texture/none.png", TextureDesc::Unmipped };
	// A file that does not decode makes the load fail, whereas the Texture constructor only leaves
	// an empty handle.
	EXPECT_FALSE(TextureAssetData::DefaultLoad(missing, U""));
	EXPECT_TRUE(missing.texture.isEmpty());
}

TEST_F(Textures, LastCopyReleasesTheIDInTheComponent)
{
	// Optionals let the test end each handle at a chosen point instead of at the end of the scope.
	std::optional<Texture> a{ Texture{ Image{ 2, 2 } } };
	const TextureID id = a->id();
	std::optional<Texture> b{ *a };
	a.reset();
	// The second handle shares the ID, so the entry must outlive the first.
	EXPECT_EQ(fake().entries.count(id), 1u);
	b.reset();
	// Only the last handle to go sends the release, and the component then drops the entry.
	EXPECT_EQ(fake().changes().back(), "release " + std::to_string(id));
	EXPECT_EQ(fake().entries.count(id), 0u);
}

TEST_F(Textures, DescQueries)
{
	struct Case
	{
		TextureDesc desc;
		bool mip;
		bool sdf;
	};
	for (const auto& c : { Case{ TextureDesc::Unmipped, false, false }, Case{ TextureDesc::UnmippedSRGB, false, false },
			 Case{ TextureDesc::Mipped, true, false }, Case{ TextureDesc::MippedSRGB, true, false },
			 Case{ TextureDesc::SDF, false, true } })
	{
		const Texture t = make({ 4, 4 }, c.desc);
		EXPECT_EQ(t.hasMipMap(), c.mip) << int(c.desc);
		EXPECT_EQ(t.isSDF(), c.sdf) << int(c.desc);
	}
	// The same desc is used here and below, so the sRGB answer of the second texture can come only
	// from its format.
	EXPECT_FALSE(make({ 4, 4 }).srgbSampling());
	EXPECT_TRUE(make({ 4, 4 }, TextureDesc::Unmipped, TextureFormat::R8G8B8A8_Unorm_SRGB).srgbSampling());
}

TEST_F(Textures, RegionProperties)
{
	const Texture t = make({ 200, 50 });
	EXPECT_EQ(t.region(), Rect(0, 0, 200, 50));
	// Integer positions give an integer Rect; the fractional ones below give a RectF.
	EXPECT_EQ(t.region(3, 4), Rect(3, 4, 200, 50));
	EXPECT_EQ(t.region(1.5, 2.5), RectF(1.5, 2.5, 200, 50));
	// The point is the centre: 100 - 200 / 2 = 0 and 100 - 50 / 2 = 75.
	EXPECT_EQ(t.regionAt(100.0, 100.0), RectF(0, 75, 200, 50));
	EXPECT_EQ(t.width(), 200);
	EXPECT_EQ(t.height(), 50);
}

TEST_F(Textures, RegionProducers)
{
	// An expected region: uv holds left, top, right and bottom edges, and size is the drawing size
	// in pixels.
	struct Case
	{
		const char* name;
		TextureRegion region;
		FloatRect uv;
		Float2 size;
	};
	const Texture t200x50 = make({ 200, 50 });
	const Texture t50x20 = make({ 50, 20 });
	// A single size keeps the proportions: 200 x 50 halves to 100 x 25. A fit takes the smaller
	// ratio: 50 x 20 into 100 x 10 gives min(2, 0.5), so 25 x 10. Texel arguments are divided by
	// the texture size, so (20, 10, 40, 30) ends at 60 / 200 = 0.3 and 40 / 50 = 0.8. Repeating
	// and mapping let the UV pass 1: mapping onto 400 x 25 gives 400 / 200 = 2 and 25 / 50 = 0.5.
	const Case cases[] = {
		{ "resized(100)", t200x50.resized(100), { 0, 0, 1, 1 }, { 100, 25 } },
		{ "resized(30, 40)", t200x50.resized(30, 40), { 0, 0, 1, 1 }, { 30, 40 } },
		{ "fitted(100, 100, false)", t50x20.fitted(100, 100, false), { 0, 0, 1, 1 }, { 50, 20 } },
		{ "fitted(100, 100)", t50x20.fitted(100, 100), { 0, 0, 1, 1 }, { 100, 40 } },
		{ "fitted(100, 10)", t50x20.fitted(100, 10), { 0, 0, 1, 1 }, { 25, 10 } },
		{ "operator()(20, 10, 40, 30)", t200x50(20, 10, 40, 30), { 0.1f, 0.2f, 0.3f, 0.8f }, { 40, 30 } },
		{ "operator()(RectF)", t200x50(RectF{ 20, 10, 40, 30 }), { 0.1f, 0.2f, 0.3f, 0.8f }, { 40, 30 } },
		{ "uv(0.25, 0.5, 0.5, 0.5)", t200x50.uv(0.25, 0.5, 0.5, 0.5), { 0.25f, 0.5f, 0.75f, 1.0f }, { 100, 25 } },
		{ "mirrored()", t200x50.mirrored(), { 1, 0, 0, 1 }, { 200, 50 } },
		{ "mirrored(false)", t200x50.mirrored(false), { 0, 0, 1, 1 }, { 200, 50 } },
		{ "flipped()", t200x50.flipped(), { 0, 1, 1, 0 }, { 200, 50 } },
		{ "flipped(false)", t200x50.flipped(false), { 0, 0, 1, 1 }, { 200, 50 } },
		{ "scaled(0.5, 2)", t200x50.scaled(0.5, 2), { 0, 0, 1, 1 }, { 100, 100 } },
		{ "repeated(3, 2)", t200x50.repeated(3, 2), { 0, 0, 3, 2 }, { 600, 100 } },
		{ "mapped(400, 25)", t200x50.mapped(400, 25), { 0, 0, 2, 0.5f }, { 400, 25 } },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		ExpectRect(c.region.uvRect, c.uv);
		// Allows for the last-digit rounding of float arithmetic, which an exact comparison would
		// not.
		EXPECT_FLOAT_EQ(c.region.size.x, c.size.x);
		EXPECT_FLOAT_EQ(c.region.size.y, c.size.y);
	}
	// A region carries the same texture ID and creates no texture of its own.
	EXPECT_EQ(t200x50.mirrored().texture.id(), t200x50.id());
}

TEST_F(Textures, ShapeProducers)
{
	const Texture t = make({ 40, 20 });
	const TexturedQuad rotated = t.rotated(0.0);
	// An angle of zero leaves the corners in place and shows their order, clockwise from the top
	// left.
	EXPECT_EQ(rotated.quad, Quad(Vec2{ 0, 0 }, Vec2{ 40, 0 }, Vec2{ 40, 20 }, Vec2{ 0, 20 }));
	EXPECT_EQ(rotated.center, Float2(20, 10));
	// The given point becomes the centre of the quad, in place of the texture's own middle at (20,
	// 10).
	EXPECT_EQ(t.rotatedAt(5, 6, 0.0).center, Float2(5, 6));

	const TexturedRoundRect part = t.rounded(10, 5, 20, 10, 3);
	// The first four arguments pick a part of the texture, not a place on the screen, so the shape
	// itself starts at (0, 0).
	EXPECT_EQ(part.rect, RoundRect(0, 0, 20, 10, 3));
	// The part spans 10 / 40 to 30 / 40 across and 5 / 20 to 15 / 20 down.
	ExpectRect(part.uvRect, { 0.25f, 0.25f, 0.75f, 0.75f });
	EXPECT_EQ(t.rounded(4).rect, RoundRect(0, 0, 40, 20, 4));
}

TEST_F(Textures, DrawAndDrawAtHandTheRectangleAndColours)
{
	const Texture t = make({ 30, 20 });
	const ColorF tint{ 0.5, 0.25, 1, 0.75 };

	EXPECT_EQ(t.draw(10.5, 20, tint), RectF(10.5, 20, 30, 20));
	// Centred on the point: 100 - 15 = 85 and 100 - 10 = 90.
	EXPECT_EQ(t.drawAt(Vec2{ 100, 100 }), RectF(85, 90, 30, 20));
	// Four colours, one for each corner, and no position, so the texture is drawn at (0, 0).
	EXPECT_EQ(t.draw(Palette::Red, Palette::Green, Palette::Blue, Palette::White), RectF(0, 0, 30, 20));

	const auto& calls = r2d().texturedRects;
	ASSERT_EQ(calls.size(), 3u);
	EXPECT_EQ(calls[0].texture, t.id());
	ExpectRect(calls[0].rect, { 10.5f, 20, 40.5f, 40 });
	ExpectRect(calls[0].uv, { 0, 0, 1, 1 });
	EXPECT_EQ(calls[0].colors[0], Float4(0.5f, 0.25f, 1, 0.75f));
	// Tells a draw with a single tint from one with a colour for each corner.
	EXPECT_FALSE(calls[0].cornerColors);
	ExpectRect(calls[1].rect, { 85, 90, 115, 110 });
	EXPECT_EQ(calls[1].colors[0], Float4(1, 1, 1, 1));
	EXPECT_TRUE(calls[2].cornerColors);
	// Palette::Green has a green value of 128, not 255.
	EXPECT_EQ(calls[2].colors[1], Float4(0, 128 / 255.0f, 0, 1));
	EXPECT_EQ(calls[2].colors[2], Float4(0, 0, 1, 1));

	// One draw records one textured draw with the texture on pixel slot 0.
	EXPECT_EQ(engine.recorder().getCurrentPSTextures()[0], static_cast<int64>(t.id()));
}

TEST_F(Textures, RightAndBottomAreFormedInDouble)
{
	// 0.1 + 30 rounds differently when formed in float from a rounded 0.1.
	const Texture t = make({ 30, 20 });
	// Near 1e7 neighbouring floats are 1 apart, so the half is there only as long as the position
	// stays a double.
	t.draw(0.1, 1e7 + 0.5);
	const auto& call = r2d().texturedRects.back();
	// The expected edge is added up in double and narrowed once; the comparison is exact, without
	// a tolerance.
	EXPECT_EQ(call.rect.right, static_cast<float>(0.1 + 30.0));
	EXPECT_EQ(call.rect.bottom, static_cast<float>(1e7 + 0.5 + 20.0));
}

TEST_F(Textures, EmptyTextureDrawsAtTheNullTexturesSize)
{
	const Texture empty = test::WithID<Texture>(0);
	// The returned rectangle has the null texture's size, because a size query on ID 0 answers for
	// that texture.
	EXPECT_EQ(empty.draw(1, 2), RectF(1, 2, FakeTexture::NullSize.x, FakeTexture::NullSize.y));
	ASSERT_EQ(r2d().texturedRects.size(), 1u);
	// The draw is not skipped: the renderer receives it with texture ID 0.
	EXPECT_EQ(r2d().texturedRects[0].texture, 0u);
}

TEST_F(Textures, ClipThatMissesDrawsNothing)
{
	const Texture t = make({ 10, 10 });
	// On a miss the zero-sized result sits at the larger of the two left edges and the larger of
	// the two top edges: 20 against 0, and 5 against 0.
	EXPECT_EQ(t.drawClipped(0, 0, RectF{ 20, 5, 10, 10 }), RectF(20, 5, 0, 0));
	EXPECT_EQ(t.drawClipped(50, 60, RectF{ 0, 0, 10, 10 }), RectF(50, 60, 0, 0));
	// Touching edges do not overlap.
	EXPECT_EQ(t.drawClipped(0, 0, RectF{ 10, 0, 5, 5 }), RectF(10, 0, 0, 0));
	EXPECT_TRUE(r2d().texturedRects.empty());
}

TEST_F(Textures, ClipThatCutsTwoEdges)
{
	const Texture t = make({ 20, 10 });
	// The texture covers (10, 10) .. (30, 20); the clip keeps (15, 12) .. (30, 20).
	EXPECT_EQ(t.drawClipped(10, 10, RectF{ 15, 12, 100, 100 }), RectF(15, 12, 15, 8));
	ASSERT_EQ(r2d().texturedRects.size(), 1u);
	ExpectRect(r2d().texturedRects[0].rect, { 15, 12, 30, 20 });
	// Cut off are 5 of 20 pixels on the left and 2 of 10 at the top, so the UV starts at 0.25 and
	// 0.2.
	ExpectRect(r2d().texturedRects[0].uv, { 0.25f, 0.2f, 1, 1 });

	// drawAtClipped centres first; the right and bottom edges cut this time.
	EXPECT_EQ(t.drawAtClipped(0, 0, RectF{ -100, -100, 105, 103 }), RectF(-10, -5, 15, 8));
	// Centred on the origin, the texture covers (-10, -5) .. (10, 5), and the clip ends at (5, 3).
	// That leaves 15 of 20 and 8 of 10 pixels, so 0.75 and 0.8.
	ExpectRect(r2d().texturedRects[1].uv, { 0, 0, 0.75f, 0.8f });
}

namespace
{
	// This function and the four after it each construct one kind of texture for the exit test
	// below. They must run without an engine, because the constructor itself is expected to end
	// the process.
	void MakeDefaultTexture()
	{
		const Texture t;
	}

	void MakeImageTexture()
	{
		const Texture t{ Image{ 2, 2 } };
	}

	void MakeRenderTexture()
	{
		const RenderTexture t(Point{ 8, 8 }, ColorF{ 0.0 });
	}

	void MakeDynamicTexture()
	{
		const DynamicTexture t(8u, 8u);
	}

	void MakeFileTexture()
	{
		// The path is the one that loads in the file test above, so the missing engine is the only
		// reason to fail.
		const Texture t{ String{ U"/engine/texture/box-shadow/8.png" } };
	}
}

// A plain TEST without the fixture, so no engine is set up for it. EXPECT_EXIT runs each function
// in a child process, which keeps the expected exit from ending the test program, and matches the
// pattern against the child's error output.
TEST(TextureWithoutEngine, EveryKindReportsErrorTwoHundredAndExits)
{
	EXPECT_EXIT(MakeDefaultTexture(), testing::ExitedWithCode(1), "E200.*Variables of type Texture ");
	EXPECT_EXIT(MakeImageTexture(), testing::ExitedWithCode(1), "E200.*Variables of type Texture ");
	// The message must name the type the caller wrote. The words before the name keep
	// RenderTexture from passing as Texture.
	EXPECT_EXIT(MakeRenderTexture(), testing::ExitedWithCode(1), "E200.*Variables of type RenderTexture ");
	EXPECT_EXIT(MakeDynamicTexture(), testing::ExitedWithCode(1), "E200.*Variables of type DynamicTexture ");
	EXPECT_EXIT(MakeFileTexture(), testing::ExitedWithCode(1), "E200.*Variables of type Texture ");
}
