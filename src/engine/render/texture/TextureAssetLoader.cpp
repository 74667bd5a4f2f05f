/*
 * Builds the texture of an asset from whichever source its data names: image files, a colour with
 * an alpha file, an emoji or an icon.
 */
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
		else if (!asset.emoji.codePoints.isEmpty())
		{
			asset.texture = Texture{ asset.emoji, asset.desc };
		}
		else if (asset.icon.code != 0)
		{
			asset.texture = Texture{ asset.icon, asset.iconSize, asset.desc };
		}
		// With no source set the texture is still empty here, so the call reports false.
		return !asset.texture.isEmpty();
	}
}
