/*
 * Ties a texture's registered description to the loader and to the handle built from its name.
 * Registering a path only checks that the file exists and stores the description, while
 * DefaultLoad hands the work to the texture loader.
 */
#include "engine/core/engine/TextureAsset.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/render/texture/TextureAssetLoader.hpp"

namespace vlk
{
	TextureAssetData::TextureAssetData() = default;

	TextureAssetData::TextureAssetData(const String& _path, const TextureDesc _desc, const Array<String>& tags)
		: AssetDataOperations{ tags },
		  path{ _path },
		  desc{ _desc }
	{}

	TextureAssetData::~TextureAssetData() = default;

	bool TextureAssetData::DefaultLoad(TextureAssetData& asset, const String& hint)
	{
		return detail::LoadTextureAsset(asset, hint);
	}

	void TextureAssetData::DefaultRelease(TextureAssetData& asset)
	{
		asset.texture = Texture{};
	}

	// The member pointer tells the shared lookup which field of the registered data becomes the
	// base Texture.
	TextureAsset::TextureAsset(const StringView name)
		: Texture{ detail::RegisteredHandle(vlk::AssetKind::Texture, name, &TextureAssetData::texture) }
	{}

	bool TextureAsset::Register(
		const StringView name, const String& path, const TextureDesc desc, const Array<String>& tags)
	{
		if (!FileSystem::Exists(path))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ TextureAsset::Register(): Image file `{}` not found", path);
			return false;
		}
		// Ownership of the new data moves to the inherited overload, whose result is returned
		// unchanged.
		return Register(name, std::make_unique<TextureAssetData>(path, desc, tags));
	}
}
