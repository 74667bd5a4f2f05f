#pragma once
#include <cstddef>
#include "engine/core/Types.hpp"

namespace vlk
{
	/// A glyph's index in its face; 0 is the face's missing-glyph box.
	using GlyphIndex = uint32;

	/// One glyph of a shaped text, in visual order.
	struct ShapedGlyph
	{
		GlyphIndex glyphIndex = 0;

		/// 0: the font itself; n: the font at 1-based position n of its fallback list.
		uint32 fontIndex = 0;

		/// Index in the text of the first character of the glyph's cluster.
		std::size_t pos = 0;

		[[nodiscard]] friend bool operator==(const ShapedGlyph&, const ShapedGlyph&) = default;
	};
}
