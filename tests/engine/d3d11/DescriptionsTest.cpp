// What the back end hands Direct3D, computed without a device: the state descriptions of packed states, the mip
// chain, the colour contents of dynamic textures, the letterbox composition, the level names and the cache record.
#include <gtest/gtest.h>
#include <cstring>
#include <limits>
#include "engine/geometry2d/RectF.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/LetterboxComposition.hpp"
#include "engine/render/d3d11/D3D11Adapter.hpp"
#include "engine/render/d3d11/D3D11BlendState.hpp"
#include "engine/render/d3d11/D3D11DepthStencilState.hpp"
#include "engine/render/d3d11/D3D11RasterizerState.hpp"
#include "engine/render/d3d11/D3D11SamplerState.hpp"
#include "engine/render/d3d11/D3D11Texture.hpp"
#include "LogCapture.hpp"

namespace vlk
{
	using namespace d3d11layer;

	// Fixes what the default packed value 0x220E262F means to Direct3D. Colour is mixed by source
	// alpha, while the alpha channel uses factors zero and one, so the target keeps the alpha it
	// already has.
	TEST(D3D11Descriptions, TheDefaultBlendStateIsAlphaBlendingOfAllFourChannels)
	{
		const D3D11_BLEND_DESC desc = D3D11BlendState::MakeDesc(BlendState::FromValue(0x220E262Fu));
		const D3D11_RENDER_TARGET_BLEND_DESC& target = desc.RenderTarget[0];
		EXPECT_EQ(target.BlendEnable, TRUE);
		EXPECT_EQ(target.SrcBlend, D3D11_BLEND_SRC_ALPHA);
		EXPECT_EQ(target.DestBlend, D3D11_BLEND_INV_SRC_ALPHA);
		EXPECT_EQ(target.BlendOp, D3D11_BLEND_OP_ADD);
		EXPECT_EQ(target.SrcBlendAlpha, D3D11_BLEND_ZERO);
		EXPECT_EQ(target.DestBlendAlpha, D3D11_BLEND_ONE);
		EXPECT_EQ(target.BlendOpAlpha, D3D11_BLEND_OP_ADD);
		EXPECT_EQ(target.RenderTargetWriteMask, D3D11_COLOR_WRITE_ENABLE_ALL);
		EXPECT_EQ(desc.AlphaToCoverageEnable, FALSE);
		EXPECT_EQ(desc.IndependentBlendEnable, FALSE);
		// With IndependentBlendEnable off, Direct3D applies slot 0 to every render target, so
		// slots 1 to 7 are expected to stay zeroed. Zero is no D3D11_BLEND enumerator, which is
		// why SrcBlend is compared as an int.
		for (size_t i = 1; i < 8; ++i)
		{
			EXPECT_EQ(desc.RenderTarget[i].BlendEnable, FALSE) << i;
			EXPECT_EQ(static_cast<int>(desc.RenderTarget[i].SrcBlend), 0) << i;
			EXPECT_EQ(desc.RenderTarget[i].RenderTargetWriteMask, 0) << i;
		}
		// Red and alpha only, with coverage: bits 1, 18 and 16.
		const BlendState masked{ false, Blend::One, Blend::Zero, BlendOp::Max, Blend::One, Blend::Zero, BlendOp::Min,
			true, true, false, false, true };
		// The colour and alpha operations differ here (Max and Min), so a description that swapped
		// the two, or used one for both, would fail. They must come through even though this state
		// has blending off.
		const D3D11_BLEND_DESC other = D3D11BlendState::MakeDesc(masked);
		EXPECT_EQ(
			other.RenderTarget[0].RenderTargetWriteMask, D3D11_COLOR_WRITE_ENABLE_RED | D3D11_COLOR_WRITE_ENABLE_ALPHA);
		EXPECT_EQ(other.AlphaToCoverageEnable, TRUE);
		EXPECT_EQ(other.RenderTarget[0].BlendOp, D3D11_BLEND_OP_MAX);
		EXPECT_EQ(other.RenderTarget[0].BlendOpAlpha, D3D11_BLEND_OP_MIN);
	}

