#pragma once
#include <cstddef>
#include "engine/font/Typeface.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// One file a typeface may open: a path relative to the font cache folder, or an embedded resource.
	struct EngineFontCandidate
	{
		String path;

		/// The face within a collection file.
		std::size_t faceIndex = 0;

		bool fromResource = false;
	};

	/// Decompresses the engine's embedded fonts into the font cache folder, skipping those already there. True
	/// when the required minimal font is embedded and no decompression failed; the walk stops at the first failure.
	[[nodiscard]] bool ExtractEngineFonts();

	/// The first candidate of `typeface` that exists, its path made absolute; when none exists, the last one tried.
	/// A value outside the 17 typefaces gives an empty path.
	[[nodiscard]] EngineFontCandidate ResolveTypeface(Typeface typeface);

	/// Whether the path ResolveTypeface gives exists.
	[[nodiscard]] bool TypefaceFileExists(Typeface typeface);

	namespace detail
	{
		/// The engine cache folder + "font/"; "" when there is no cache folder at all.
		[[nodiscard]] String EngineFontCacheFolder();

		/// The enumerator's name ("Mplus_Regular", not the alias); "" outside the 17 typefaces.
		[[nodiscard]] StringView TypefaceName(Typeface typeface) noexcept;

		/// The resource that holds the typeface's own font (its first candidate), as the build embeds it:
		/// "engine/font/mplus/mplus-1p-regular.ttf.zstdcmp"; "" outside the 17 typefaces.
		[[nodiscard]] String TypefaceResourceName(Typeface typeface);
	}
}
