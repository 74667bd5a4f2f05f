#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include "engine/core/Array.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/FontFaceInfo.hpp"
#include "engine/font/FontMethod.hpp"
#include "engine/font/FontStyle.hpp"
#include "engine/font/GlyphImages.hpp"
#include "engine/font/ShapedGlyph.hpp"
#include "engine/font/detail/IGlyphCache.hpp"
#include "engine/font/detail/ShapingFace.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	class FreeTypeLibrary;
	class IFallbackShaper;

	/// Everything one font needs: its face, its properties, its fallback fonts, its method and glyph cache.
	/// A record has no lock: calls on one record must not overlap.
	class FontFaceRecord
	{
	public:
		using FallbackReference = std::weak_ptr<Font::IDWrapperType>;

		/// The null font: no face, loaded.
		FontFaceRecord();

		/// Opens `path`: an embedded resource in place, else a file. A path that names nothing gives a record that
		/// is not loaded; one that exists but does not open or set up as a face logs one Fail line as well.
		FontFaceRecord(FreeTypeLibrary& library, StringView path, std::size_t faceIndex, FontMethod method,
			int32 fontSize, FontStyle style);

		~FontFaceRecord();

		FontFaceRecord(const FontFaceRecord&) = delete;
		FontFaceRecord& operator=(const FontFaceRecord&) = delete;

		/// Destroys the cache, forgets the fallbacks, closes the face and the resource bytes. Harmless twice.
		void release();

		[[nodiscard]] bool isLoaded() const noexcept { return m_loaded; }

		[[nodiscard]] const FontFaceInfo& getInfo() const noexcept { return m_face.info(); }

		[[nodiscard]] FontMethod getMethod() const noexcept { return m_method; }

		[[nodiscard]] IGlyphCache* getGlyphCache() const noexcept { return m_glyphCache.get(); }

		/// The embedded bytes the face reads in place; empty for a file or a closed record.
		[[nodiscard]] std::span<const uint8> resourceBytes() const noexcept
		{
			return { m_resourceData, m_resourceSize };
		}

		[[nodiscard]] ShapingFace& face() noexcept { return m_face; }

		/// Appends a fallback font; always true (the caller checks that it is not empty).
		bool addFallback(FallbackReference fallback);

		/// The fallback at 0-based `index`; the caller locks it.
		[[nodiscard]] const FallbackReference& fallbackAt(std::size_t index) const { return m_fallbacks.at(index); }

		[[nodiscard]] std::size_t fallbackCount() const noexcept { return m_fallbacks.size(); }

		/// Where shapeText sends the runs its own face lacks; without one it shapes without fallback.
		void setFallbackShaper(IFallbackShaper* shaper) noexcept { m_fallbackShaper = shaper; }

		void setIndentSize(int32 indentSize) noexcept;

		/// The glyphs of `text`; with `useFallback`, each run of missing glyphs is taken whole from the first
		/// fallback font that has all of it.
		[[nodiscard]] Array<ShapedGlyph> shapeText(StringView text, bool useFallback, bool ligatures);

		/// The glyph `text` shapes to with ligatures on, when that is exactly one glyph; else 0.
		[[nodiscard]] GlyphIndex getGlyphIndex(StringView text);

		/// Whether `text` shapes with ligatures on to exactly one glyph other than 0.
		[[nodiscard]] bool hasGlyph(StringView text);

		/// The glyph's metrics for the record's method, with the buffer its cache keeps for it.
		[[nodiscard]] GlyphMetrics getGlyphMetrics(GlyphIndex glyphIndex);

		/// The glyph as a bitmap at the face's size.
		[[nodiscard]] GlyphBitmap renderBitmap(GlyphIndex glyphIndex);

		/// As renderBitmap, into an image whose storage is reused.
		[[nodiscard]] GlyphMetrics renderBitmapInto(GlyphIndex glyphIndex, Image& image);

		/// The glyph's single-channel distance field with `buffer` pixels of padding.
		[[nodiscard]] GlyphSDF renderSDF(GlyphIndex glyphIndex, int32 buffer);

		/// The glyph's multi-channel distance field with `buffer` pixels of padding.
		[[nodiscard]] GlyphMSDF renderMSDF(GlyphIndex glyphIndex, int32 buffer);

		/// The glyph's flattened contours in pixels from its ink's top-left corner, y down.
		[[nodiscard]] GlyphOutline renderOutline(GlyphIndex glyphIndex, bool closeRing);

		/// One outline per glyph of the text shaped without fallback, in shaping order, each in its own coordinates.
		[[nodiscard]] Array<GlyphOutline> renderOutlines(StringView text, bool closeRing, bool ligatures);

		/// The glyph's open rings as polygons with holes.
		[[nodiscard]] GlyphPolygons renderPolygons(GlyphIndex glyphIndex);

		/// One set of polygons per glyph of the text shaped without fallback, in shaping order.
		[[nodiscard]] Array<GlyphPolygons> renderPolygonsOfText(StringView text, bool ligatures);

	private:
		const uint8* m_resourceData = nullptr;

		std::size_t m_resourceSize = 0;

		ShapingFace m_face;

		Array<FallbackReference> m_fallbacks;

		FontMethod m_method = FontMethod::Bitmap;

		std::unique_ptr<IGlyphCache> m_glyphCache;

		bool m_loaded = false;

		IFallbackShaper* m_fallbackShaper = nullptr;
	};
}
