#include "engine/font/detail/IGlyphCache.hpp"
#include "engine/font/detail/BitmapGlyphCache.hpp"

namespace vlk::detail
{
	std::unique_ptr<IGlyphCache> MakeGlyphCache(const FontMethod method)
	{
		if (method == FontMethod::Bitmap)
		{
			return std::make_unique<BitmapGlyphCache>();
		}
		return nullptr;
	}
}
