/*
 * Pins the texture format table and the texture desc values to literal numbers, so that a change
 * to either shows up as a failure. Each expected row holds a format's name, its constants for the
 * graphics APIs and its pixel layout, and one loop compares it with what the format reports. The
 * other tests cover an index beyond the table and the mip and sRGB properties of each desc.
 */
#include <gtest/gtest.h>
#include "engine/render/texture/TextureDesc.hpp"
#include "engine/render/texture/TextureFormat.hpp"
#include "engine/text/String.hpp"

using namespace vlk;

namespace
{
	// One expected table entry. Rows must stand in index order, because the loop compares a row's
	// position with the format's index.
	struct Row
	{
		TextureFormat format;
		const char* name;
		int32 dxgi, glInternal, glFormat, glType, wgpu;
		// The pixel size is in bytes: R16G16B16A16_Float has 4 channels of 2 bytes, so 8.
		uint32 pixelSize, channels;
		bool srgb;
	};

	// The OpenGL columns as the table gives them; rows 3, 6 and 7 are not what the OpenGL back end uploads with.
	const Row Rows[] = {
		{ TextureFormat::Unknown, "Unknown", 0, 0, 0, 0, 0, 0, 0, false },
		{ TextureFormat::R8G8B8A8_Unorm, "R8G8B8A8_Unorm", 28, 0x8058, 0x1908, 0x1401, 18, 4, 4, false },
		{ TextureFormat::R8G8B8A8_Unorm_SRGB, "R8G8B8A8_Unorm_SRGB", 29, 0x8C43, 0x1908, 0x1401, 19, 4, 4, true },
		{ TextureFormat::R16G16_Unorm, "R16G16_Unorm", 35, 0x823A, 0x8227, 0x1403, 15, 4, 2, false },
		{ TextureFormat::R16G16_Float, "R16G16_Float", 34, 0x822F, 0x8227, 0x140B, 17, 4, 2, false },
		{ TextureFormat::R32_Float, "R32_Float", 41, 0x822E, 0x1903, 0x1406, 12, 4, 1, false },
		{ TextureFormat::R10G10B10A2_Unorm, "R10G10B10A2_Unorm", 24, 0x8059, 0x1908, 0x8036, 25, 4, 4, false },
		{ TextureFormat::R11G11B10_UFloat, "R11G11B10_UFloat", 26, 0x8C3A, 0x1907, 0x1406, 26, 4, 3, false },
		{ TextureFormat::R16G16B16A16_Float, "R16G16B16A16_Float", 10, 0x881A, 0x1908, 0x140B, 33, 8, 4, false },
		{ TextureFormat::R32G32_Float, "R32G32_Float", 16, 0x8230, 0x8227, 0x1406, 28, 8, 2, false },
		{ TextureFormat::R32G32B32A32_Float, "R32G32B32A32_Float", 2, 0x8814, 0x1908, 0x1406, 34, 16, 4, false },
	};
}

TEST(TextureFormatTable, EveryRowAndItsIndex)
{
	// A format added to the table without a row here fails at once, before the loop runs.
	ASSERT_EQ(std::size(Rows), TextureFormat::Count);
	for (size_t i = 0; i < std::size(Rows); ++i)
	{
		const Row& r = Rows[i];
		// Adds the format's name to any failure in this pass.
		SCOPED_TRACE(r.name);
		EXPECT_EQ(r.format.index(), i);
		EXPECT_EQ(String{ r.format.name() }.toUTF8(), r.name);
		EXPECT_EQ(r.format.DXGIFormat(), r.dxgi);
		EXPECT_EQ(r.format.GLInternalFormat(), r.glInternal);
		EXPECT_EQ(r.format.GLFormat(), r.glFormat);
		EXPECT_EQ(r.format.GLType(), r.glType);
		EXPECT_EQ(r.format.WGPUFormat(), r.wgpu);
		EXPECT_EQ(r.format.pixelSize(), r.pixelSize);
		EXPECT_EQ(r.format.num_channels(), r.channels);
		EXPECT_EQ(r.format.isSRGB(), r.srgb);
		// A format rebuilt from its raw index must equal the named one.
		EXPECT_EQ(TextureFormat{ static_cast<uint8>(i) }, r.format);
	}
}

TEST(TextureFormatTable, EqualityIsTheIndexAndAnIndexPastTheTableReadsAsUnknown)
{
	EXPECT_NE(TextureFormat::R16G16_Unorm, TextureFormat::R16G16_Float);
	EXPECT_EQ(TextureFormat{}, TextureFormat::Unknown);

	const TextureFormat past{ 200 };
	// Equality looks at the index, 200 against 0, so the two differ although the name and sizes
	// below read the same.
	EXPECT_NE(past, TextureFormat::Unknown);
	EXPECT_EQ(String{ past.name() }.toUTF8(), "Unknown");
	EXPECT_EQ(past.pixelSize(), 0u);
	EXPECT_EQ(past.GLInternalFormat(), 0);
}

TEST(TextureDescValues, MipsAndSRGB)
{
	struct Case
	{
		TextureDesc desc;
		uint8 value;
		bool mipped;
		bool srgb;
	};
	// Among the values 0 to 3, the lowest bit stands for sRGB and the next for mips, so 3 has
	// both. SDF is 4 and has neither.
	for (const auto& c : { Case{ TextureDesc::Unmipped, 0, false, false },
			 Case{ TextureDesc::UnmippedSRGB, 1, false, true }, Case{ TextureDesc::Mipped, 2, true, false },
			 Case{ TextureDesc::MippedSRGB, 3, true, true }, Case{ TextureDesc::SDF, 4, false, false } })
	{
		EXPECT_EQ(static_cast<uint8>(c.desc), c.value);
		EXPECT_EQ(detail::IsMipped(c.desc), c.mipped) << int(c.value);
		EXPECT_EQ(detail::IsSRGB(c.desc), c.srgb) << int(c.value);
	}
}
