// velkor: internal
#pragma once
#include <array>
#include "engine/font/FontMethod.hpp"
#include "engine/font/GlyphImages.hpp"

struct FT_FaceRec_;

namespace vlk
{
	struct FontFaceInfo;
}

namespace vlk::detail
{
	/// A glyph box side in 26.6 units as whole pixels, halves away from zero.
	[[nodiscard]] int32 RoundGlyphEdge(double pixels) noexcept;

	/// The pixel box (left, top, width, height) of an ink extent in pixels: each side rounded first.
	[[nodiscard]] std::array<int32, 4> RoundGlyphBox(double minX, double minY, double maxX, double maxY) noexcept;

	/// One premultiplied BGRA pixel as straight RGBA (the colour glyphs' layout).
	[[nodiscard]] Color UnpremultiplyBGRA(uint8 b, uint8 g, uint8 r, uint8 a) noexcept;

	/// Widest or tallest glyph image kept; larger ones come back empty with their real metrics.
	inline constexpr int32 MaxGlyphImageSide = 16384;

	/// The widest or tallest image a glyph of the face at its current size can need, in pixels, buffer ring left
	/// out: the face's box at that size, taken between 2 and 8 em, a quarter more and 4 pixels for synthetic bold,
	/// slant and rounding. MaxGlyphImageSide when the face has no size to judge by.
	[[nodiscard]] int64 GlyphImageSideBound(FT_FaceRec_* face) noexcept;

	/// Whether an ink box of `width` x `height` pixels is within the face's bound; when not, one fail line names
	/// the face and the glyph. A damaged outline beyond it would cost seconds for an image no text can need.
	[[nodiscard]] bool GlyphInkWithinBound(
		FT_FaceRec_* face, GlyphIndex glyphIndex, const FontFaceInfo& info, int64 width, int64 height);

	/// The metrics of a glyph as the method measures it; `buffer` is stored as given.
	[[nodiscard]] GlyphMetrics GetGlyphMetrics(
		FT_FaceRec_* face, GlyphIndex glyphIndex, const FontFaceInfo& info, FontMethod method, int32 buffer);

	/// The glyph rendered as a bitmap (colour faces in colour), white with the coverage in alpha otherwise.
	[[nodiscard]] GlyphBitmap RenderBitmapGlyph(FT_FaceRec_* face, GlyphIndex glyphIndex, const FontFaceInfo& info);

	/// As RenderBitmapGlyph, into an image whose storage is reused (a cache renders glyph after glyph into one).
	[[nodiscard]] GlyphMetrics RenderBitmapGlyphInto(
		FT_FaceRec_* face, GlyphIndex glyphIndex, const FontFaceInfo& info, Image& image);

	/// The pixel conversion behind RenderBitmapGlyph, from a rendered FreeType bitmap of `pixelMode`.
	[[nodiscard]] Image ConvertGlyphBitmap(const uint8* buffer, int32 pitch, int32 width, int32 rows, int pixelMode);

	/// As ConvertGlyphBitmap, into an image whose storage is reused.
	void ConvertGlyphBitmapInto(
		const uint8* buffer, int32 pitch, int32 width, int32 rows, int pixelMode, Image& image);
}
