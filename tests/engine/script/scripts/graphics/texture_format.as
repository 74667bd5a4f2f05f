// TexturePixelFormat, TextureFormat and TextureDesc: the enum numbers and the engine table's answers.

void test_pixel_format_numbers_skip_the_unnamed_format()
{
	Test::AssertEq(int(TexturePixelFormat::Unknown), 0);
	Test::AssertEq(int(TexturePixelFormat::R8G8B8A8_Unorm_SRGB), 2);
	Test::AssertEq(int(TexturePixelFormat::R16G16_Float), 4);
	Test::AssertEq(int(TexturePixelFormat::R32G32B32A32_Float), 10);
	Test::AssertEq(int(TextureFormat::R16G16_Float), 4);
	Test::Assert(TextureFormat::R16G16_Float == TexturePixelFormat::R16G16_Float);
	Test::AssertEq(int(TextureDesc::Unmipped), 0);
	Test::AssertEq(int(TextureDesc::MippedSRGB), 3);
	Test::AssertEq(int(TextureDesc::SDF), 4);
}

void test_default_format_is_unknown()
{
	const TextureFormat f;
	Test::Assert(f == TextureFormat(TexturePixelFormat::Unknown));
	Test::AssertEq(f.pixelSize(), 0);
	Test::AssertEq(f.num_channels(), 0);
	Test::Assert(!f.isSRGB());
	Test::Assert(!(f == TextureFormat(TexturePixelFormat::R8G8B8A8_Unorm)));
}

void test_table_rows()
{
	Test::AssertEq(TextureFormat(TexturePixelFormat::R16G16B16A16_Float).pixelSize(), 8);
	const TextureFormat wide(TexturePixelFormat::R32G32B32A32_Float);
	Test::AssertEq(wide.pixelSize(), 16);
	Test::AssertEq(wide.num_channels(), 4);
	Test::Assert(TextureFormat(TexturePixelFormat::R8G8B8A8_Unorm_SRGB).isSRGB());
	Test::Assert(!TextureFormat(TexturePixelFormat::R8G8B8A8_Unorm).isSRGB());
	Test::AssertEq(TextureFormat(TexturePixelFormat::R32_Float).num_channels(), 1);
	// The OpenGL codes as the engine's table gives them: GL_RG16UI, GL_UNSIGNED_INT_10_10_10_2 and GL_FLOAT.
	Test::AssertEq(TextureFormat(TexturePixelFormat(3)).GLInternalFormat(), 0x823A);
	Test::AssertEq(TextureFormat(TexturePixelFormat::R10G10B10A2_Unorm).GLType(), 0x8036);
	Test::AssertEq(TextureFormat(TexturePixelFormat::R11G11B10_UFloat).GLType(), 0x1406);
	Test::AssertEq(TextureFormat(TexturePixelFormat::R11G11B10_UFloat).GLInternalFormat(), 0x8C3A);
	Test::AssertEq(TextureFormat(TexturePixelFormat::R8G8B8A8_Unorm).DXGIFormat(), 28);
}

TextureFormat Passed(const TextureFormat& in f) { return f; }

void test_pixel_format_converts_where_a_format_is_expected()
{
	Test::AssertEq(Passed(TexturePixelFormat::R32G32_Float).pixelSize(), 8);
	Test::AssertEq(Passed(TextureFormat::R8G8B8A8_Unorm).pixelSize(), 4);
	TextureFormat copy(Passed(TexturePixelFormat::R11G11B10_UFloat));
	Test::Assert(copy == TexturePixelFormat::R11G11B10_UFloat);
}

void test_only_the_low_byte_is_kept()
{
	Test::Assert(TextureFormat(TexturePixelFormat(0x101)) == TexturePixelFormat::R8G8B8A8_Unorm);
	// Past the table reads as Unknown.
	Test::AssertEq(TextureFormat(TexturePixelFormat(200)).pixelSize(), 0);
}
