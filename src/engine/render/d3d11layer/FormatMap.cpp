/*
 * Translates DXGI formats into what GL needs to create textures, read vertex elements and step
 * through indices. Colour rows are built once from the engine's format table and then shared,
 * while depth has a fixed row of its own. A format without an answer gives null or 0, so callers
 * must test the result before using it.
 */
#include "engine/render/d3d11layer/FormatMap.hpp"
#include <array>
#include "engine/render/gl/GLPixelFormat.hpp"
#include "engine/render/texture/TextureFormat.hpp"

namespace vlk::d3d11layer
{
	namespace
	{
		// GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT: the layer's own row.
		constexpr LayerTextureFormat DepthRow{ DXGI_FORMAT_D32_FLOAT, 0x8CAC, 0x1902, 0x1406, 4, false, true };

		using ColourRows = std::array<LayerTextureFormat, TextureFormat::Count - 1>;

		// Read from the engine's format table through the OpenGL upload formats, so that the two never part.
		[[nodiscard]] ColourRows MakeColourRows()
		{
			ColourRows rows{};
			// Value 0 gets no row, so value 1 fills rows[0] and the last value, Count - 1, fills
			// rows[Count - 2], the end of the array.
			for (uint8 i = 1; i < TextureFormat::Count; ++i)
			{
				const TextureFormat format{ i };
				const detail::GLPixelFormat gl = detail::GLPixelFormatOf(format);
				rows[i - 1] = LayerTextureFormat{ static_cast<DXGI_FORMAT>(format.DXGIFormat()), gl.internalFormat,
					int32(gl.format), int32(gl.type), format.pixelSize(), format.isSRGB(), false };
			}
			return rows;
		}
	}

	const LayerTextureFormat* FindTextureFormat(const DXGI_FORMAT format) noexcept
	{
		if (format == DXGI_FORMAT_D32_FLOAT)
		{
			return &DepthRow;
		}
		// Built on the first colour lookup and kept for the life of the program, so the row
		// pointers handed out stay valid.
		static const ColourRows rows = MakeColourRows();
		for (const LayerTextureFormat& row : rows)
		{
			// Without the second test, a row that holds DXGI_FORMAT_UNKNOWN would answer a lookup
			// of that value.
			if (row.format == format && format != DXGI_FORMAT_UNKNOWN)
			{
				return &row;
			}
		}
		return nullptr;
	}

	uint32 VertexFormatComponents(const DXGI_FORMAT format) noexcept
	{
		switch (format)
		{
		case DXGI_FORMAT_R32G32_FLOAT:
			return 2;
		case DXGI_FORMAT_R32G32B32_FLOAT:
			return 3;
		case DXGI_FORMAT_R32G32B32A32_FLOAT:
			return 4;
		default:
			return 0;
		}
	}

	uint32 IndexFormatSize(const DXGI_FORMAT format) noexcept
	{
		switch (format)
		{
		case DXGI_FORMAT_R16_UINT:
			return 2;
		case DXGI_FORMAT_R32_UINT:
			return 4;
		default:
			return 0;
		}
	}
}
