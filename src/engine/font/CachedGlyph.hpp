#pragma once
#include "engine/font/GlyphMetrics.hpp"
#include "engine/render/texture/TextureRegion.hpp"

namespace vlk
{
	/// A glyph as its font's cache holds it: metrics, its part of the cache texture and the character it is for.
	struct CachedGlyph
	{
		GlyphMetrics metrics;

		TextureRegion region{ Texture{}, FloatRect{}, Vec2{ 0, 0 } };

		char32 codePoint = 0;
	};
}
