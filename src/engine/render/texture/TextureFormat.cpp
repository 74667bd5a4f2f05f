/*
 * Turns a format's one-byte index into its name, its graphics API codes and its pixel layout. The
 * facts sit in one constant table. Every getter here reads one column of it through the same
 * bounds-checked lookup.
 */
#include "engine/render/texture/TextureFormat.hpp"
#include <array>
#include "engine/text/StringView.hpp"

namespace vlk
{
	namespace
	{
		// A row's place in the table is its format's index, so the rows must keep the order of the
		// constants in TextureFormat: R16G16_Float has index 4 and reads the fifth row.
		struct FormatRow
		{
			const char32* name;
			int32 dxgi;
			int32 glInternal;
			int32 glFormat;
			int32 glType;
			int32 wgpu;
			// Bytes of the whole pixel, not of one channel: four 32-bit floats make 16.
			uint32 pixelSize;
			uint32 channels;
			bool srgb;
		};

		// The OpenGL columns are what callers and scripts read; where they would not hold the engine's pixels, the
		// OpenGL back end uploads with formats of its own choosing.
		constexpr std::array<FormatRow, TextureFormat::Count> Rows{ {
			{ U"Unknown", 0, 0x0000, 0x0000, 0x0000, 0, 0, 0, false },
			{ U"R8G8B8A8_Unorm", 28, 0x8058, 0x1908, 0x1401, 18, 4, 4, false },
			{ U"R8G8B8A8_Unorm_SRGB", 29, 0x8C43, 0x1908, 0x1401, 19, 4, 4, true },
			{ U"R16G16_Unorm", 35, 0x823A, 0x8227, 0x1403, 15, 4, 2, false },
			{ U"R16G16_Float", 34, 0x822F, 0x8227, 0x140B, 17, 4, 2, false },
			{ U"R32_Float", 41, 0x822E, 0x1903, 0x1406, 12, 4, 1, false },
			{ U"R10G10B10A2_Unorm", 24, 0x8059, 0x1908, 0x8036, 25, 4, 4, false },
			{ U"R11G11B10_UFloat", 26, 0x8C3A, 0x1907, 0x1406, 26, 4, 3, false },
			{ U"R16G16B16A16_Float", 10, 0x881A, 0x1908, 0x140B, 33, 8, 4, false },
			{ U"R32G32_Float", 16, 0x8230, 0x8227, 0x1406, 28, 8, 2, false },
			{ U"R32G32B32A32_Float", 2, 0x8814, 0x1908, 0x1406, 34, 16, 4, false },
		} };

		// An index past the last row, say 200, falls back to row 0, so no lookup leaves the table.
		// The reference stays valid because the table has static storage.
		[[nodiscard]] const FormatRow& Row(const uint8 index) noexcept
		{
			return Rows[(index < Rows.size()) ? index : 0];
		}
	}

	StringView TextureFormat::name() const noexcept
	{
		return Row(m_index).name;
	}

	int32 TextureFormat::DXGIFormat() const noexcept
	{
		return Row(m_index).dxgi;
	}

	int32 TextureFormat::GLInternalFormat() const noexcept
	{
		return Row(m_index).glInternal;
	}

	int32 TextureFormat::GLFormat() const noexcept
	{
		return Row(m_index).glFormat;
	}

	int32 TextureFormat::GLType() const noexcept
	{
		return Row(m_index).glType;
	}

	int32 TextureFormat::WGPUFormat() const noexcept
	{
		return Row(m_index).wgpu;
	}

	uint32 TextureFormat::pixelSize() const noexcept
	{
		return Row(m_index).pixelSize;
	}

	uint32 TextureFormat::num_channels() const noexcept
	{
		return Row(m_index).channels;
	}

	bool TextureFormat::isSRGB() const noexcept
	{
		return Row(m_index).srgb;
	}
}
