/*
 * Picks the cache class for a font method and hands the caller sole ownership; methods other than
 * bitmap, SDF and MSDF give null.
 */
#include "engine/font/detail/IGlyphCache.hpp"
#include "engine/font/detail/BitmapGlyphCache.hpp"
#include "engine/font/detail/DistanceGlyphCache.hpp"

namespace vlk::detail
{
	std::unique_ptr<IGlyphCache> MakeGlyphCache(const FontMethod method)
	{
		if (method == FontMethod::Bitmap)
		{
			return std::make_unique<BitmapGlyphCache>();
		}
		if (method == FontMethod::SDF)
		{
			return std::make_unique<SDFGlyphCache>();
		}
		if (method == FontMethod::MSDF)
		{
			return std::make_unique<MSDFGlyphCache>();
		}
		return nullptr;
	}
}