	TEST(D3D11Descriptions, RasterizerStatesFollowTheirByte)
	{
		struct Row
		{
			RasterizerState state;
			D3D11_FILL_MODE fill;
			D3D11_CULL_MODE cull;
			BOOL scissor;
			BOOL multisample;
			BOOL antialiasedLine;
		};
		// Multisampling and line antialiasing are opposites in these rows, because Direct3D
		// honours AntialiasedLineEnable only while MultisampleEnable is false. The scissor flag
		// varies independently of both.
		const Row rows[] = {
			{ RasterizerState::SolidCullBack, D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, TRUE, FALSE },
			{ RasterizerState::WireframeCullFront, D3D11_FILL_WIREFRAME, D3D11_CULL_FRONT, FALSE, TRUE, FALSE },
			{ RasterizerState::SolidCullNoneScissor, D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, TRUE, FALSE },
			{ RasterizerState::AntialiasedLine, D3D11_FILL_SOLID, D3D11_CULL_NONE, FALSE, FALSE, TRUE },
			{ RasterizerState::AntialiasedLineScissor, D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, FALSE, TRUE },
		};
		for (const Row& row : rows)
		{
			// The bias is set on a copy, since the rows are const. A negative value shows that the
			// sign survives the packing: bits unpacked without sign extension would give a large
			// positive bias.
			const D3D11_RASTERIZER_DESC desc =
				D3D11RasterizerState::MakeDesc(RasterizerState{ row.state }.setDepthBias(-7));
			// The row is a reference into the array, so subtracting the array's start gives its
			// index for the failure message. Iterating by value would break this.
			EXPECT_EQ(desc.FillMode, row.fill) << (&row - rows);
			EXPECT_EQ(desc.CullMode, row.cull) << (&row - rows);
			EXPECT_EQ(desc.ScissorEnable, row.scissor) << (&row - rows);
			EXPECT_EQ(desc.MultisampleEnable, row.multisample) << (&row - rows);
			EXPECT_EQ(desc.AntialiasedLineEnable, row.antialiasedLine) << (&row - rows);
			EXPECT_EQ(desc.FrontCounterClockwise, FALSE);
			EXPECT_EQ(desc.DepthBias, -7);
			EXPECT_EQ(desc.DepthBiasClamp, 0.0f);
			EXPECT_EQ(desc.SlopeScaledDepthBias, 0.0f);
			EXPECT_EQ(desc.DepthClipEnable, TRUE);
		}
	}

	TEST(D3D11Descriptions, DepthStatesKeepStencilOff)
	{
		const D3D11_DEPTH_STENCIL_DESC desc = D3D11DepthStencilState::MakeDesc(DepthStencilState::Default3D);
		EXPECT_EQ(desc.DepthEnable, TRUE);
		EXPECT_EQ(desc.DepthWriteMask, D3D11_DEPTH_WRITE_MASK_ALL);
		// A larger depth wins, and an equal one passes too, so 3D drawing relies on a depth buffer
		// that is cleared to the small end and on projections that put near points at large
		// depths.
		EXPECT_EQ(desc.DepthFunc, D3D11_COMPARISON_GREATER_EQUAL);
		EXPECT_EQ(desc.StencilEnable, FALSE);
		EXPECT_EQ(desc.StencilReadMask, 0xFF);
		EXPECT_EQ(desc.StencilWriteMask, 0xFF);
		// Stencil is off, yet both faces must still hold valid operations: these are Direct3D's
		// own defaults, where zeroed members would be no valid enumerators.
		for (const D3D11_DEPTH_STENCILOP_DESC& face : { desc.FrontFace, desc.BackFace })
		{
			EXPECT_EQ(face.StencilFailOp, D3D11_STENCIL_OP_KEEP);
			EXPECT_EQ(face.StencilDepthFailOp, D3D11_STENCIL_OP_KEEP);
			EXPECT_EQ(face.StencilPassOp, D3D11_STENCIL_OP_KEEP);
			EXPECT_EQ(face.StencilFunc, D3D11_COMPARISON_ALWAYS);
		}
		// Turning the depth test off also clears the write mask and sets the comparison to ALWAYS,
		// so all three members agree.
		const D3D11_DEPTH_STENCIL_DESC off = D3D11DepthStencilState::MakeDesc(DepthStencilState::Default2D);
		EXPECT_EQ(off.DepthEnable, FALSE);
		EXPECT_EQ(off.DepthWriteMask, D3D11_DEPTH_WRITE_MASK_ZERO);
		EXPECT_EQ(off.DepthFunc, D3D11_COMPARISON_ALWAYS);
	}

