#pragma once
#include <memory>
#include "engine/font/FontMethod.hpp"

namespace vlk::detail
{
	/// What a font record draws and measures its glyphs through, one cache per record and method.
	class IGlyphCache
	{
	public:
		virtual ~IGlyphCache() = default;
	};

	/// A new cache in its initial state for `method`; none while no cache of that method exists.
	[[nodiscard]] std::unique_ptr<IGlyphCache> MakeGlyphCache(FontMethod method);
}
