#pragma once
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	class Image;

	/// An emoji, as its code points.
	struct Emoji
	{
		/// The size of emoji images.
		static constexpr Point ImageSize{ 136, 128 };

		String codePoints;

		Emoji() = default;

		explicit Emoji(const String& emoji)
			: codePoints{ emoji }
		{}

		/// The glyph of the code-point sequence in the colour-emoji face; 0 when there is none.
		[[nodiscard]] static uint32 GetGlyphIndex(const String& emoji);

		[[nodiscard]] static bool HasGlyph(const String& emoji);

		/// The emoji in colour, ImageSize large; empty without a glyph.
		[[nodiscard]] static Image CreateImage(const String& emoji);

		/// Empty for glyph 0.
		[[nodiscard]] static Image CreateImageByGlyphIndex(uint32 glyphIndex);

		/// As CreateImage, white with the emoji's alpha.
		[[nodiscard]] static Image CreateSilhouetteImage(const String& emoji);

		[[nodiscard]] static Image CreateSilhouetteImageByGlyphIndex(uint32 glyphIndex);
	};
}
