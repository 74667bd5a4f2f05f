// velkor: internal
#pragma once
#include "engine/font/FontFaceInfo.hpp"
#include "engine/font/GlyphImages.hpp"
#include "engine/text/StringView.hpp"

struct FT_FaceRec_;

namespace vlk::detail
{
	class FreeTypeLibrary;

	/// An icon font looked up by code point and rendered at any size; no shaping and no cache. The size set by a
	/// render stays until the next. Calls must not overlap.
	class IconFace
	{
	public:
		/// Opens the file, or the embedded resource when the path is one; test isLoaded().
		IconFace(FreeTypeLibrary& library, StringView path, std::size_t faceIndex);

		~IconFace();

		IconFace(const IconFace&) = delete;
		IconFace& operator=(const IconFace&) = delete;

		[[nodiscard]] bool isLoaded() const noexcept { return m_face != nullptr; }

		[[nodiscard]] const FontFaceInfo& info() const noexcept { return m_info; }

		[[nodiscard]] GlyphIndex getGlyphIndex(char32 code) const;

		[[nodiscard]] bool hasGlyph(char32 code) const { return getGlyphIndex(code) != 0; }

		/// The glyph at `size` pixels (0 renders at 1); the empty result when FreeType rejects the size.
		[[nodiscard]] GlyphBitmap renderBitmap(GlyphIndex glyphIndex, int32 size);

		/// The glyph's single-channel distance field at `size` pixels with `buffer` pixels of padding.
		[[nodiscard]] GlyphSDF renderSDF(GlyphIndex glyphIndex, int32 size, int32 buffer);

		/// The glyph's multi-channel distance field, as renderSDF.
		[[nodiscard]] GlyphMSDF renderMSDF(GlyphIndex glyphIndex, int32 size, int32 buffer);

	private:
		/// Sets the face to `size` pixels and the info to its metrics; false when FreeType rejects the size.
		[[nodiscard]] bool setSize(int32 size);

		FreeTypeLibrary& m_library;

		FT_FaceRec_* m_face = nullptr;

		FontFaceInfo m_info;
	};
}