	TEST(D3D11Descriptions, SamplerFiltersAddressesAndAnisotropy)
	{
		using F = TextureFilter;
		struct Row
		{
			F min, mag, mip;
			uint8 anisotropy;
			int filter;
		};
		// The filter is a sum of bits: 0x01 for linear mip, 0x04 for linear magnification, 0x10
		// for linear minification. Anisotropy above 1 adds 0x40, but only when all three are
		// linear: linear, linear, nearest with 4 stays 0x14, while three linear with 2 give 0x15 +
		// 0x40 = 0x55.
		const Row rows[] = {
			{ F::Nearest, F::Nearest, F::Nearest, 1, 0x00 },
			{ F::Nearest, F::Nearest, F::Linear, 1, 0x01 },
			{ F::Nearest, F::Linear, F::Nearest, 1, 0x04 },
			{ F::Nearest, F::Linear, F::Linear, 1, 0x05 },
			{ F::Linear, F::Nearest, F::Nearest, 1, 0x10 },
			{ F::Linear, F::Nearest, F::Linear, 1, 0x11 },
			{ F::Linear, F::Linear, F::Nearest, 4, 0x14 },
			{ F::Linear, F::Linear, F::Linear, 1, 0x15 },
			{ F::Linear, F::Linear, F::Linear, 4, 0x55 },
			{ F::Linear, F::Linear, F::Linear, 2, 0x55 },
		};
		for (const Row& row : rows)
		{
			// Each axis gets a different address mode, so a mix-up of U, V and W would show.
			const SamplerState state{ TextureAddressMode::Repeat, TextureAddressMode::Mirror,
				TextureAddressMode::BorderColor, row.min, row.mag, row.mip, row.anisotropy, 0.5f,
				{ 0.1f, 0.2f, 0.3f, 0.4f } };
			const D3D11_SAMPLER_DESC desc = D3D11SamplerState::MakeDesc(state);
			EXPECT_EQ(static_cast<int>(desc.Filter), row.filter) << (&row - rows);
			// The anisotropy is handed over as given, even in the row whose filter ignores it (4
			// with filter 0x14).
			EXPECT_EQ(desc.MaxAnisotropy, row.anisotropy);
			EXPECT_EQ(desc.AddressU, D3D11_TEXTURE_ADDRESS_WRAP);
			EXPECT_EQ(desc.AddressV, D3D11_TEXTURE_ADDRESS_MIRROR);
			EXPECT_EQ(desc.AddressW, D3D11_TEXTURE_ADDRESS_BORDER);
			EXPECT_EQ(desc.MipLODBias, 0.5f);
			EXPECT_EQ(desc.BorderColor[3], 0.4f);
			EXPECT_EQ(desc.ComparisonFunc, D3D11_COMPARISON_NEVER);
			// The lowest and highest finite floats leave the range of mip levels unclamped.
			EXPECT_EQ(desc.MinLOD, -3.402823466e+38f);
			EXPECT_EQ(desc.MaxLOD, 3.402823466e+38f);
		}
		EXPECT_EQ(D3D11SamplerState::MakeDesc(SamplerState::ClampLinear).AddressU, D3D11_TEXTURE_ADDRESS_CLAMP);
		// The slots' first value is no state the packing makes.
		for (uint32 i = 0; i < SamplerState::PresetCount; ++i)
		{
			EXPECT_FALSE(SamplerState::FromPreset(i) == D3D11SamplerState::Unset()) << i;
		}
		// The marker is checked through its raw bytes as well as its accessors, because the loop
		// above needs a bit pattern that differs from each preset. The copy requires SamplerState
		// to be at least 24 bytes long and trivially copyable.
		const SamplerState unset = D3D11SamplerState::Unset();
		unsigned char bytes[24];
		std::memcpy(bytes, &unset, sizeof(bytes));
		EXPECT_EQ(bytes[0], 0x00);
		EXPECT_EQ(bytes[1], 0x70);
		EXPECT_EQ(unset.lodBias(), -1.0f);
		// For a float, min() is the smallest positive normal number, not the most negative value.
		EXPECT_EQ(unset.borderColor()[0], std::numeric_limits<float>::min());
	}

