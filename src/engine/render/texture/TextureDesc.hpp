#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	/// How a texture is stored on the device.
	enum class TextureDesc : uint8
	{
		/// One level, linear colour format.
		Unmipped = 0,

		/// One level, sRGB format.
		UnmippedSRGB = 1,

		/// Full mip chain, generated on the device after the upload.
		Mipped = 2,

		/// Mip chain, sRGB format.
		MippedSRGB = 3,

		/// A distance-field texture (glyph caches); one level.
		SDF = 4,
	};

	namespace detail
	{
		[[nodiscard]] constexpr bool IsMipped(const TextureDesc desc) noexcept
		{
			return ((desc == TextureDesc::Mipped) || (desc == TextureDesc::MippedSRGB));
		}

		[[nodiscard]] constexpr bool IsSRGB(const TextureDesc desc) noexcept
		{
			return ((desc == TextureDesc::UnmippedSRGB) || (desc == TextureDesc::MippedSRGB));
		}
	}
}
