// What OpenGL is given for each engine format: the table's OpenGL columns, but for the three rows whose columns
// would not hold the engine's pixels (the pixel suite uploads, clears and samples each format on a context).
#include <GL/glew.h>
#include <gtest/gtest.h>
#include "engine/render/gl/GLPixelFormat.hpp"
#include "engine/render/texture/TextureFormat.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	TEST(GLPixelFormats, EveryFormatGoesUpInAFormatThatHoldsItsPixels)
	{
		struct Row
		{
			TextureFormat format;
			int32 internalFormat;
			uint32 pixelFormat, type;
		};
		const Row rows[] = {
			{ TextureFormat::Unknown, 0, 0, 0 },
			{ TextureFormat::R8G8B8A8_Unorm, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE },
			{ TextureFormat::R8G8B8A8_Unorm_SRGB, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE },
			// GL_RG16UI would be an integer texture, which neither filters nor takes GL_RG uploads.
			{ TextureFormat::R16G16_Unorm, GL_RG16, GL_RG, GL_UNSIGNED_SHORT },
			{ TextureFormat::R16G16_Float, GL_RG16F, GL_RG, GL_HALF_FLOAT },
			{ TextureFormat::R32_Float, GL_R32F, GL_RED, GL_FLOAT },
			// Red in the low ten bits, as the engine packs it.
			{ TextureFormat::R10G10B10A2_Unorm, GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV },
			// Four bytes a pixel, not three floats.
			{ TextureFormat::R11G11B10_UFloat, GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV },
			{ TextureFormat::R16G16B16A16_Float, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT },
			{ TextureFormat::R32G32_Float, GL_RG32F, GL_RG, GL_FLOAT },
			{ TextureFormat::R32G32B32A32_Float, GL_RGBA32F, GL_RGBA, GL_FLOAT },
		};
		ASSERT_EQ(std::size(rows), TextureFormat::Count);
		for (const Row& row : rows)
		{
			SCOPED_TRACE(row.format.name().toUTF8());
			const detail::GLPixelFormat gl = detail::GLPixelFormatOf(row.format);
			EXPECT_EQ(gl.internalFormat, row.internalFormat);
			EXPECT_EQ(gl.format, row.pixelFormat);
			EXPECT_EQ(gl.type, row.type);
		}
	}
}
