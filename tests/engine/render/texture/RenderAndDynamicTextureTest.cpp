/*
 * Checks which calls render textures and dynamic textures make on the texture component, and in
 * what order. The fake component writes each change as a line of text with its arguments and, for
 * a creation, the ID it gave; the tests compare those lines exactly. Flags on the fake make
 * creations fail or the texture busy. The refusals come in two kinds, those the handle decides
 * without a call and those the component returns, and the log tells them apart.
 */
#include <gtest/gtest.h>
#include "engine/image/Image.hpp"
#include "engine/render/texture/DynamicTexture.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "support/RenderDoubles.hpp"

using namespace vlk;
using test::FakeTexture;
using Calls = std::vector<std::string>;

namespace
{
	class ChangingTextures : public ::testing::Test
	{
	protected:
		// A member of the fixture, so it exists before the test body runs and outlives the texture
		// handles declared there, which still need the component when they are destroyed.
		test::RenderTestEngine engine;

		FakeTexture& fake() { return engine.textures(); }

		// Returns the log lines written after the first start ones: with 3 lines and a start of 1,
		// the last 2. A start past the end is cut to the length and gives an empty list.
		Calls changesSince(const size_t start) const
		{
			// Both iterators below must come from one list, so the log is held in a local first.
			const Calls all = engine.textures().changes();
			return Calls(all.begin() + static_cast<std::ptrdiff_t>(std::min(start, all.size())), all.end());
		}
	};
}

TEST_F(ChangingTextures, RenderTextureIsCreatedClearedThenMipped)
{
	const RenderTexture rt{ Point{ 256, 128 }, ColorF{ 0.25, 0.5, 0.75, 1 }, TextureFormat::R16G16B16A16_Float, true,
		true };
	// In these lines fmt is the index of the format in its table, so 8 is R16G16B16A16_Float.
	EXPECT_EQ(fake().changes(),
		(Calls{ "createRT 256x128 fmt 8 depth 1 mip 1 -> 1", "clearRT 1 0.250000,0.500000,0.750000,1.000000",
			"generateMips 1" }));
	EXPECT_EQ(fake().entries.at(rt.id()).desc, TextureDesc::Mipped);
	EXPECT_TRUE(rt.hasDepth());
	// The creation, clear and mip calls together count as one created texture.
	EXPECT_EQ(engine.monitor().created, 1);

	// Without mips only the clear follows.
	const RenderTexture plain{ Point{ 4, 4 }, ColorF{ 0.0 } };
	EXPECT_EQ(fake().changes().back(), "clearRT 2 0.000000,0.000000,0.000000,1.000000");
	EXPECT_EQ(fake().entries.at(plain.id()).desc, TextureDesc::Unmipped);
}

TEST_F(ChangingTextures, FailedRenderTextureStillClearsAndMipsIDZero)
{
	// Set before the constructor, which creates the texture at once.
	fake().failCreations = true;
	const RenderTexture rt{ Point{ 64, 64 }, ColorF{ 1.0 }, TextureFormat::R8G8B8A8_Unorm_SRGB, false, true };
	EXPECT_TRUE(rt.isEmpty());
	EXPECT_EQ(fake().changes(),
		(Calls{ "createRT 64x64 fmt 2 depth 0 mip 1 -> 0", "clearRT 0 1.000000,1.000000,1.000000,1.000000",
			"generateMips 0" }));
	// The monitor counts the attempt, even though the handle is empty.
	EXPECT_EQ(engine.monitor().created, 1);
}

TEST_F(ChangingTextures, ClearChains)
{
	const RenderTexture rt{ 8u, 8u, ColorF{ 0.0 } };
	// Taken after construction, which has already logged a creation and a clear of its own.
	const size_t start = fake().changes().size();
	const RenderTexture& same = rt.clear(ColorF{ 1, 0, 0, 1 }).clear(ColorF{ 0, 1, 0, 1 });
	// Compares addresses: clear must hand back the same object, not a second handle to the
	// texture.
	EXPECT_EQ(&same, &rt);
	EXPECT_EQ(changesSince(start),
		(Calls{ "clearRT 1 1.000000,0.000000,0.000000,1.000000", "clearRT 1 0.000000,1.000000,0.000000,1.000000" }));
}

TEST_F(ChangingTextures, DynamicTextureConstructors)
{
	const DynamicTexture undefined{ 16u, 8u };
	const DynamicTexture filled{ Point{ 4, 2 }, ColorF{ 0.5 }, TextureFormat::R32_Float };
	const Image image{ 3, 2, Color{ 9, 9, 9, 255 } };
	const DynamicTexture fromImage{ image, TextureDesc::Mipped };
	// The image is 3 pixels wide at 4 bytes each, which gives the stride of 12. Only the Mipped
	// texture made from an image is followed by generateMips.
	EXPECT_EQ(fake().changes(),
		(Calls{ "createDynamic 16x8 null stride 0 fmt 1 desc 0 -> 1",
			"createDynamic 4x2 color 0.500000 fmt 5 desc 0 -> 2", "createDynamic 3x2 data stride 12 fmt 1 desc 2 -> 3",
			"generateMips 3" }));
	EXPECT_EQ(engine.monitor().created, 3);

	// A failed creation generates no mips.
	fake().failCreations = true;
	const DynamicTexture failed{ image, TextureFormat::R8G8B8A8_Unorm, TextureDesc::MippedSRGB };
	// The last line is the creation itself, whereas a failed render texture goes on to clear and
	// mip ID 0.
	EXPECT_EQ(fake().changes().back(), "createDynamic 3x2 data stride 12 fmt 1 desc 3 -> 0");
}

