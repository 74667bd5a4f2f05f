// velkor: internal
#pragma once

namespace vlk
{
	class String;
	class TextureAssetData;

	namespace detail
	{
		/// The default loader of texture assets: true at once when the asset holds a texture; otherwise creates
		/// it from the first source set and tells whether that gave a texture.
		bool LoadTextureAsset(TextureAssetData& asset, const String& hint);
	}
}
