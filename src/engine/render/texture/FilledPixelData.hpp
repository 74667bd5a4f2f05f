// velkor: internal
#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"

namespace vlk
{
	struct ColorF;
	class TextureFormat;

	namespace detail
	{
		/// A float as an IEEE half (round to nearest even; overflow gives infinity, NaN stays NaN).
		[[nodiscard]] uint16 ToHalfFloat(float value) noexcept;

		/// width × height pixels of the colour in the format: 8-bit formats through `Color`, half-float formats as
		/// halves, float formats as floats. Empty when a side is not positive or the format has no pixel size. The
		/// packed 10-bit and 11-bit formats log that their colour fill is not implemented and give zero bytes of the
		/// full size; R16G16_Unorm gives zero bytes too.
		[[nodiscard]] Array<uint8> MakeFilledPixelData(
			const Point& size, const ColorF& color, const TextureFormat& format);
	}
}
