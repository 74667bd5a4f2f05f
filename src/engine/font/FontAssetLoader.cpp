#include "engine/font/FontAssetLoader.hpp"
#include "engine/core/engine/FontAsset.hpp"

namespace vlk::detail
{
	bool LoadFontAsset(FontAssetData& asset, const String& hint)
	{
		if (!asset.font.isEmpty())
		{
			return true;
		}
		// On a loading task this only renders into the atlas image; the texture is made at the first draw.
		Font font = asset.path.empty()
			? Font{ asset.fontMethod, asset.fontSize, asset.typeface, asset.style }
			: Font{ asset.fontMethod, asset.fontSize, asset.path, asset.faceIndex, asset.style };
		if (font.isEmpty())
		{
			return false;
		}
		font.preload(hint);
		asset.font = std::move(font);
		return true;
	}
}
