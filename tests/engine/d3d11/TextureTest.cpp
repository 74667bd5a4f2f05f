// The texture component on the layer: what each kind is made of, its contents after creation and fills (read back
// through staging copies), render targets with depth, reads, resolves, and the answers to bad input.
#include <cstring>
#include <thread>
#include "D3D11Fixture.hpp"
#include "engine/core/engine/TextureAsset.hpp"
#include "engine/core/Grid.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"
#include "engine/text/TextCodec.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	using namespace d3d11layer;

	namespace
	{
		// Every helper goes through the engine's own texture component, so what one test makes
		// stays in its pool until it is released. That is why tests wrap IDs in Owned or release
		// them by hand.
		class D3D11Textures : public D3D11EngineTest
		{
		protected:
			[[nodiscard]] static CTexture_D3D11& Textures() { return Engine().texture(); }

			// The result of find() is dereferenced unchecked. A released or never issued ID finds
			// the null texture, so a failed creation shows up here as a 16 × 16 description and
			// not as a crash; tests check the ID first.
			[[nodiscard]] static const D3D11Texture& Object(const TextureID id) { return *Textures().find(id); }

			/// The pixel at (x, y) of an RGBA8 texture, read back.
			[[nodiscard]] static std::array<uint8, 4> At(const TextureID id, const int x, const int y)
			{
				// The whole texture is read back for each call. The index takes rows as tightly
				// packed at 4 bytes a pixel: in a 4 × 2 texture, (3, 1) starts at byte (1 * 4 + 3)
				// * 4 = 28. Neither the format nor the coordinates are checked.
				const std::vector<uint8> bytes = ReadTexture(id);
				const size_t i =
					(static_cast<size_t>(y) * static_cast<size_t>(Object(id).desc().size.x) + static_cast<size_t>(x)) *
					4;
				return { bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3] };
			}

			/// Releases what a test made through the component.
			struct Owned
			{
				TextureID id = 0;

				// Not explicit, so that a test can write `const Owned x = Textures().create(...)`.
				Owned(const TextureID made)
					: id{ made }
				{}

				// Two holders of one ID would release it twice, so copying is off. The `=
				// create(...)` form still compiles because C++17 builds the object in place
				// without a copy.
				Owned(const Owned&) = delete;

				// Runs for a failed creation too, with ID 0. Releasing 0 leaves the null texture
				// in place, so no check is needed, and an ASSERT that returns early still cleans
				// up.
				~Owned() { Textures().release(id); }

				// Lets a holder go straight into the component's calls and into comparisons with
				// 0.
				operator TextureID() const noexcept { return id; }
			};
		};

		// The sizes are cast to unsigned, so a negative one would turn into a huge one; callers
		// pass positive sizes. A colour given as three values comes out with alpha 255.
		[[nodiscard]] Image Filled(const int32 w, const int32 h, const Color color)
		{
			return Image{ std::size_t(w), std::size_t(h), color };
		}
	}

	TEST_F(D3D11Textures, TheNullTextureIsYellowOnAllFiveLevels)
	{
		CTexture_D3D11& textures = Textures();
		EXPECT_EQ(textures.getSize(0), (Point{ 16, 16 }));
		EXPECT_EQ(textures.getDesc(0), TextureDesc::Mipped);
		EXPECT_EQ(textures.getFormat(0), TextureFormat::R8G8B8A8_Unorm);
		const D3D11TextureDesc& desc = Object(0).desc();
		// Halving 16 gives 16, 8, 4, 2 and 1, hence five levels.
		EXPECT_EQ(desc.mipLevels, 5u);
		EXPECT_EQ(desc.usage, uint32{ D3D11_USAGE_IMMUTABLE });
		EXPECT_EQ(At(0, 15, 15), (std::array<uint8, 4>{ 255, 255, 0, 255 }));
		// Level 4, 1 × 1.
		D3D11_TEXTURE2D_DESC stagingDesc;
		stagingDesc.Width = stagingDesc.Height = 1;
		stagingDesc.MipLevels = stagingDesc.ArraySize = 1;
		stagingDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		stagingDesc.Usage = D3D11_USAGE_STAGING;
		stagingDesc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
		ComPtr<ID3D11Texture2D> staging;
		ASSERT_EQ(Device()->CreateTexture2D(&stagingDesc, nullptr, staging.GetAddressOf()), S_OK);
		// With a single array slice, subresource 4 is mip level 4. The null box takes all of it,
		// which fits the 1 × 1 staging texture exactly.
		Context()->CopySubresourceRegion(staging.Get(), 0, 0, 0, 0, Object(0).texture(), 4, nullptr);
		D3D11_MAPPED_SUBRESOURCE mapped;
		// Mapped without the do-not-wait flag, so the call blocks until the copy has finished and
		// the bytes below are the copied ones.
		ASSERT_EQ(Context()->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
		EXPECT_EQ(std::memcmp(mapped.pData, "\xFF\xFF\x00\xFF", 4), 0);
		Context()->Unmap(staging.Get(), 0);

		// The probe of 4x multisampling: ten formats, every one supported on the layer.
		for (uint8 i = 1; i < TextureFormat::Count; ++i)
		{
			// The loop starts at 1 to leave out Unknown, which is asked about separately below and
			// must be refused.
			EXPECT_TRUE(textures.isMultisampleSupported(TextureFormat{ i })) << int(i);
		}
		EXPECT_FALSE(textures.isMultisampleSupported(TextureFormat::Unknown));
	}

	TEST_F(D3D11Textures, EachKindIsMadeOfWhatItsDescriptionSays)
	{
		struct Row
		{
			Point size;
			uint32 levels;
		};
		// The expected counts follow the shorter side: 300 × 20 gives 20, 10, 5, 2, 1, which is
		// five levels, where halving the longer side down to 1 would give nine.
		for (const Row& row : { Row{ { 1, 1 }, 1 }, Row{ { 2, 2 }, 2 }, Row{ { 300, 20 }, 5 } })
		{
			const Owned id = Textures().create(Filled(row.size.x, row.size.y, Color{ 9, 8, 7 }), TextureDesc::Mipped);
			ASSERT_NE(id, 0u);
			EXPECT_EQ(Object(id).desc().mipLevels, row.levels) << row.size.x << "x" << row.size.y;
			EXPECT_EQ(Object(id).desc().usage, uint32{ D3D11_USAGE_DEFAULT });
			EXPECT_EQ(Object(id).desc().miscFlags, uint32{ D3D11_RESOURCE_MISC_GENERATE_MIPS });
			// Holds for the 1 × 1 row as well, so the answer can't be derived from having more
			// than one level.
			EXPECT_TRUE(Object(id).hasMipMap());
		}
		const Owned sdf = Textures().create(Filled(8, 8, Color{ 1, 2, 3 }), TextureDesc::SDF);
		ASSERT_NE(sdf, 0u);
		EXPECT_EQ(Object(sdf).desc().format, TextureFormat::R8G8B8A8_Unorm);
		EXPECT_EQ(Object(sdf).desc().mipLevels, 1u);
		EXPECT_EQ(Object(sdf).desc().usage, uint32{ D3D11_USAGE_IMMUTABLE });
		EXPECT_EQ(Textures().getDesc(sdf), TextureDesc::SDF);

		// Each image is half the one before: 8 × 4, then 4 × 2, then 2 × 1. The chain may stop
		// before 1 × 1, and the texture gets three levels, the base and the two given, with
		// nothing generated. That is why it can be immutable.
		const Array<Image> mips{ Filled(4, 2, Color{ 0, 255, 0 }), Filled(2, 1, Color{ 0, 0, 255 }) };
		const Owned explicitMips = Textures().create(Filled(8, 4, Color{ 255, 0, 0 }), mips, TextureDesc::UnmippedSRGB);
		ASSERT_NE(explicitMips, 0u);
		EXPECT_EQ(Object(explicitMips).desc().format, TextureFormat::R8G8B8A8_Unorm_SRGB);
		EXPECT_EQ(Object(explicitMips).desc().mipLevels, 3u);
		EXPECT_EQ(Object(explicitMips).desc().usage, uint32{ D3D11_USAGE_IMMUTABLE });
		EXPECT_EQ(Textures().getFormat(explicitMips), TextureFormat::R8G8B8A8_Unorm_SRGB);

		// The last two arguments ask for depth and for mips. The description isn't passed in but
		// comes from the format and the mip flag, here MippedSRGB. The shorter side, 8, gives four
		// levels.
		const Owned render = Textures().createRT(Point{ 16, 8 }, TextureFormat::R8G8B8A8_Unorm_SRGB, false, true);
		ASSERT_NE(render, 0u);
		EXPECT_EQ(Textures().getDesc(render), TextureDesc::MippedSRGB);
		EXPECT_EQ(Object(render).type(), TextureType::Render);
		EXPECT_EQ(Object(render).desc().mipLevels, 4u);
		EXPECT_NE(Textures().getRenderTargetView(render), nullptr);
		EXPECT_EQ(Textures().getDepthStencilView(render), nullptr);

		// Here the flags are the other way round, depth without mips. The sample count isn't an
		// argument; it is 4 for this kind.
		const Owned multisample = Textures().createMSRT(Point{ 16, 8 }, TextureFormat::R16G16B16A16_Float, true, false);
		ASSERT_NE(multisample, 0u);
		EXPECT_EQ(Object(multisample).type(), TextureType::MSRender);
		EXPECT_EQ(Object(multisample).desc().sampleCount, 4u);
		EXPECT_TRUE(Textures().hasDepth(multisample));
		EXPECT_NE(Object(multisample).multisampledTexture(), nullptr);

		// Two creations in a row take IDs next to each other; a released ID is not given again.
		const TextureID a = Textures().create(Filled(2, 2, Color{ 0, 0, 0 }), TextureDesc::Unmipped);
		const TextureID b = Textures().create(Filled(2, 2, Color{ 0, 0, 0 }), TextureDesc::Unmipped);
		EXPECT_EQ(b, a + 1);
		// Taken while a and b are both alive, so the counts below are relative to two live
		// textures and don't depend on what else the pool holds.
		const std::size_t count = Textures().getTextureCount();
		Textures().release(a);
		// The second release of the same ID must do nothing: the count falls by one, not two.
		Textures().release(a);
		EXPECT_EQ(Textures().getTextureCount(), count - 1);
		const TextureID c = Textures().create(Filled(2, 2, Color{ 0, 0, 0 }), TextureDesc::Unmipped);
		// The new ID follows b although a is free by now. Reusing a would let a stale ID silently
		// name a different texture.
		EXPECT_EQ(c, b + 1);
		Textures().release(b);
		Textures().release(c);
		Textures().updateAsyncTextureLoad(4);
		Textures().updateAsyncTextureLoad(std::numeric_limits<std::size_t>::max());
		// The count included a and b but not c, so with all three released it is down by two.
		// Neither update call may change that.
		EXPECT_EQ(Textures().getTextureCount(), count - 2) << "nothing is queued here";
	}

	TEST_F(D3D11Textures, ColourContentsAndFillsInEveryFormatThatTakesThem)
	{
		const Owned bytes = Textures().createDynamic(
			Point{ 4, 2 }, ColorF{ 1.5, 0.5, -0.2, 1.0 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped);
		ASSERT_NE(bytes, 0u);
		// Components are clamped to 0..1, then scaled and rounded: 1.5 gives 255, 0.5 gives 127.5
		// and so 128, and -0.2 gives 0.
		EXPECT_EQ(At(bytes, 3, 1), (std::array<uint8, 4>{ 255, 128, 0, 255 }));
		EXPECT_TRUE(Textures().fill(bytes, ColorF{ 0.0, 0.25, 1.0, 0.5 }, true));
		// 0.25 * 255 = 63.75 rounds to 64, so a conversion that truncated would fail here.
		EXPECT_EQ(At(bytes, 0, 0), (std::array<uint8, 4>{ 0, 64, 255, 128 }));

		// 65504 is the largest finite half float, so it must stay 0x7BFF, while 70000 lies beyond
		// the range and becomes infinity, 0x7C00. The bytes are joined low byte first.
		const Owned halves = Textures().createDynamic(
			Point{ 2, 2 }, ColorF{ 70000.0, 65504.0, 0.0, 0.0 }, TextureFormat::R16G16_Float, TextureDesc::Unmipped);
		ASSERT_NE(halves, 0u);
		std::vector<uint8> read = ReadTexture(halves);
		EXPECT_EQ(uint16(read[0] | (read[1] << 8)), 0x7C00);
		EXPECT_EQ(uint16(read[2] | (read[3] << 8)), 0x7BFF);
		// The other end of the range: negative zero keeps its sign bit, and 2^-24, the smallest
		// subnormal half, must become 0x0001 and not be flushed to zero. Bytes 12 to 15 are the
		// last of the four pixels, which shows that the fill reached the end.
		EXPECT_TRUE(Textures().fill(halves, ColorF{ -0.0, 5.9604644775390625e-08, 0.0, 0.0 }, true));
		read = ReadTexture(halves);
		EXPECT_EQ(uint16(read[12] | (read[13] << 8)), 0x8000);
		EXPECT_EQ(uint16(read[14] | (read[15] << 8)), 0x0001);

		// The packed formats say that they take no colour; their texture is made all zero.
		const Owned packed = Textures().createDynamic(
			Point{ 2, 2 }, ColorF{ 1.0 }, TextureFormat::R10G10B10A2_Unorm, TextureDesc::Unmipped);
		// The refused colour is reported, but the creation itself succeeds, so callers get a
		// usable ID and not the null texture.
		ASSERT_NE(packed, 0u);
		EXPECT_TRUE(log.contains(LogSeverity::Fail,
			U"DynamicTexture color fill with TextureFormat::R10G10B10A2_Unorm is not yet implemented"));
		EXPECT_EQ(ReadTexture(packed), std::vector<uint8>(16, 0));
		// Cleared so that the next format can be shown to say nothing: it also ends up all zero,
		// but without a line in the log.
		log.clear();
		const Owned unorm =
			Textures().createDynamic(Point{ 2, 2 }, ColorF{ 1.0 }, TextureFormat::R16G16_Unorm, TextureDesc::Unmipped);
		ASSERT_NE(unorm, 0u);
		EXPECT_EQ(ReadTexture(unorm), std::vector<uint8>(16, 0));
		EXPECT_TRUE(log.lines().empty());

		// A pixel fill of a float texture says it is not done, leaves the contents, and still answers true.
		const Owned floats =
			Textures().createDynamic(Point{ 2, 2 }, ColorF{ 0.5 }, TextureFormat::R32_Float, TextureDesc::Unmipped);
		ASSERT_NE(floats, 0u);
		// A 2 × 2 RGBA8 image has 8 bytes a row, the same as two R32_Float pixels, so the stride
		// isn't what stops this fill.
		const Image source = Filled(2, 2, Color{ 1, 1, 1 });
		EXPECT_TRUE(Textures().fill(floats, source.data(), source.stride(), true));
		EXPECT_TRUE(log.contains(LogSeverity::Fail, U"DynamicTexture image fill for R32_Float is not yet implemented"));
		float value = 0.0f;
		// Copied out of the byte vector, since reading a float through a cast pointer would break
		// the aliasing rules. The temporary vector lives until the end of the statement.
		std::memcpy(&value, ReadTexture(floats).data(), 4);
		EXPECT_EQ(value, 0.5f);
	}

	TEST_F(D3D11Textures, StridesAreCheckedAndHonoured)
	{
		// The image is two pixels wider than the texture made from it, so its rows are 24 bytes
		// apart where the texture needs 16. Columns 4 and 5 stay green, so a copy that ignored the
		// stride would bring green into the second row.
		Image rows{ 6, 3, Color{ 0, 255, 0 } };
		for (int32 y = 0; y < 3; ++y)
		{
			for (int32 x = 0; x < 4; ++x)
			{
				rows[Point{ x, y }] = Color{ uint8(x * 60), uint8(y * 100), 0 };
			}
		}
		// Four RGBA8 pixels need 16 bytes a row, so 15 is the largest stride that must be refused.
		EXPECT_EQ(Textures().createDynamic(
					  Point{ 4, 3 }, rows.data(), 15, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped),
			0u)
			<< "short stride";
		const Owned texture = Textures().createDynamic(
			Point{ 4, 3 }, rows.data(), rows.stride(), TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped);
		ASSERT_NE(texture, 0u);
		for (int32 y = 0; y < 3; ++y)
		{
			for (int32 x = 0; x < 4; ++x)
			{
				EXPECT_EQ(At(texture, x, y), (std::array<uint8, 4>{ uint8(x * 60), uint8(y * 100), 0, 255 }))
					<< x << "," << y;
			}
		}
		// A fill makes the same check as a creation, and since the stride of 15 is refused the
		// texture keeps its contents.
		EXPECT_FALSE(Textures().fill(texture, rows.data(), 15, true)) << "short stride";
		// An odd stride that is no whole number of pixels.
		std::vector<uint8> odd(17 * 3, 0);
		for (int32 y = 0; y < 3; ++y)
		{
			for (int32 x = 0; x < 4; ++x)
			{
				// Each row holds 16 bytes of pixels and one byte of padding. If the stride were
				// rounded to whole pixels, row 1 would be off by one byte and row 2 by two, so
				// every channel would come out wrong.
				uint8* p = odd.data() + (y * 17) + (x * 4);
				p[0] = 200;
				p[1] = uint8(x * 10);
				p[2] = uint8(y * 10);
				p[3] = 255;
			}
		}
		ASSERT_TRUE(Textures().fill(texture, odd.data(), 17, true));
		// x = 3 gives green 30 and y = 2 gives blue 20. The last pixel of the last row is where an
		// error in the stride adds up most.
		EXPECT_EQ(At(texture, 3, 2), (std::array<uint8, 4>{ 200, 30, 20, 255 }));
		EXPECT_EQ(At(texture, 0, 1), (std::array<uint8, 4>{ 200, 0, 10, 255 }));
		// The same odd stride at creation.
		const Owned created = Textures().createDynamic(
			Point{ 4, 3 }, odd.data(), 17, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped);
		ASSERT_NE(created, 0u);
		EXPECT_EQ(At(created, 3, 2), (std::array<uint8, 4>{ 200, 30, 20, 255 }));
	}

	TEST_F(D3D11Textures, LookupsInARowFollowTheIDAndItsRelease)
	{
		const TextureID wide = Textures().create(Filled(8, 4, Color{ 1, 2, 3 }), TextureDesc::Unmipped);
		const TextureID tall = Textures().create(Filled(2, 6, Color{ 1, 2, 3 }), TextureDesc::Unmipped);
		ASSERT_NE(wide, 0u);
		ASSERT_NE(tall, 0u);
		// Asking twice for one ID and then for another covers both a repeated and a changed
		// lookup. Anything remembered from the last call must be tied to its ID, or tall would
		// answer 8 × 4.
		for (int i = 0; i < 2; ++i)
		{
			EXPECT_EQ(Textures().getSize(wide), (Point{ 8, 4 }));
			EXPECT_EQ(Textures().getSize(wide), (Point{ 8, 4 }));
			EXPECT_EQ(Textures().getSize(tall), (Point{ 2, 6 }));
		}
		Point seen{ 0, 0 };
		// The thread is joined in the same statement, so the write to seen is finished before it
		// is read below.
		std::thread{ [&] { seen = Textures().getSize(tall); } }.join();
		EXPECT_EQ(seen, (Point{ 2, 6 })) << "another thread asks the pool";

		// Released right after its lookup, the ID answers as the null texture, even from the thread that released it.
		Textures().release(tall);
		EXPECT_EQ(Textures().getSize(tall), (Point{ 16, 16 }));
		// Compares the objects themselves, so the released ID must lead to the null texture and
		// not merely to one of the same size.
		EXPECT_EQ(Textures().find(tall), Textures().find(0));
		// Releasing one ID must not disturb another that is still alive.
		EXPECT_EQ(Textures().getSize(wide), (Point{ 8, 4 }));
		Textures().release(wide);
		EXPECT_EQ(Textures().find(wide), Textures().find(0));
	}

	// The asset's loading task creates the texture on a worker while the engine thread waits for the asset: the
	// layer queues the worker's GL work and returns at once, so neither thread waits for the other.
	TEST_F(D3D11Textures, EngineThreadAssetWaitServesTheWorkersTexture)
	{
		// Declared first so that it outlives the asset, whose image file lies in the folder.
		const TempFolder folder;
		const String path = TextCodec::DecodeUTF8(folder / "asset.png");
		// The file has to exist before the load starts. PNG is lossless, which is why the pixels
		// can be compared exactly further down.
		ASSERT_TRUE(Filled(6, 3, Color{ 40, 80, 120 }).save(path));
		ASSERT_TRUE(TextureAsset::Register(U"d3d11-worker-texture", path));
		TextureAsset::LoadAsync(U"d3d11-worker-texture");
		TextureAsset::Wait(U"d3d11-worker-texture");
		ASSERT_TRUE(TextureAsset::IsReady(U"d3d11-worker-texture"));
		{
			// The inner scope ends this handle before the asset is unregistered.
			const TextureAsset texture{ U"d3d11-worker-texture" };
			ASSERT_NE(texture.id(), 0u);
			EXPECT_EQ(texture.size(), (Point{ 6, 3 }));
			// The read-back is the engine thread's first layer call since: it runs the queued creation first.
			for (const auto& [x, y] : { std::pair{ 0, 0 }, std::pair{ 5, 2 }, std::pair{ 3, 1 } })
			{
				EXPECT_EQ(At(texture.id(), x, y), (std::array<uint8, 4>{ 40, 80, 120, 255 })) << x << "," << y;
			}
		}
		TextureAsset::Unregister(U"d3d11-worker-texture");
	}

	TEST_F(D3D11Textures, RegionFillsClampToTheTexture)
	{
		const Owned texture = Textures().createDynamic(
			Point{ 4, 4 }, ColorF{ 0.0, 0.0, 1.0, 1.0 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped);
		ASSERT_NE(texture, 0u);
		// The rectangle spans -5 to 5 on both axes and is cut to 0 to 4, the whole texture. The
		// corners checked below would show a cut that is off by one.
		EXPECT_TRUE(Textures().fillRegion(texture, ColorF{ 1.0, 0.0, 0.0, 1.0 }, Rect{ -5, -5, 10, 10 }));
		for (const auto& [x, y] : { std::pair{ 0, 0 }, std::pair{ 3, 3 }, std::pair{ 0, 3 } })
		{
			EXPECT_EQ(At(texture, x, y), (std::array<uint8, 4>{ 255, 0, 0, 255 })) << x << "," << y;
		}
		// A rectangle wholly outside: true, nothing copied.
		const Image green = Filled(4, 4, Color{ 0, 255, 0 });
		EXPECT_TRUE(Textures().fillRegion(texture, green.data(), green.stride(), Rect{ 10, 10, 3, 3 }, true));
		// This one spans x from -10 to -7, left of the texture, while the one above starts past
		// its right and bottom edges. Both fill green, so any pixel written would show against the
		// red.
		EXPECT_TRUE(Textures().fillRegion(texture, ColorF{ 0.0, 1.0, 0.0, 1.0 }, Rect{ -10, 0, 3, 3 }));
		EXPECT_EQ(At(texture, 0, 0), (std::array<uint8, 4>{ 255, 0, 0, 255 }));
		// A pixel-data region takes its pixels from the same place in the source.
		Image source = Filled(4, 4, Color{ 0, 0, 0 });
		source[Point{ 2, 1 }] = Color{ 7, 8, 9 };
		source[Point{ 3, 3 }] = Color{ 1, 2, 3 };
		// x runs from 2 to 7 and is cut to 2 and 3, in row 1 only. The source is addressed by the
		// texture's coordinates: were it read from its top left corner, (2, 1) would be black. The
		// mark at (3, 3) must not arrive, because that pixel is outside the rectangle.
		EXPECT_TRUE(Textures().fillRegion(texture, source.data(), source.stride(), Rect{ 2, 1, 5, 1 }, true));
		EXPECT_EQ(At(texture, 2, 1), (std::array<uint8, 4>{ 7, 8, 9, 255 }));
		EXPECT_EQ(At(texture, 3, 1), (std::array<uint8, 4>{ 0, 0, 0, 255 }));
		EXPECT_EQ(At(texture, 3, 3), (std::array<uint8, 4>{ 255, 0, 0, 255 })) << "outside the rectangle";
		EXPECT_EQ(At(texture, 1, 1), (std::array<uint8, 4>{ 255, 0, 0, 255 }));
	}

	TEST_F(D3D11Textures, OnlyDynamicTexturesTakeFillsAndABusyCopyCanBeSkipped)
	{
		const Owned render = Textures().createRT(Point{ 4, 4 }, TextureFormat::R8G8B8A8_Unorm, false, false);
		const Owned image = Textures().create(Filled(2, 2, Color{ 0, 0, 0 }), TextureDesc::Unmipped);
		const Image source = Filled(4, 4, Color{ 1, 1, 1 });
		// A render target, an immutable image, the null texture and an ID that was never issued:
		// all of them must refuse every fill, whether by colour, by pixels or by region.
		for (const TextureID id : { render.id, image.id, TextureID{ 0 }, TextureID{ 987654 } })
		{
			EXPECT_FALSE(Textures().fill(id, ColorF{ 1.0 }, true)) << id;
			EXPECT_FALSE(Textures().fill(id, source.data(), source.stride(), true)) << id;
			EXPECT_FALSE(Textures().fillRegion(id, ColorF{ 1.0 }, Rect{ 0, 0, 1, 1 })) << id;
		}
		const Owned dynamic = Textures().createDynamic(
			Point{ 4, 4 }, ColorF{ 0.0, 0.0, 0.0, 1.0 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped);
		Diagnostics().busyStaging = true;
		// The last argument says whether to wait. Without waiting, a busy staging copy makes the
		// fill give up with false and leave the contents alone, so the caller has to try again.
		EXPECT_FALSE(Textures().fill(dynamic, ColorF{ 1.0 }, false)) << "busy: given up";
		EXPECT_EQ(At(dynamic, 1, 1), (std::array<uint8, 4>{ 0, 0, 0, 255 }));
		EXPECT_TRUE(Textures().fill(dynamic, ColorF{ 1.0 }, true)) << "waited for";
		// Only EXPECT is used while the flag is on. A failing ASSERT would return from the test
		// before this line and leave the flag set.
		Diagnostics().busyStaging = false;
		EXPECT_EQ(At(dynamic, 1, 1), (std::array<uint8, 4>{ 255, 255, 255, 255 }));
	}

	TEST_F(D3D11Textures, ReadsCheckTheFormatAndLeaveTheDestination)
	{
		const Owned rgba = Textures().createRT(Filled(4, 2, Color{ 10, 20, 30 }), false, false);
		ASSERT_NE(rgba, 0u);
		// Its size differs from the texture's 4 × 2, so a refused read that resized or cleared the
		// grid first would be noticed.
		Grid<float> untouched{ 3, 3, 0.5f };
		Textures().readRT(rgba, untouched);
		EXPECT_TRUE(
			log.contains(LogSeverity::Fail, U"D3D11Texture::readRT(): Grid<float> is not supported in this format"));
		EXPECT_EQ(untouched.width(), 3u);
		EXPECT_EQ(untouched[2][2], 0.5f);
		Image image;
		Textures().readRT(rgba, image);
		ASSERT_EQ(image.size(), (Point{ 4, 2 }));
		// Images are indexed by row and then column, so this is the pixel at x = 3, y = 1.
		EXPECT_EQ(image[1][3], (Color{ 10, 20, 30, 255 }));

		// Both values are exact in binary floating point, so the read-back can be compared with
		// ==.
		Grid<Float2> pairs{ 2, 2, Float2{ 0.5f, 0.25f } };
		const Owned rg = Textures().createRT(pairs, false, false);
		ASSERT_NE(rg, 0u);
		Grid<Float2> back;
		Textures().readRT(rg, back);
		ASSERT_EQ(back.width(), 2u);
		EXPECT_EQ(back[1][1].x, 0.5f);
		EXPECT_EQ(back[1][1].y, 0.25f);
		Grid<Float4> wrong;
		Textures().readRT(rg, wrong);
		// The grid type has to match the format: a Float2 texture isn't widened into Float4, and
		// the grid stays empty.
		EXPECT_TRUE(wrong.isEmpty());

		// A texture that is no render target is not read, and nothing is said.
		log.clear();
		Image kept{ 1, 1, Color{ 7, 7, 7 } };
		Textures().readRT(0, kept);
		EXPECT_EQ(kept[0][0], (Color{ 7, 7, 7 }));
		EXPECT_TRUE(log.lines().empty());
	}

	TEST_F(D3D11Textures, AClearSetsTheColourAndDepthToZeroAndResolvesShowTheLastOne)
	{
		const Owned target = Textures().createRT(Point{ 8, 8 }, TextureFormat::R8G8B8A8_Unorm, true, false);
		ASSERT_NE(target, 0u) << "a single-sample depth buffer with the single-sample view";
		ASSERT_TRUE(Textures().hasDepth(target));
		// Depth is set to 1 first, so the zeros found below can only come from clearRT. With
		// reversed depth, zero is the far end.
		Context()->ClearDepthStencilView(Textures().getDepthStencilView(target), D3D11_CLEAR_DEPTH, 1.0f, 0);
		Textures().clearRT(target, ColorF{ 0.25, 0.5, 0.75, 1.0 });
		EXPECT_EQ(At(target, 4, 4), (std::array<uint8, 4>{ 64, 128, 191, 255 }));
		const std::vector<uint8> depth =
			ReadTexture(Object(target).depthStencilTexture(), Point{ 8, 8 }, DXGI_FORMAT_D32_FLOAT, 4);
		for (size_t i = 0; i < depth.size(); i += 4)
		{
			float d = 1.0f;
			std::memcpy(&d, &depth[i], 4);
			// ASSERT stops at the first wrong pixel, where EXPECT could report all 64.
			ASSERT_EQ(d, 0.0f) << i / 4;
		}

		const Owned multisample = Textures().createMSRT(Point{ 16, 16 }, TextureFormat::R8G8B8A8_Unorm, false, false);
		ASSERT_NE(multisample, 0u);
		Textures().clearRT(multisample, ColorF{ 0.0, 0.0, 0.0, 1.0 });
		Textures().resolveMSRT(multisample);
		// The white clear reaches only the multisampled surface. Until the next resolve, reads
		// still give the black that was resolved before it.
		Textures().clearRT(multisample, ColorF{ 1.0, 1.0, 1.0, 1.0 });
		Image read;
		Textures().readRT(multisample, read);
		EXPECT_EQ(read[8][8], (Color{ 0, 0, 0, 255 })) << "a read gives the last resolve";
		Textures().resolveMSRT(multisample);
		Textures().readRT(multisample, read);
		EXPECT_EQ(read[8][8], (Color{ 255, 255, 255, 255 }));
	}

	TEST_F(D3D11Textures, ARenderTextureWithDepthTestsDepth)
	{
		CShader_D3D11& shaders = Engine().shader();
		const VertexShaderID vs = shaders.createVSFromFile(U"/engine/shader/d3d11/line3d.vs", U"VS", {});
		const PixelShaderID ps = shaders.createPSFromFile(U"/engine/shader/d3d11/line3d.ps", U"PS", {});
		ASSERT_NE(vs, 0u);
		ASSERT_NE(ps, 0u);
		const Owned target = Textures().createRT(Point{ 8, 8 }, TextureFormat::R8G8B8A8_Unorm, true, false);
		ASSERT_NE(target, 0u);
		Textures().clearRT(target, ColorF{ 0.0, 0.0, 0.0, 1.0 });

		// Two quads over the whole target, the nearer (z 0.75, reversed depth) drawn first.
		std::vector<float> vertices;
		// Red goes first at 0.75, green second at 0.25. Without a working depth test the later
		// green would cover the red, so the draw order is what gives the test its meaning.
		for (const auto& [z, r, g] : { std::tuple{ 0.75f, 1.0f, 0.0f }, std::tuple{ 0.25f, 0.0f, 1.0f } })
		{
			const float corners[6][2] = { { -1, -1 }, { -1, 1 }, { 1, -1 }, { 1, -1 }, { -1, 1 }, { 1, 1 } };
			for (const auto& corner : corners)
			{
				// Four floats of position and four of colour make 32 bytes a vertex. That must
				// agree with the stride bound below and with the colour's offset of 16 in the
				// layout.
				vertices.insert(vertices.end(), { corner[0], corner[1], z, 1, r, g, 0, 1 });
			}
		}
		D3D11_BUFFER_DESC desc;
		desc.ByteWidth = static_cast<UINT>(vertices.size() * sizeof(float));
		desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
		const D3D11_SUBRESOURCE_DATA data{ vertices.data(), 0, 0 };
		ComPtr<ID3D11Buffer> buffer;
		ASSERT_EQ(Device()->CreateBuffer(&desc, &data, buffer.GetAddressOf()), S_OK);
		// An identity matrix reads the same by rows or by columns, so the shader's matrix order
		// doesn't matter and the corners can be given in clip space.
		const float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
		// The description is reused with only size and binding changed. Its 64 bytes meet the rule
		// that a constant buffer's size is a multiple of 16.
		desc.ByteWidth = sizeof(identity);
		desc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
		const D3D11_SUBRESOURCE_DATA matrix{ identity, 0, 0 };
		ComPtr<ID3D11Buffer> constants;
		ASSERT_EQ(Device()->CreateBuffer(&desc, &matrix, constants.GetAddressOf()), S_OK);
		// Direct3D checks the input layout against the vertex shader's input signature, so the
		// layout needs this shader's bytecode.
		const ByteBuffer& bytecode = shaders.getBytecodeVS(vs);
		const D3D11_INPUT_ELEMENT_DESC elements[] = { { "POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0 },
			{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16 } };
		ComPtr<ID3D11InputLayout> layout;
		ASSERT_EQ(
			Device()->CreateInputLayout(elements, 2, bytecode.data(), bytecode.size(), layout.GetAddressOf()), S_OK);

		CRenderer_D3D11& renderer = Engine().renderer();
		renderer.getBackBuffer()->bindRenderTarget(
			Textures().getRenderTargetView(target), Textures().getDepthStencilView(target));
		renderer.getDepthStencilState()->set(DepthStencilState::Default3D);
		// No culling, so the winding of the two triangles can't hide a quad. Blending is off as
		// well, which leaves the pure colour of whichever quad wins.
		renderer.getRasterizerState()->set(RasterizerState::SolidCullNone);
		renderer.getBlendState()->set(BlendState::NoBlend);
		// The depth range 0 to 1 carries z into the depth buffer unchanged.
		const D3D11_VIEWPORT viewport{ 0, 0, 8, 8, 0, 1 };
		Context()->RSSetViewports(1, &viewport);
		Context()->IASetInputLayout(layout.Get());
		const UINT stride = 32;
		const UINT offset = 0;
		Context()->IASetVertexBuffers(0, 1, buffer.GetAddressOf(), &stride, &offset);
		shaders.setVS(vs);
		shaders.setPS(ps);
		ID3D11Buffer* matrices[] = { constants.Get(), constants.Get() };
		Context()->VSSetConstantBuffers(1, 2, matrices);
		// Two quads of six vertices each. In one draw the quads are still tested in order: 0.75
		// passes against the cleared 0, then 0.25 fails against 0.75.
		Context()->Draw(12, 0);
		// The target is unbound before it is read back and released, and the layout before its
		// pointer goes out of scope.
		Context()->OMSetRenderTargets(0, nullptr, nullptr);
		Context()->IASetInputLayout(nullptr);
		// Bound past the back end's bind cache.
		renderer.getDeviceHolder()->bindings().forget();
		EXPECT_EQ(At(target, 3, 3), (std::array<uint8, 4>{ 255, 0, 0, 255 })) << "the farther quad failed the test";
		shaders.releaseVS(vs);
		shaders.releasePS(ps);
	}

	TEST_F(D3D11Textures, BadInputGivesTheNullTextureWithOneLine)
	{
		const std::size_t count = Textures().getTextureCount();
		EXPECT_EQ(Textures().create(Image{}, TextureDesc::Unmipped), 0u);
		EXPECT_EQ(Textures().create(Image{}, Array<Image>{}, TextureDesc::Mipped), 0u);
		for (const Point size : { Point{ 0, 4 }, Point{ 4, 0 }, Point{ -1, 4 } })
		{
			EXPECT_EQ(
				Textures().createDynamic(size, ColorF{ 1.0 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped),
				0u);
			// A null pointer with stride 0 comes along with the bad size here, and the answer must
			// still be 0, without a line.
			EXPECT_EQ(
				Textures().createDynamic(size, nullptr, 0, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped), 0u);
			EXPECT_EQ(Textures().createRT(size, TextureFormat::R8G8B8A8_Unorm, false, false), 0u);
			EXPECT_EQ(Textures().createMSRT(size, TextureFormat::R8G8B8A8_Unorm, false, false), 0u);
		}
		EXPECT_TRUE(log.lines().empty()) << "sizes below 1 are refused without a line";
		EXPECT_EQ(
			Textures().createDynamic(Point{ 4, 4 }, ColorF{ 1.0 }, TextureFormat::Unknown, TextureDesc::Unmipped), 0u);
		// This call and its two neighbours are silent too: the line count further down leaves room
		// for the four rows alone.
		EXPECT_EQ(Textures().createRT(Grid<float>{}, false, false), 0u);
		EXPECT_EQ(Textures().createRT(Image{}, false, false), 0u);

		struct Row
		{
			TextureID id;
			const char32* line;
		};
		// The creations run while the array is being built, from first to last, so all the lines
		// are in the log before the loop looks for them. Width 16385 is one past Direct3D 11's
		// limit for 2D textures, and level 1 of an 8 × 8 texture has to be 4 × 4.
		const Row rows[] = {
			{ Textures().createRT(Point{ 4, 4 }, TextureFormat::Unknown, false, false),
				U"❌ D3D11Texture::D3D11Texture() : Failed to create Texture2D. Error code: 0XCE110001" },
			{ Textures().createRT(Point{ 16385, 4 }, TextureFormat::R8G8B8A8_Unorm, false, false),
				U"❌ D3D11Texture::D3D11Texture() : Failed to create Texture2D. Error code: 0XCE110001" },
			{ Textures().createMSRT(Point{ 4, 4 }, TextureFormat::Unknown, false, false),
				U"TextureFormat Unknown does not support 4x MSAA on this hardware" },
			{ Textures().create(
				  Filled(8, 8, Color{ 0, 0, 0 }), Array<Image>{ Filled(3, 4, Color{ 0, 0, 0 }) }, TextureDesc::Mipped),
				U"❌ D3D11Texture::D3D11Texture() : mip image 1 is 3x4, its level needs 4x4" },
		};
		for (const Row& row : rows)
		{
			// The row is a reference into the array, so subtracting the array's start gives its
			// index for the message.
			EXPECT_EQ(row.id, 0u) << (&row - rows);
			EXPECT_TRUE(log.contains(LogSeverity::Fail, row.line)) << (&row - rows);
		}
		// An exact count, so no failure may log twice and none of the silent refusals above may
		// have logged.
		EXPECT_EQ(log.lines().size(), std::size(rows));

		// A failing device: each kind's own message.
		log.clear();
		Diagnostics().failCreate = true;
		EXPECT_EQ(Textures().createDynamic(
					  Point{ 2, 2 }, ColorF{ 1.0 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped),
			0u);
		EXPECT_EQ(Textures().create(Filled(2, 2, Color{ 0, 0, 0 }), TextureDesc::Unmipped), 0u);
		// Switched back before the checks, so that the flag covers just the two creations. Their
		// messages differ: the dynamic texture's names its usage.
		Diagnostics().failCreate = false;
		EXPECT_TRUE(log.contains(LogSeverity::Fail,
			U"❌ D3D11Texture::D3D11Texture() : Failed to create Texture2D (D3D11_USAGE_DEFAULT). Error code: "
			U"0XCE110003"));
		EXPECT_TRUE(log.contains(
			LogSeverity::Fail, U"❌ D3D11Texture::D3D11Texture() : Failed to create Texture2D. Error code: 0XCE110003"));
		EXPECT_EQ(Textures().getTextureCount(), count) << "nothing was added";

		// An ID the pool never issued answers as the null texture and adds nothing.
		constexpr TextureID Unknown = 987654321;
		EXPECT_EQ(Textures().getSize(Unknown), (Point{ 16, 16 }));
		EXPECT_EQ(Textures().getFormat(Unknown), TextureFormat::R8G8B8A8_Unorm);
		// The views themselves are compared, not the addresses that hold them: an unknown ID must
		// give shaders the very view of the null texture.
		EXPECT_EQ(*Textures().getShaderResourceView(Unknown), *Textures().getShaderResourceView(0));
		EXPECT_EQ(Textures().getRenderTargetView(Unknown), nullptr);
		Textures().release(Unknown);
		// The null texture can't be released. Every fallback depends on it, so its size is asked
		// again at the end.
		Textures().release(0);
		Textures().clearRT(Unknown, ColorF{ 1.0 });
		Textures().resolveMSRT(Unknown);
		EXPECT_EQ(Textures().getTextureCount(), count);
		EXPECT_EQ(Textures().getSize(0), (Point{ 16, 16 }));
	}

	TEST_F(D3D11Textures, AFormatWithoutMultisamplingIsRefusedByName)
	{
		// Set before init(), so that the new component meets the refusal when it probes the
		// formats.
		Diagnostics().refusedMultisampleFormat = DXGI_FORMAT_R32G32B32A32_FLOAT;
		CTexture_D3D11 probed;
		probed.init();
		EXPECT_FALSE(probed.isMultisampleSupported(TextureFormat::R32G32B32A32_Float));
		EXPECT_TRUE(probed.isMultisampleSupported(TextureFormat::R32G32_Float));
		// Answered with 0 and a line naming the format, although the size is valid.
		EXPECT_EQ(probed.createMSRT(Point{ 8, 8 }, TextureFormat::R32G32B32A32_Float, false, false), 0u);
		EXPECT_TRUE(log.contains(
			LogSeverity::Fail, U"TextureFormat R32G32B32A32_Float does not support 4x MSAA on this hardware"));
		// The probe's one line: ten formats, one per line, no newline at the end.
		size_t probes = 0;
		for (const LogCapture::Line& line : log.lines())
		{
			const std::string text = line.text.toUTF8();
			// Searching backwards from position 0 can match only at the start, so this picks lines
			// that begin with the heading.
			if (text.rfind("4x MSAA support:\n", 0) == 0)
			{
				++probes;
				// The heading ends in one newline and the ten format lines have nine between them,
				// which makes ten.
				EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
				EXPECT_NE(text.back(), '\n');
				EXPECT_NE(text.find("R32G32B32A32_Float ✘"), std::string::npos);
				EXPECT_NE(text.find("R8G8B8A8_Unorm ✔"), std::string::npos);
			}
		}
		EXPECT_EQ(probes, 1u);
		EXPECT_EQ(probed.getTextureCount(), 1u) << "a fresh component holds the null texture alone";
	}

	TEST_F(D3D11Textures, EveryFormatKeepsItsBytesAndClears)
	{
		for (uint8 i = 1; i < TextureFormat::Count; ++i)
		{
			const TextureFormat format{ i };
			const uint32 size = format.pixelSize();
			std::vector<uint8> bytes(4 * 4 * size);
			for (size_t b = 0; b < bytes.size(); ++b)
			{
				// The mask keeps each byte at 63 or below, so the top byte of a 16- or 32-bit
				// float never has an exponent of all ones, and no such value is NaN or infinity.
				// As 37 is odd, 64 bytes in a row all differ, which exposes shifted rows. For i =
				// 1, byte 2 is 75 & 63 = 11.
				bytes[b] = static_cast<uint8>((b * 37 + i) & 0x3F);
			}
			const Owned dynamic =
				Textures().createDynamic(Point{ 4, 4 }, bytes.data(), 4 * size, format, TextureDesc::Unmipped);
			ASSERT_NE(dynamic, 0u) << format.name().toUTF8();
			EXPECT_EQ(ReadTexture(dynamic), bytes) << format.name().toUTF8();
			const Owned render = Textures().createRT(Point{ 4, 4 }, format, false, false);
			ASSERT_NE(render, 0u) << format.name().toUTF8();
			// Alpha is zero as well, because an opaque clear would leave bytes set in the formats
			// with alpha and the comparison with all zeros would fail.
			Textures().clearRT(render, ColorF{ 0.0, 0.0, 0.0, 0.0 });
			EXPECT_EQ(ReadTexture(render), std::vector<uint8>(bytes.size(), 0)) << format.name().toUTF8();
		}
	}
}