	TEST(D3D11Descriptions, TheMipChainEndsAtTheFirstSideOfOne)
	{
		struct Row
		{
			Point size;
			uint32 levels;
		};
		// Sides are halved, rounding down, until the shorter one reaches 1, so the chain can be
		// shorter than Direct3D's full one. 300x20 goes 150x10, 75x5, 37x2, 18x1, which makes 5
		// levels where a full chain has 9. 1x512 already has a side of 1 and gets a single level.
		for (const Row& row : { Row{ { 1, 1 }, 1 }, Row{ { 2, 2 }, 2 }, Row{ { 300, 20 }, 5 }, Row{ { 256, 64 }, 7 },
				 Row{ { 1, 512 }, 1 }, Row{ { 16, 16 }, 5 } })
		{
			EXPECT_EQ(D3D11Texture::MipChainLength(row.size), row.levels) << row.size.x << "x" << row.size.y;
		}
	}

	TEST(D3D11Descriptions, ColourContentsFollowTheFormat)
	{
		// Copies the leading bytes into a std::vector, so that whole contents can be compared with
		// one expected vector.
		const auto first = [](const Array<uint8>& bytes, const size_t count) {
			return std::vector<uint8>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
		};
		const Array<uint8> bytes =
			D3D11Texture::FilledPixels(Point{ 4, 2 }, ColorF{ 1.5, 0.5, -0.2, 1.0 }, TextureFormat::R8G8B8A8_Unorm);
		ASSERT_EQ(bytes.size(), 32u);
		for (size_t i = 0; i < 8; ++i)
		{
			// Channels are clamped to 0..1 before scaling: 1.5 gives 255 and -0.2 gives 0. The 0.5
			// becomes 127.5, which must round up to 128 and not be cut to 127. Every one of the 4
			// x 2 pixels is checked, four bytes each.
			EXPECT_EQ(std::vector<uint8>(bytes.begin() + 4 * i, bytes.begin() + 4 * i + 4),
				(std::vector<uint8>{ 255, 128, 0, 255 }))
				<< i;
		}
		// Halves: 70000 and values above 65504 are infinite, 65504 the largest, -0, the smallest subnormal, and one
		// below it that rounds to zero.
		struct Half
		{
			double value;
			uint16 bits;
		};
		// Rounding to nearest would keep 65510 at 65504, as the halfway point is 65520, but this
		// conversion turns infinite directly past the largest finite half. The sign is kept for
		// zero and for infinity alike.
		for (const Half& row : { Half{ 70000.0, 0x7C00 }, Half{ 65510.0, 0x7C00 }, Half{ 65504.0, 0x7BFF },
				 Half{ -0.0, 0x8000 }, Half{ 5.9604644775390625e-08, 0x0001 }, Half{ 1.5e-14, 0x0000 },
				 Half{ -70000.0, 0xFC00 }, Half{ 1.0, 0x3C00 } })
		{
			const Array<uint8> half = D3D11Texture::FilledPixels(
				Point{ 1, 1 }, ColorF{ row.value, 0.0, 0.0, 0.0 }, TextureFormat::R16G16_Float);
			ASSERT_EQ(half.size(), 4u);
			// The red half comes first, low byte first: 1.0 is stored as 0x00, 0x3C and
			// reassembled to 0x3C00. Bytes 2 and 3 belong to green.
			EXPECT_EQ(uint16(half[0] | (half[1] << 8)), row.bits) << row.value;
		}
		// A two-channel format takes red and green and drops blue and alpha. The inputs are exact
		// in binary, so the floats can be compared for equality.
		const Array<uint8> floats =
			D3D11Texture::FilledPixels(Point{ 1, 1 }, ColorF{ 0.25, 0.5, 0.75, 1.0 }, TextureFormat::R32G32_Float);
		float values[2];
		std::memcpy(values, floats.data(), sizeof(values));
		EXPECT_EQ(values[0], 0.25f);
		EXPECT_EQ(values[1], 0.5f);

		test::LogCapture log;
		const Array<uint8> packed =
			D3D11Texture::FilledPixels(Point{ 2, 2 }, ColorF{ 1.0 }, TextureFormat::R10G10B10A2_Unorm);
		// A format without a colour fill still returns a full buffer, 2 x 2 pixels of 4 bytes, all
		// zero, so a caller gets data of the right size along with the fail line.
		EXPECT_EQ(first(packed, packed.size()), std::vector<uint8>(16, 0));
		EXPECT_TRUE(log.contains(LogSeverity::Fail,
			U"DynamicTexture color fill with TextureFormat::R10G10B10A2_Unorm is not yet implemented"));
		// Without this, the fail line of the previous format would remain and the check for
		// silence below could not pass.
		log.clear();
		const Array<uint8> unorm =
			D3D11Texture::FilledPixels(Point{ 2, 2 }, ColorF{ 1.0 }, TextureFormat::R16G16_Unorm);
		EXPECT_EQ(first(unorm, unorm.size()), std::vector<uint8>(16, 0));
		EXPECT_TRUE(log.lines().empty()) << "R16G16_Unorm is silent";
		// An empty size or an unknown format has no bytes to fill, so the result is an empty array
		// and not a zeroed one.
		EXPECT_TRUE(D3D11Texture::FilledPixels(Point{ 0, 10 }, ColorF{ 1.0 }, TextureFormat::R8G8B8A8_Unorm).isEmpty());
		EXPECT_TRUE(D3D11Texture::FilledPixels(Point{ 4, 4 }, ColorF{ 1.0 }, TextureFormat::Unknown).isEmpty());
	}

