#include "engine/render/texture/TextureAssetLoader.hpp"
#include "engine/core/engine/TextureAsset.hpp"

namespace vlk::detail
{
	bool LoadTextureAsset(TextureAssetData& asset, const String&)
	{
		if (!asset.texture.isEmpty())
		{
			return true;
		}

		// The first source set wins.
		if (!asset.path.isEmpty())
		{
			asset.texture = (asset.secondaryPath.isEmpty() ? Texture{ asset.path, asset.desc }
														   : Texture{ asset.path, asset.secondaryPath, asset.desc });
		}
		else if (!asset.secondaryPath.isEmpty())
		{
			// A plain colour has no detail to mip.
			asset.texture = Texture{ asset.color, asset.secondaryPath, TextureDesc::Unmipped };
		}
		// Emoji and icon textures are rendered by the font component, which has none of them yet: such an asset
		// fails and its handle stays empty.
		return !asset.texture.isEmpty();
	}
}
