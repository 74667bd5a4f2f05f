// velkor: internal
#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	class TextureFormat;

	namespace detail
	{
		/// What OpenGL is given to make and fill a texture of an engine format.
		struct GLPixelFormat
		{
			/// The internal format of glTexImage2D and glTexStorage2DMultisample.
			int32 internalFormat = 0;

			/// The pixel format and component type of uploads and readbacks.
			uint32 format = 0;

			uint32 type = 0;
		};

		/// The format table's OpenGL columns, but where those would not hold the engine's pixels: the engine packs
		/// R10G10B10A2 with red in the low bits and R11G11B10 into 32 bits, so they go up as the reversed packed
		/// types, and the unsigned-normalised 16-bit pair is GL_RG16, which samples as floats.
		[[nodiscard]] GLPixelFormat GLPixelFormatOf(const TextureFormat& format) noexcept;
	}
}
