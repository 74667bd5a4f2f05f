#pragma once
#include <functional>
#include <future>
#include <memory>
#include "engine/core/engine/AssetData.hpp"
#include "engine/core/engine/NamedAssetFunctions.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/texture/Emoji.hpp"
#include "engine/render/texture/Icon.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureDesc.hpp"

namespace vlk
{
	/// A texture registered under a name: where it comes from (the first source set wins: the image path, with
	/// or without an alpha image; the alpha image in a colour; the emoji; the icon) and, once loaded, the texture.
	class TextureAssetData : public detail::AssetDataOperations<TextureAssetData>
	{
	public:
		using LoadFunction = std::function<bool(TextureAssetData& asset, const String& hint)>;

		using ReleaseFunction = std::function<void(TextureAssetData& asset)>;

		String path;

		/// An image whose red channel becomes the alpha.
		String secondaryPath;

		Color color{ 255, 255, 255, 255 };

		TextureDesc desc = TextureDesc::Unmipped;

		Emoji emoji;

		Icon icon;

		int32 iconSize = 0;

		Texture texture;

		LoadFunction onLoad = DefaultLoad;

		ReleaseFunction onRelease = DefaultRelease;

		std::future<void> task;

		TextureAssetData();

		TextureAssetData(const String& path, TextureDesc desc, const Array<String>& tags = {});

		~TextureAssetData() override;

		/// Creates the texture from the first source that is set.
		static bool DefaultLoad(TextureAssetData& asset, const String& hint);

		/// Replaces the texture by an empty one; the object goes when no other handle shares it.
		static void DefaultRelease(TextureAssetData& asset);
	};

	/// The texture registered under a name, loaded on first use; empty (ID 0) for an unknown name, while it
	/// loads in the background, and when it failed to load.
	class TextureAsset : public Texture, public detail::NamedAssetFunctions<AssetKind::Texture>
	{
	public:
		explicit TextureAsset(StringView name);

		using NamedAssetFunctions::Register;

		/// Registers the image file or resource under the name, to be loaded on first use. A missing file is
		/// logged and registers nothing.
		static bool Register(StringView name, const String& path, TextureDesc desc = TextureDesc::Unmipped,
			const Array<String>& tags = {});
	};
}
