#include "app/core/PicturePreload.hpp"
#include "engine/core/engine/TextureAsset.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/text/Fmt.hpp"

namespace Tarnwick::PicturePreload
{
	namespace
	{
		/// One asset per path and description: a mipped and an unmipped texture of one file are two textures.
		[[nodiscard]] vlk::String AssetName(const vlk::String& path, const vlk::TextureDesc desc)
		{
			return vlk::Fmt(U"Preload/{}/{}", vlk::int32(desc), path);
		}
	}

	void Start(const vlk::String& path, const vlk::TextureDesc desc)
	{
		const vlk::String name = AssetName(path, desc);
		if (vlk::TextureAsset::IsRegistered(name) || !vlk::TextureAsset::Register(name, vlk::Resource(path), desc))
		{
			return;
		}
		vlk::TextureAsset::LoadAsync(name);
	}

	bool IsReady(const vlk::String& path, const vlk::TextureDesc desc)
	{
		return vlk::TextureAsset::IsReady(AssetName(path, desc));
	}

	vlk::Texture Get(const vlk::String& path, const vlk::TextureDesc desc)
	{
		const vlk::String name = AssetName(path, desc);
		if (vlk::TextureAsset::IsRegistered(name))
		{
			// Waiting also serves the texture creations that loading tasks queued for this thread.
			vlk::TextureAsset::Wait(name);
			const vlk::TextureAsset texture{ name };
			if (!texture.isEmpty())
			{
				return texture;
			}
		}
		return vlk::Texture{ vlk::Resource(path), desc };
	}
}
