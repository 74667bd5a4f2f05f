/*
 * Describes fonts that are registered by name and connects them to loading and release.
 * Registering only stores a FontAssetData with its parameters; DefaultLoad later fills its font
 * member, and a FontAsset is a Font handle obtained by looking the name up.
 */
#include "engine/core/engine/FontAsset.hpp"
#include "engine/font/FontAssetLoader.hpp"

namespace vlk
{
	FontAssetData::FontAssetData() = default;

	// Leaves path empty, which marks the asset as a built-in typeface.
	FontAssetData::FontAssetData(const FontMethod _fontMethod, const int32 _fontSize, const Typeface _typeface,
		const FontStyle _style, const Array<String>& tags)
		: AssetDataOperations{ tags },
		  fontMethod{ _fontMethod },
		  fontSize{ _fontSize },
		  typeface{ _typeface },
		  style{ _style }
	{}

	// Leaves typeface at its default, Regular; path and faceIndex select the font instead.
	FontAssetData::FontAssetData(const FontMethod _fontMethod, const int32 _fontSize, const String& _path,
		const std::size_t _faceIndex, const FontStyle _style, const Array<String>& tags)
		: AssetDataOperations{ tags },
		  fontMethod{ _fontMethod },
		  fontSize{ _fontSize },
		  path{ _path },
		  faceIndex{ _faceIndex },
		  style{ _style }
	{}

	FontAssetData::~FontAssetData() = default;

	bool FontAssetData::DefaultLoad(FontAssetData& asset, const String& hint)
	{
		return detail::LoadFontAsset(asset, hint);
	}

	void FontAssetData::DefaultRelease(FontAssetData& asset)
	{
		// Only this asset's handle is replaced; the parameters stay.
		asset.font = Font{};
	}

	// The member pointer tells the shared lookup which field of the asset data holds the handle.
	FontAsset::FontAsset(const StringView name)
		: Font{ detail::RegisteredHandle(vlk::AssetKind::Font, name, &FontAssetData::font) }
	{}

	bool FontAsset::Register(const StringView name, const int32 fontSize, const Typeface typeface,
		const FontStyle style, const Array<String>& tags)
	{
		// Naming the method selects the overload below, which builds the data.
		return Register(name, FontMethod::Bitmap, fontSize, typeface, style, tags);
	}

	bool FontAsset::Register(const StringView name, const FontMethod fontMethod, const int32 fontSize,
		const Typeface typeface, const FontStyle style, const Array<String>& tags)
	{
		return Register(name, std::make_unique<FontAssetData>(fontMethod, fontSize, typeface, style, tags));
	}
}