	TEST(D3D11Descriptions, TheLetterboxFitsTheSceneAndCentresIt)
	{
		struct Row
		{
			Point backBuffer;
			float scale;
			RectF viewport;
		};
		// The scale is the smaller of the two side ratios. 1920x1080 over 800x600 gives min(2.4,
		// 1.8) = 1.8, so the scene is 1440x1080 and starts at x = (1920 - 1440) / 2 = 240.
		// 1600x1600 is bound by its width instead: scale 2, height 1200, y = 200.
		for (const Row& row : { Row{ { 1920, 1080 }, 1.8f, RectF{ 240, 0, 1440, 1080 } },
				 Row{ { 1600, 1600 }, 2.0f, RectF{ 0, 200, 1600, 1200 } },
				 Row{ { 800, 600 }, 1.0f, RectF{ 0, 0, 800, 600 } } })
		{
			const LetterboxComposition composition =
				detail::MakeLetterboxComposition(row.backBuffer, Point{ 800, 600 });
			EXPECT_FLOAT_EQ(composition.scale, row.scale);
			// The rectangle is compared as doubles, more strictly than the scale. A double product
			// with 1.8f, about 1439.99996, would fail against 1440.
			EXPECT_DOUBLE_EQ(composition.sceneRect.x, row.viewport.x);
			EXPECT_DOUBLE_EQ(composition.sceneRect.y, row.viewport.y);
			EXPECT_DOUBLE_EQ(composition.sceneRect.w, row.viewport.w);
			EXPECT_DOUBLE_EQ(composition.sceneRect.h, row.viewport.h);
		}
	}

