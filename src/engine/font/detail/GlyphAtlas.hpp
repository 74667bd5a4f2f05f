// velkor: internal
#pragma once
#include <absl/container/flat_hash_map.h>
#include "engine/core/Optional.hpp"
#include "engine/font/FontFaceInfo.hpp"
#include "engine/font/GlyphMetrics.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/texture/DynamicTexture.hpp"

namespace vlk::detail
{
	/// A cached glyph: its metrics and its place in the atlas image.
	struct GlyphCacheEntry
	{
		GlyphMetrics metrics;

		int16 regionX = 0;

		int16 regionY = 0;

		int16 regionWidth = 0;

		int16 regionHeight = 0;
	};

	/// The tallest atlas a cache may grow to.
	inline constexpr int32 MaxAtlasHeight = 4096;

	/// Every glyph a cache rendered, in one image shelf-packed row by row, and the texture that shows it.
	struct GlyphAtlas
	{
		absl::flat_hash_map<GlyphIndex, GlyphCacheEntry> glyphTable;

		/// Made at the first refresh, so that a cache exists before the engine does (tests, loading tasks).
		Optional<DynamicTexture> atlasTexture;

		bool atlasDirty = false;

		Image atlasImage;

		Color background{ 255, 255, 255, 0 };

		int32 bufferThickness = 2;

		int32 glyphPadding = 1;

		Point penPos{ 0, 1 };

		int32 rowHeight = 0;

		/// Places the glyph image; false (nothing placed, the pen moved on) when the atlas would pass 4096 rows.
		bool packGlyph(int32 fontSize, const Image& image, const GlyphMetrics& metrics);

		/// Brings the texture up to the image: a fill, or a new texture after growth; nothing when clean.
		void refreshTexture();

		/// The atlas texture; the null texture before the first refresh.
		[[nodiscard]] const DynamicTexture& texture();

		/// The glyph's entry, or null when it is not cached.
		[[nodiscard]] const GlyphCacheEntry* find(GlyphIndex glyphIndex) const
		{
			const auto it = glyphTable.find(glyphIndex);
			return (it == glyphTable.end()) ? nullptr : &it->second;
		}
	};

	/// The atlas width and first height for a font size.
	[[nodiscard]] Point InitialAtlasSize(int32 fontSize) noexcept;

	/// Distance from the pen to the next tab stop counted from the line start; 0 when the tab width is not a
	/// positive finite number.
	[[nodiscard]] double TabAdvance(double spaceWidth, double scale, double lineStartX, double penX, int32 indentSize);

	/// Whether ch is a control code (0-31, 127-159); a tab and a newline move the pen, the others take no room.
	[[nodiscard]] inline constexpr bool IsControlCode(const char32 ch) noexcept
	{
		return (ch <= 31) || (127 <= ch && ch <= 159);
	}

	/// Applies a control code to the pen: true when ch is one.
	bool ApplyControlCode(char32 ch, Vec2& pen, int32& lineCount, const Vec2& lineStart, double scale,
		double lineHeightScale, const FontFaceInfo& info);
}
