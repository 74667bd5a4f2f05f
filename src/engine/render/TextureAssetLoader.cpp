#include "engine/render/TextureAssetLoader.hpp"
#include "engine/core/TextureAsset.hpp"

namespace vlk::detail
{
	bool LoadTextureAsset(TextureAssetData& asset, const String&)
	{
		if (!asset.texture.isEmpty())
		{
			return true;
		}
		// Texture has no creating constructors yet (files, alpha images, emoji, icons): nothing can be made, so
		// the asset fails and its handle stays empty.
		return false;
	}
}
