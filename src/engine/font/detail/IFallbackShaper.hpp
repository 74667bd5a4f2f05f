#pragma once
#include "engine/core/Array.hpp"
#include "engine/font/IVelkorFont.hpp"
#include "engine/font/ShapedGlyph.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// How a font record reaches its fallback fonts: the font component, which owns every record by ID.
	class IFallbackShaper
	{
	public:
		virtual ~IFallbackShaper() = default;

		/// Shapes `text` in the font `id` without fallback; no glyphs for an ID that names no font.
		[[nodiscard]] virtual Array<ShapedGlyph> shapeWithoutFallback(FontID id, StringView text, bool ligatures) = 0;
	};
}