TEST_F(ChangingTextures, FillOfAnEmptyHandleCreatesTheTexture)
{
	DynamicTexture texture = test::WithID<DynamicTexture>(0);
	// The empty handle takes its size from the image, and the pixels go in with the creation:
	// stride 5 * 4 = 20, and no separate fill is logged.
	EXPECT_TRUE(texture.fill(Image{ 5, 4, Color{ 1, 2, 3, 4 } }));
	EXPECT_EQ(fake().changes(), (Calls{ "createDynamic 5x4 data stride 20 fmt 1 desc 0 -> 1" }));
	EXPECT_EQ(texture.size(), Point(5, 4));

	// Another size is refused; the same size fills with waiting.
	EXPECT_FALSE(texture.fill(Image{ 4, 4 }));
	EXPECT_TRUE(texture.fill(Image{ 5, 4 }));
	EXPECT_EQ(fake().changes().back(), "fill 1 stride 20 wait 1");
	// One creation and one fill. The refused 4 x 4 image never reached the component.
	EXPECT_EQ(fake().changes().size(), 2u);

	// An empty image on an empty handle still succeeds, with the null texture.
	DynamicTexture other = test::WithID<DynamicTexture>(0);
	EXPECT_TRUE(other.fill(Image{}));
	EXPECT_TRUE(other.isEmpty());
}

TEST_F(ChangingTextures, FillIfNotBusyDoesNotWait)
{
	DynamicTexture texture{ Image{ 2, 2 } };
	fake().busy = true;
	EXPECT_FALSE(texture.fillIfNotBusy(Image{ 2, 2 }));
	// The call is logged although it failed, so the refusal is the component's answer to wait 0,
	// not a check in the handle.
	EXPECT_EQ(fake().changes().back(), "fill 1 stride 8 wait 0");
	// The fake is still busy, but this fill waits and therefore succeeds.
	EXPECT_TRUE(texture.fill(Image{ 2, 2 }));
	EXPECT_FALSE(texture.fillRegionIfNotBusy(Image{ 2, 2 }, Rect{ 0, 0, 1, 1 }));
	EXPECT_EQ(fake().changes().back(), "fillRegion 1 stride 8 rect 0,0,1,1 wait 0");
}

TEST_F(ChangingTextures, FillsOnAnEmptyOrNonDynamicTextureFail)
{
	DynamicTexture empty = test::WithID<DynamicTexture>(0);
	EXPECT_FALSE(empty.fill(ColorF{ 1.0 }));
	EXPECT_FALSE(empty.fillRegion(ColorF{ 1.0 }, Rect{ 0, 0, 1, 1 }));
	EXPECT_FALSE(empty.fillRegion(Image{ 16, 16 }, Rect{ 0, 0, 1, 1 }));
	// The handle turns down all three itself, so nothing is logged.
	EXPECT_TRUE(fake().changes().empty());

	// The component refuses a texture it did not create as dynamic.
	DynamicTexture notDynamic = test::WithID<DynamicTexture>(fake().add(Point{ 4, 4 }, FakeTexture::Kind::Render));
	EXPECT_FALSE(notDynamic.fill(ColorF{ 1.0 }));
	// The image has the texture's own 4 x 4 size, so only the kind of texture can be the reason
	// for the refusal.
	EXPECT_FALSE(notDynamic.fill(Image{ 4, 4 }));
}

TEST_F(ChangingTextures, FillRegionNeedsTheTexturesSizeEvenWhenTheRectangleFits)
{
	DynamicTexture texture{ Point{ 8, 8 } };
	const size_t start = fake().changes().size();
	// The 2 x 2 rectangle lies inside both the image and the texture; the call fails because 4 x 4
	// is not 8 x 8.
	EXPECT_FALSE(texture.fillRegion(Image{ 4, 4 }, Rect{ 0, 0, 2, 2 }));
	EXPECT_TRUE(texture.fillRegion(Image{ 8, 8 }, Rect{ 2, 3, 4, 5 }));
	EXPECT_EQ(changesSince(start), (Calls{ "fillRegion 1 stride 32 rect 2,3,4,5 wait 1" }));
}

TEST_F(ChangingTextures, RectanglesOutsideTheTextureAreRefusedWithoutACall)
{
	DynamicTexture texture{ Point{ 8, 6 } };
	// As large as the texture, so that the rectangle alone decides the result below.
	const Image image{ 8, 6 };
	const size_t start = fake().changes().size();
	// Negative origins, empty sides, then edges past the texture: 7 + 2 = 9 exceeds the width 8,
	// and 5 + 2 = 7 exceeds the height 6. In the last case 1 + INT32_MAX does not fit in an int32,
	// so a bounds check that adds in 32 bits cannot be relied on to reject it.
	for (const Rect& rect : { Rect{ -1, 0, 2, 2 }, Rect{ 0, -1, 2, 2 }, Rect{ 0, 0, 0, 2 }, Rect{ 0, 0, 2, 0 },
			 Rect{ 7, 0, 2, 2 }, Rect{ 0, 5, 2, 2 }, Rect{ 0, 0, 9, 6 }, Rect{ 1, 0, INT32_MAX, 1 } })
	{
		EXPECT_FALSE(texture.fillRegion(image, rect)) << rect.x << "," << rect.y << "," << rect.w << "," << rect.h;
		EXPECT_FALSE(texture.fillRegion(ColorF{ 1.0 }, rect));
	}
	EXPECT_EQ(changesSince(start), Calls{});

	// The whole texture is inside.
	EXPECT_TRUE(texture.fillRegion(ColorF{ 1.0 }, Rect{ 0, 0, 8, 6 }));
	// The edges may equal the size: 0 + 8 is the width and 0 + 6 the height.
	EXPECT_EQ(changesSince(start), (Calls{ "fillRegion 1 color rect 0,0,8,6" }));
}
