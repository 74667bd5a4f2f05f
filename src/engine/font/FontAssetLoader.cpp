#include "engine/font/FontAssetLoader.hpp"
#include "engine/core/engine/FontAsset.hpp"

namespace vlk::detail
{
	bool LoadFontAsset(FontAssetData& asset, const String&)
	{
		if (!asset.font.isEmpty())
		{
			return true;
		}
		// The font component cannot create fonts yet: the asset fails and its handle stays empty, so nothing
		// draws with a font that is not there.
		return false;
	}
}
