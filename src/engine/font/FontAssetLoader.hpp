// velkor: internal
#pragma once

namespace vlk
{
	class String;
	class FontAssetData;

	namespace detail
	{
		/// The default loader of font assets: true at once when the asset holds a font; otherwise creates it from
		/// the file or the typeface and tells whether that gave a font.
		bool LoadFontAsset(FontAssetData& asset, const String& hint);
	}
}
