#pragma once
#include "engine/core/Array.hpp"
#include "engine/font/GlyphMetrics.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/image/Image.hpp"

namespace vlk
{
	/// A rendered glyph: white with the coverage in alpha, or a colour glyph in its own colours.
	struct GlyphBitmap : GlyphMetrics
	{
		Image image;
	};

	/// A glyph's outline rings.
	struct GlyphOutline : GlyphMetrics
	{
		Array<LineString> rings;
	};

	/// A glyph's filled shape.
	struct GlyphPolygons : GlyphMetrics
	{
		Array<Polygon> polygons;
	};

	/// A single-channel distance field of a glyph.
	struct GlyphSDF : GlyphMetrics
	{
		Image image;
	};

	/// A multi-channel distance field of a glyph.
	struct GlyphMSDF : GlyphMetrics
	{
		Image image;
	};
}
