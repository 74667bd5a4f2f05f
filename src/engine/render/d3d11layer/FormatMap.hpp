// velkor: internal
#pragma once
#include "engine/core/Types.hpp"
#include "engine/render/d3d11layer/D3D11Types.hpp"

namespace vlk::d3d11layer
{
	/// How a texture format lands on GL.
	struct LayerTextureFormat
	{
		DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;

		int32 glInternalFormat = 0;

		int32 glFormat = 0;

		int32 glType = 0;

		uint32 pixelSize = 0;

		bool srgb = false;

		bool depth = false;
	};

	/// The row of a texture format: the engine's colour formats and D32_FLOAT; null for any other.
	[[nodiscard]] const LayerTextureFormat* FindTextureFormat(DXGI_FORMAT format) noexcept;

	/// Components of a vertex element format: 2, 3 or 4 for the float formats an input layout may use, else 0.
	[[nodiscard]] uint32 VertexFormatComponents(DXGI_FORMAT format) noexcept;

	/// Bytes of one index: 2 for R16_UINT, 4 for R32_UINT, else 0.
	[[nodiscard]] uint32 IndexFormatSize(DXGI_FORMAT format) noexcept;
}
