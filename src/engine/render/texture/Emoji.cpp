/*
 * Renders emoji and icons into images through the engine's font component. An emoji goes from code
 * points to a glyph index and then to an image, which the silhouette forms recolour; an icon's
 * code alone decides which icon font is asked. Nothing is cached here, so each call renders anew.
 */
#include "engine/render/texture/Emoji.hpp"

#include "engine/font/IVelkorFont.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/texture/Icon.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] IVelkorFont& Fonts()
		{
			return *VELKOR_ENGINE(Font);
		}

		[[nodiscard]] Image Silhouette(Image image)
		{
			// Only the colour is replaced and the alpha keeps the shape; an empty image passes
			// through unchanged.
			for (Color& c : image)
			{
				c = Color{ 255, 255, 255, c.a };
			}
			return image;
		}

		/// Material Design codes lie in the supplementary private use area.
		[[nodiscard]] uint8 IconTypeOf(const uint32 code) noexcept
		{
			// For example, 0xF000 gives type 0 and 0xF0001 gives type 1.
			return (code >= 0x10000) ? 1 : 0;
		}
	}

	uint32 Emoji::GetGlyphIndex(const String& emoji)
	{
		return Fonts().getColorEmojiGlyphIndex(emoji);
	}

	bool Emoji::HasGlyph(const String& emoji)
	{
		return Fonts().hasColorEmoji(emoji);
	}

	Image Emoji::CreateImage(const String& emoji)
	{
		return CreateImageByGlyphIndex(GetGlyphIndex(emoji));
	}

	Image Emoji::CreateImageByGlyphIndex(const uint32 glyphIndex)
	{
		// Index 0 means that no glyph was found, so an unknown sequence ends as an empty image
		// without a render call.
		return (glyphIndex == 0) ? Image{} : Fonts().renderColorEmoji(glyphIndex);
	}

	Image Emoji::CreateSilhouetteImage(const String& emoji)
	{
		return Silhouette(CreateImage(emoji));
	}

	Image Emoji::CreateSilhouetteImageByGlyphIndex(const uint32 glyphIndex)
	{
		return Silhouette(CreateImageByGlyphIndex(glyphIndex));
	}

	bool Icon::HasGlyph(const uint32 code)
	{
		return Fonts().hasIconGlyph(IconTypeOf(code), char32(code));
	}

	Image Icon::CreateImage(const uint32 code, const int32 size)
	{
		return Fonts().renderIcon(IconTypeOf(code), char32(code), size);
	}

	Image Icon::CreateSDFImage(const uint32 code, const int32 size, const int32 buffer)
	{
		return Fonts().renderIconSDF(IconTypeOf(code), char32(code), size, buffer);
	}

	Image Icon::CreateMSDFImage(const uint32 code, const int32 size, const int32 buffer)
	{
		return Fonts().renderIconMSDF(IconTypeOf(code), char32(code), size, buffer);
	}
}
