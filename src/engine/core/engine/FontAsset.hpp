#pragma once
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include "engine/core/engine/AssetData.hpp"
#include "engine/core/engine/NamedAssetFunctions.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/FontMethod.hpp"
#include "engine/font/FontStyle.hpp"
#include "engine/font/Typeface.hpp"

namespace vlk
{
	/// A font registered under a name: a font file (with the face in it) or, without a path, a built-in
	/// typeface; once loaded, the font.
	class FontAssetData : public detail::AssetDataOperations<FontAssetData>
	{
	public:
		using LoadFunction = std::function<bool(FontAssetData& asset, const String& hint)>;

		using ReleaseFunction = std::function<void(FontAssetData& asset)>;

		FontMethod fontMethod = FontMethod::Bitmap;

		int32 fontSize = 0;

		/// Empty for a built-in typeface.
		String path;

		std::size_t faceIndex = 0;

		Typeface typeface = Typeface::Regular;

		FontStyle style = FontStyle::Default;

		Font font;

		LoadFunction onLoad = DefaultLoad;

		ReleaseFunction onRelease = DefaultRelease;

		std::future<void> task;

		FontAssetData();

		FontAssetData(FontMethod fontMethod, int32 fontSize, Typeface typeface, FontStyle style = FontStyle::Default,
			const Array<String>& tags = {});

		FontAssetData(FontMethod fontMethod, int32 fontSize, const String& path, std::size_t faceIndex = 0,
			FontStyle style = FontStyle::Default, const Array<String>& tags = {});

		~FontAssetData() override;

		/// Creates the font from the file or the typeface; the hint is text whose glyphs are preloaded.
		static bool DefaultLoad(FontAssetData& asset, const String& hint);

		/// Replaces the font by an empty one; the font goes when no other handle shares it.
		static void DefaultRelease(FontAssetData& asset);
	};

	/// The font registered under a name, loaded on first use; empty (ID 0) for an unknown name, while it loads
	/// in the background, and when it failed to load.
	class FontAsset : public Font, public detail::NamedAssetFunctions<AssetKind::Font>
	{
	public:
		explicit FontAsset(StringView name);

		using NamedAssetFunctions::Register;

		/// Registers the built-in typeface at the pixel size, drawn from bitmaps, to be created on first use.
		static bool Register(StringView name, int32 fontSize, Typeface typeface = Typeface::Regular,
			FontStyle style = FontStyle::Default, const Array<String>& tags = {});

		/// Registers the built-in typeface with the glyph method of choice.
		static bool Register(StringView name, FontMethod fontMethod, int32 fontSize,
			Typeface typeface = Typeface::Regular, FontStyle style = FontStyle::Default,
			const Array<String>& tags = {});
	};
}
