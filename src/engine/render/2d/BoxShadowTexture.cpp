/*
 * Loads the 256 box-shadow image and its five smaller versions, from 128 down to 8, and joins them
 * into one mipmapped texture, largest level first.
 */
#include "engine/render/2d/BoxShadowTexture.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/image/Image.hpp"

namespace vlk::detail
{
	Texture LoadBoxShadowTexture()
	{
		const Image base{ Resource(U"engine/texture/box-shadow/256.png") };
		Array<Image> mipmaps;
		for (const char32* side : { U"128", U"64", U"32", U"16", U"8" })
		{
			String path{ U"engine/texture/box-shadow/" };
			path.append(side);
			path.append(U".png");
			mipmaps.push_back(Image{ Resource(path) });
		}
		return Texture{ base, mipmaps, TextureDesc::Mipped };
	}
}
