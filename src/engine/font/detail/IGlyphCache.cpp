#include "engine/font/detail/IGlyphCache.hpp"

namespace vlk::detail
{
	std::unique_ptr<IGlyphCache> MakeGlyphCache(FontMethod)
	{
		return nullptr;
	}
}