	TEST(D3D11Descriptions, LevelNamesAndTheCacheRecord)
	{
		struct Row
		{
			int32 level;
			const char32* name;
		};
		// The major version is the top hexadecimal digit and the minor the next, so 0xB100 is
		// 11_1. Levels outside the table, such as 0xC200 and 0, are named Unknown and not rounded
		// to a neighbour.
		for (const Row& row : { Row{ 0x9100, U"D3D_FEATURE_LEVEL_9_1" }, Row{ 0x9200, U"D3D_FEATURE_LEVEL_9_2" },
				 Row{ 0x9300, U"D3D_FEATURE_LEVEL_9_3" }, Row{ 0xA000, U"D3D_FEATURE_LEVEL_10_0" },
				 Row{ 0xA100, U"D3D_FEATURE_LEVEL_10_1" }, Row{ 0xB000, U"D3D_FEATURE_LEVEL_11_0" },
				 Row{ 0xB100, U"D3D_FEATURE_LEVEL_11_1" }, Row{ 0xC000, U"D3D_FEATURE_LEVEL_12_0" },
				 Row{ 0xC100, U"D3D_FEATURE_LEVEL_12_1" }, Row{ 0xC200, U"Unknown" }, Row{ 0, U"Unknown" } })
		{
			EXPECT_EQ(detail::FeatureLevelName(row.level), StringView{ row.name }) << row.level;
		}

		CachedAdapterInfo info;
		// Each field gets its own value, so that an exchange of two fields in the record would
		// show. The negative high part tests the sign on the way out and back.
		info.luid = LUID{ 0x11223344u, -2 };
		info.vendorId = 0x10DE;
		info.deviceId = 0xABCD;
		info.subSysId = 0x12345678;
		info.revision = 0xA1;
		info.maxLevel = 0xB100;
		info.selectedLevel = 0xB000;
		info.supportsD3D11_1 = true;
		// The record is 36 bytes with the low byte of each number first: -2 is 0xFFFFFFFE and
		// starts with 0xFE at offset 4, and 0xB100 puts 0x00 at 24 and 0xB1 at 25. Changing an
		// offset or the size changes the layout of stored records.
		const std::array<uint8, 36> bytes = info.toBytes();
		EXPECT_EQ(bytes[0], 0x44);
		EXPECT_EQ(bytes[3], 0x11);
		EXPECT_EQ(bytes[4], 0xFE) << "the high part, signed";
		EXPECT_EQ(bytes[7], 0xFF);
		EXPECT_EQ(bytes[8], 0xDE);
		EXPECT_EQ(bytes[16], 0x78);
		EXPECT_EQ(bytes[24], 0x00);
		EXPECT_EQ(bytes[25], 0xB1);
		EXPECT_EQ(bytes[32], 1);
		EXPECT_EQ(bytes[33], 0);
		EXPECT_EQ(bytes[34], 0);
		EXPECT_EQ(bytes[35], 0);
		const CachedAdapterInfo back = CachedAdapterInfo::FromBytes(bytes);
		EXPECT_EQ(back.luid.HighPart, -2);
		EXPECT_EQ(back.subSysId, 0x12345678u);
		EXPECT_EQ(back.selectedLevel, 0xB000);
		EXPECT_TRUE(back.supportsD3D11_1);
		// This flag was not set above, so the check also depends on it being false in a new
		// CachedAdapterInfo.
		EXPECT_FALSE(back.computeShadersOn4x);
		// A DXGI description carries no feature levels, so a match can rest only on the adapter's
		// identity. Changing the revision alone is enough to lose it.
		DXGI_ADAPTER_DESC desc;
		desc.AdapterLuid = info.luid;
		desc.VendorId = 0x10DE;
		desc.DeviceId = 0xABCD;
		desc.SubSysId = 0x12345678;
		desc.Revision = 0xA1;
		EXPECT_TRUE(back.matches(desc));
		desc.Revision = 0xA2;
		EXPECT_FALSE(back.matches(desc));
		// A zeroed record matches no adapter with a LUID.
		EXPECT_FALSE(CachedAdapterInfo{}.matches(desc));
		EXPECT_EQ(detail::AdapterVendorOf(0x8086), AdapterVendor::Intel);
		// PCI vendor ids have sixteen bits. 0x10005 lies beyond them and must not be cut to 0x0005
		// or taken for a known vendor.
		EXPECT_EQ(detail::AdapterVendorOf(0x10005), AdapterVendor::OtherVendor);
	}
}
