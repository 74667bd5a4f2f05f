// velkor: internal
#pragma once
#include <vector>
#include "engine/font/GlyphImages.hpp"

struct FT_FaceRec_;

namespace vlk
{
	struct FontFaceInfo;
}

namespace vlk::detail
{
	struct DistanceShape;

	/// Distance values (signed distance / range + 0.5), `channels` floats per pixel; row 0 is the bottom row.
	struct DistanceBitmap
	{
		int32 width = 0;

		int32 height = 0;

		int32 channels = 1;

		std::vector<float> values;
	};

	/// Byte range of an SDF glyph in pixels: 4 inside and 4 outside.
	inline constexpr double SDFRange = 8.0;

	/// Byte range of an MSDF glyph in pixels: 2 inside and 2 outside.
	inline constexpr double MSDFRange = 4.0;

	/// The true signed distance of every pixel centre, signed by the non-zero winding rule; a pixel (x, y)
	/// samples the shape at (x + 0.5 - translateX, y + 0.5 - translateY).
	[[nodiscard]] DistanceBitmap GenerateSDF(
		const DistanceShape& shape, int32 width, int32 height, double translateX, double translateY, double range);

	/// Per channel, the pseudo-distance to the nearest edge of that colour; medians that disagree with the
	/// winding rule are negated, and pixels whose medians would make false edges take the true distance.
	[[nodiscard]] DistanceBitmap GenerateMSDF(
		const DistanceShape& shape, int32 width, int32 height, double translateX, double translateY, double range);

	/// White with 256 × value in alpha, rows flipped to run top-down; empty beyond the image side limit.
	[[nodiscard]] Image DistanceToImage(const DistanceBitmap& bitmap);

	/// The three channels as red, green and blue, alpha 255; rows and limit as DistanceToImage.
	[[nodiscard]] Image DistanceRGBToImage(const DistanceBitmap& bitmap);

	/// The glyph's single-channel field, the ink box padded by `buffer` (negative counts as 0) on every side.
	[[nodiscard]] GlyphSDF RenderSDFGlyph(
		FT_FaceRec_* face, GlyphIndex glyphIndex, int32 buffer, const FontFaceInfo& info);

	/// The glyph's multi-channel field, as RenderSDFGlyph.
	[[nodiscard]] GlyphMSDF RenderMSDFGlyph(
		FT_FaceRec_* face, GlyphIndex glyphIndex, int32 buffer, const FontFaceInfo& info);

	/// The metrics RenderSDFGlyph reports for the glyph, without generating the field; false, with `metrics`
	/// empty, when the glyph does not load as an outline.
	bool DistanceGlyphMetrics(
		FT_FaceRec_* face, GlyphIndex glyphIndex, int32 buffer, const FontFaceInfo& info, GlyphMetrics& metrics);
}
