// velkor: internal
#pragma once
#include "engine/core/Array.hpp"
#include "engine/font/GlyphImages.hpp"
#include "engine/geometry2d/LineString.hpp"

struct FT_FaceRec_;

namespace vlk
{
	struct FontFaceInfo;
}

namespace vlk::detail
{
	/// An ink extent in pixels with y up; the minima start at +infinity and the maxima at -infinity.
	struct OutlineBox
	{
		double minX, minY, maxX, maxY;

		[[nodiscard]] static OutlineBox Empty() noexcept;
	};

	/// The rings of the glyph loaded in the face's slot, flattened, in pixels from the ink's top-left corner with y
	/// down: outer rings clockwise, holes counter-clockwise, whatever the font's own orientation. With `closeRing`
	/// each ring repeats its first point at the end. On success `box` becomes the rounded box of the rings; a walk
	/// that fails or finds no ring leaves it as it is and gives none.
	[[nodiscard]] Array<LineString> GetOutlines(FT_FaceRec_* face, OutlineBox& box, bool closeRing);

	/// The glyph loaded as an unhinted outline with the info's synthetic styles, as rings with their metrics; all
	/// zero when it does not load as an outline.
	[[nodiscard]] GlyphOutline RenderOutlineGlyph(
		FT_FaceRec_* face, GlyphIndex glyphIndex, bool closeRing, const FontFaceInfo& info);

	/// The outline's open rings as polygons with holes, with the outline's metrics.
	[[nodiscard]] GlyphPolygons OutlineToPolygons(GlyphOutline&& outline);
}
