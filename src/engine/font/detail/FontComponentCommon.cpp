// What the font component and its headless twin share: start-up (FreeType, the null record, the engine fonts, the
// emoji and icon faces), the pool of font records, and every call that only forwards to a record or its glyph
// cache. An unknown ID falls back to the null record, so no caller meets a missing font; the pool locks itself,
// and the faces' FreeType work takes the library's mutex where FreeType needs it.
#include "engine/font/detail/FontComponentCommon.hpp"

#include <filesystem>

#include "engine/core/Error.hpp"
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/font/EngineFonts.hpp"
#include "engine/font/detail/FreeTypeLibrary.hpp"
#include "engine/font/detail/IconFace.hpp"

namespace vlk::detail
{
	namespace
	{
		// The highest FontMethod value that create accepts: it compares the enum's number, so a
		// value of 3 or more, cast from an integer, is refused before a record is built.
		constexpr uint8 LargestMethod = 2;

		// Takes the record as const, so that a query such as getBufferThickness reads the cache
		// through a pointer to const and cannot change it.
		[[nodiscard]] const IGlyphCache* CacheOf(const FontFaceRecord& font) noexcept
		{
			return font.getGlyphCache();
		}
	}

	// The faces the component opens for itself. They live outside m_fonts, so they have no FontID
	// and release() cannot reach them. The header only declares the type, so whatever creates or
	// destroys it has to stay in this source file.
	struct FontComponentCommon::SpecialFaces
	{
		// Null until initFontsAndFaces has run, and possibly present but not loaded afterwards;
		// emojiLoaded() covers both states and has to be asked before the pointer is used.
		std::unique_ptr<FontFaceRecord> emoji;

		/// Solid, brands, Material Design.
		std::vector<std::unique_ptr<IconFace>> icons;

		[[nodiscard]] bool emojiLoaded() const noexcept { return emoji && emoji->isLoaded(); }

		/// The first searched face with a glyph for the code, and that glyph.
		[[nodiscard]] std::pair<IconFace*, GlyphIndex> find(const uint8 type, const char32 code) const
		{
			// Type 0 searches slots 0 and 1, solid before brands; every other type searches slot 2
			// alone. The slots follow the order in which initFontsAndFaces pushes the faces, so
			// the two must change together.
			const std::size_t first = (type == 0) ? 0 : 2;
			const std::size_t last = (type == 0) ? 1 : 2;
			// The size test covers the time before start-up, when the vector is empty: type 1
			// begins at slot 2, 2 < 0 fails, and the search ends without touching an element.
			for (std::size_t i = first; i <= last && i < icons.size(); ++i)
			{
				if (icons[i] && icons[i]->isLoaded())
				{
					// Index 0 means the face has no such glyph, so the search goes on. With type 0
					// and a code that only the brands face has, slot 0 answers 0 and the result is
					// slot 1 with its index.
					if (const GlyphIndex index = icons[i]->getGlyphIndex(code); index != 0)
					{
						return { icons[i].get(), index };
					}
				}
			}
			// A null face and index 0 occur only together, so callers may test either half of the
			// pair.
			return { nullptr, 0 };
		}
	};

	// Starts with an empty set rather than a null pointer, because the emoji and icon calls
	// dereference m_faces without a test; before start-up they find nothing.
	FontComponentCommon::FontComponentCommon()
		: m_faces{ std::make_unique<SpecialFaces>() }
	{}

	FontComponentCommon::~FontComponentCommon()
	{
		// Faces close before the library they came from.
		m_faces.reset();
		// The pooled records were built from m_library too, and they hold a pointer to this object
		// as their fallback shaper, so they go while both still exist.
		m_fonts.destroy();
		m_noTexture.reset();
		m_library.reset();
	}

	// Runs in a fixed order, each step relying on those before it. A failure of FreeType, the null
	// record or the font extraction throws; an emoji or icon face that does not load is only
	// logged, and its queries then find nothing.
	void FontComponentCommon::initFontsAndFaces(const StringView prefix, const std::function<void()>& afterNullRecord)
	{
		m_library = std::make_unique<FreeTypeLibrary>();
		if (!m_library->isOpen())
		{
			throw EngineError{ U"FT_Init_FreeType() failed" };
		}
		auto nullRecord = std::make_unique<FontFaceRecord>();
		if (!nullRecord->isLoaded())
		{
			throw EngineError{ U"Null Font initialization failed" };
		}
		// Puts the null record under ID 0, where record() looks for it. Since create returns 0 on
		// failure, the ID of a failed font leads here as well.
		m_fonts.insertNullObject(std::move(nullRecord));
		// getTexture dereferences this for a record without a cache, so it has to exist before the
		// callback or any caller can ask for a texture.
		m_noTexture = std::make_unique<Texture>();

		// Calling an empty std::function would throw std::bad_function_call, so a component with
		// nothing to do at this point may pass an empty one.
		if (afterNullRecord)
		{
			afterNullRecord();
		}

		// Comes before the typefaces are resolved and opened below, as those are the engine's own
		// fonts.
		if (!ExtractEngineFonts())
		{
			throw EngineError{ String{ prefix } + U"::init(): Failed to extract font files" };
		}

		// Begins again with an empty set, so that the three pushes below land in slots 0, 1 and 2
		// whatever the old set held.
		m_faces = std::make_unique<SpecialFaces>();
		const EngineFontCandidate emoji = ResolveTypeface(Typeface::ColorEmoji);
		// The emoji face is opened at the one size of 128, and renderColorEmoji takes no size, so
		// a caller who wants another has to scale the image.
		m_faces->emoji = std::make_unique<FontFaceRecord>(
			*m_library, emoji.path, emoji.faceIndex, FontMethod::Bitmap, 128, FontStyle::Default);
		if (!m_faces->emojiLoaded())
		{
			WriteEngineLog(LogSeverity::Info, String{ prefix } + U"::init(): Failed to create default emojis");
		}
		for (const Typeface typeface :
			{ Typeface::Icon_Awesome_Solid, Typeface::Icon_Awesome_Brand, Typeface::Icon_MaterialDesign })
		{
			const EngineFontCandidate icon = ResolveTypeface(typeface);
			// A face is pushed even if it failed to load, which keeps the later ones in their
			// slots: without brands, Material Design still sits at 2, and find() skips the
			// unloaded entry.
			m_faces->icons.push_back(std::make_unique<IconFace>(*m_library, icon.path, icon.faceIndex));
		}
		for (const auto& icon : m_faces->icons)
		{
			if (!icon->isLoaded())
			{
				WriteEngineLog(LogSeverity::Info, String{ prefix } + U"::init(): Failed to create default icons");
				// The message names no particular face, so one line stands for however many
				// failed.
				break;
			}
		}
	}

	// Looks up the ID, then ID 0, and so always has a record to refer to. The pool keeps
	// ownership. A caller that must tell an unknown ID from a real one has to ask m_fonts itself,
	// as shapeWithoutFallback does.
	FontFaceRecord& FontComponentCommon::record(const FontID id)
	{
		if (FontFaceRecord* found = m_fonts.get(id))
		{
			return *found;
		}
		if (FontFaceRecord* null = m_fonts.get(0))
		{
			return *null;
		}
		// Only before start-up: a null record so that no lookup reads a missing entry.
		m_fonts.insertNullObject(std::make_unique<FontFaceRecord>());
		return *m_fonts.get(0);
	}

	std::size_t FontComponentCommon::getFontCount() const
	{
		return m_fonts.size();
	}

	FontID FontComponentCommon::create(
		const Typeface typeface, const FontMethod fontMethod, const int32 fontSize, const FontStyle style)
	{
		const EngineFontCandidate resolved = ResolveTypeface(typeface);
		// Only logs; creation goes on either way, and the path overload decides the result.
		reportMissingTypeface(typeface, resolved);
		return create(resolved.path, resolved.faceIndex, fontMethod, fontSize, style);
	}

	void FontComponentCommon::reportMissingTypeface(const Typeface typeface, const EngineFontCandidate& resolved)
	{
		// A typeface without a name has nothing the warning could call it by, so it passes in
		// silence.
		if (TypefaceName(typeface).empty())
		{
			return;
		}
		try
		{
			// If the check itself throws a filesystem error, the file counts as missing and the
			// warning below still goes out.
			if (FileSystem::Exists(resolved.path))
			{
				return;
			}
		}
		catch (const std::filesystem::filesystem_error&)
		{}
		// An empty font without a word is what a program that leaves the engine's fonts out meets first.
		const uint32 bit = uint32{ 1 } << static_cast<uint32>(typeface);
		// fetch_or sets the bit and returns the old mask in one step, so of two threads reporting
		// the same typeface only one sees it clear and warns. A typeface numbered 3 has mask 8:
		// the first call finds 8 unset, later ones find it set. Relaxed order is enough, as the
		// mask guards no other data. Typeface numbers must stay below 32, the width of the mask.
		if ((m_reportedTypefaces.fetch_or(bit, std::memory_order_relaxed) & bit) == 0)
		{
			WriteEngineLog(LogSeverity::Warning,
				U"⚠️ Typeface `{0}` is not embedded in this program (no resource `{1}`) and not in the font cache: "
				U"its fonts are empty",
				TypefaceName(typeface), TypefaceResourceName(typeface));
		}
	}

	// Gives 0 for every refusal: an unknown method, a size below 1, a call before start-up, or a
	// face that does not load. As 0 is also the null record's ID, the result can be passed to the
	// other calls unchecked.
	FontID FontComponentCommon::create(const StringView path, const std::size_t faceIndex, const FontMethod fontMethod,
		const int32 fontSize, const FontStyle style)
	{
		// Sizes below 1 make faces FreeType does not mean.
		if (uint8(fontMethod) > LargestMethod || fontSize < 1 || !m_library)
		{
			return 0;
		}
		// Built outside the pool, so a record that fails the next test never gets an ID and is
		// freed on return.
		auto font = std::make_unique<FontFaceRecord>(*m_library, path, faceIndex, fontMethod, fontSize, style);
		// Demands a cache as well as a loaded face. The cache tests in the calls below are for
		// records that did not pass through here, such as the null record, which start-up checks
		// with isLoaded() alone.
		if (!font->isLoaded() || !font->getGlyphCache())
		{
			return 0;
		}
		// Set before the record joins the pool, so that nobody can find it by ID without its
		// shaper. The pointer does not own this object.
		font->setFallbackShaper(this);
		return m_fonts.add(std::move(font));
	}

	void FontComponentCommon::release(const FontID id)
	{
		m_fonts.erase(id);
	}

	bool FontComponentCommon::addFallback(const FontID id, FallbackReference fallback)
	{
		return record(id).addFallback(std::move(fallback));
	}

	void FontComponentCommon::setIndentSize(const FontID id, const int32 indentSize)
	{
		record(id).setIndentSize(indentSize);
	}

	const FontFaceInfo& FontComponentCommon::getFaceInfo(const FontID id)
	{
		return record(id).getInfo();
	}

	FontMethod FontComponentCommon::getFontMethod(const FontID id)
	{
		return record(id).getMethod();
	}

	void FontComponentCommon::setBufferThickness(const FontID id, const int32 thickness)
	{
		if (IGlyphCache* cache = record(id).getGlyphCache())
		{
			cache->setBufferThickness(thickness);
		}
	}

	int32 FontComponentCommon::getBufferThickness(const FontID id)
	{
		const IGlyphCache* cache = CacheOf(record(id));
		// Without a cache the thickness reads as 0, and setBufferThickness has no effect.
		return cache ? cache->getBufferThickness() : 0;
	}

	bool FontComponentCommon::hasGlyph(const FontID id, const StringView ch)
	{
		return record(id).hasGlyph(ch);
	}

	GlyphIndex FontComponentCommon::getGlyphIndex(const FontID id, const StringView ch)
	{
		return record(id).getGlyphIndex(ch);
	}

	Array<ShapedGlyph> FontComponentCommon::shapeText(
		const FontID id, const StringView text, const bool useFallback, const bool ligatures)
	{
		return record(id).shapeText(text, useFallback, ligatures);
	}

	Array<ShapedGlyph> FontComponentCommon::shapeWithoutFallback(
		const FontID id, const StringView text, const bool ligatures)
	{
		// Unlike shapeText, an unknown ID gives an empty array here instead of the null record's
		// glyphs, so a fallback font that is gone adds nothing.
		if (!m_fonts.get(id))
		{
			return {};
		}
		// The false keeps a font used as a fallback from consulting its own fallbacks, so two
		// fonts that name each other cannot send the search round in circles.
		return record(id).shapeText(text, false, ligatures);
	}

	GlyphMetrics FontComponentCommon::getGlyphMetrics(const FontID id, const StringView ch)
	{
		// One record serves both steps, because a glyph index has meaning only within the face
		// that gave it.
		FontFaceRecord& font = record(id);
		return font.getGlyphMetrics(font.getGlyphIndex(ch));
	}

	GlyphMetrics FontComponentCommon::getGlyphMetricsByIndex(const FontID id, const GlyphIndex glyphIndex)
	{
		// The index must come from this same font; it is passed on without a check here.
		return record(id).getGlyphMetrics(glyphIndex);
	}

	GlyphOutline FontComponentCommon::getGlyphOutline(const FontID id, const StringView ch, const bool closeRing)
	{
		FontFaceRecord& font = record(id);
		return font.renderOutline(font.getGlyphIndex(ch), closeRing);
	}

	GlyphOutline FontComponentCommon::getGlyphOutlineByIndex(
		const FontID id, const GlyphIndex glyphIndex, const bool closeRing)
	{
		return record(id).renderOutline(glyphIndex, closeRing);
	}

	Array<GlyphOutline> FontComponentCommon::getTextOutlines(
		const FontID id, const StringView text, const bool closeRing, const bool ligatures)
	{
		return record(id).renderOutlines(text, closeRing, ligatures);
	}

	GlyphPolygons FontComponentCommon::getGlyphPolygons(const FontID id, const StringView ch)
	{
		FontFaceRecord& font = record(id);
		return font.renderPolygons(font.getGlyphIndex(ch));
	}

	GlyphPolygons FontComponentCommon::getGlyphPolygonsByIndex(const FontID id, const GlyphIndex glyphIndex)
	{
		return record(id).renderPolygons(glyphIndex);
	}

	Array<GlyphPolygons> FontComponentCommon::getTextPolygons(
		const FontID id, const StringView text, const bool ligatures)
	{
		return record(id).renderPolygonsOfText(text, ligatures);
	}

	GlyphBitmap FontComponentCommon::getGlyphBitmap(const FontID id, const StringView ch)
	{
		FontFaceRecord& font = record(id);
		return font.renderBitmap(font.getGlyphIndex(ch));
	}

	GlyphBitmap FontComponentCommon::getGlyphBitmapByIndex(const FontID id, const GlyphIndex glyphIndex)
	{
		return record(id).renderBitmap(glyphIndex);
	}

	GlyphSDF FontComponentCommon::getGlyphSDF(const FontID id, const StringView ch, const int32 buffer)
	{
		FontFaceRecord& font = record(id);
		// The buffer is the caller's for this one glyph; the thickness set through
		// setBufferThickness is not read here.
		return font.renderSDF(font.getGlyphIndex(ch), buffer);
	}

	GlyphSDF FontComponentCommon::getGlyphSDFByIndex(const FontID id, const GlyphIndex glyphIndex, const int32 buffer)
	{
		return record(id).renderSDF(glyphIndex, buffer);
	}

	GlyphMSDF FontComponentCommon::getGlyphMSDF(const FontID id, const StringView ch, const int32 buffer)
	{
		FontFaceRecord& font = record(id);
		return font.renderMSDF(font.getGlyphIndex(ch), buffer);
	}

	GlyphMSDF FontComponentCommon::getGlyphMSDFByIndex(const FontID id, const GlyphIndex glyphIndex, const int32 buffer)
	{
		return record(id).renderMSDF(glyphIndex, buffer);
	}

	bool FontComponentCommon::preload(const FontID id, const StringView text)
	{
		FontFaceRecord& font = record(id);
		IGlyphCache* cache = font.getGlyphCache();
		// False can mean that the record has no cache or that the cache itself reported failure.
		return cache && cache->preload(font, text);
	}

	const Texture& FontComponentCommon::getTexture(const FontID id)
	{
		IGlyphCache* cache = record(id).getGlyphCache();
		// Both branches refer to an object owned elsewhere, the cache or this component, so the
		// reference must not outlive its owner.
		return cache ? cache->getTexture() : *m_noTexture;
	}

	Array<double> FontComponentCommon::getXAdvances(
		const FontID id, const StringView text, const Array<ShapedGlyph>& clusters, const double fontSize)
	{
		FontFaceRecord& font = record(id);
		IGlyphCache* cache = font.getGlyphCache();
		// Without a cache the array is empty rather than one zero per cluster, so check its length
		// before indexing it by cluster.
		return cache ? cache->getXAdvances(font, text, clusters, fontSize) : Array<double>{};
	}

	RectF FontComponentCommon::region(const FontID id, const StringView text, const Array<ShapedGlyph>& clusters,
		const Vec2& pos, const double fontSize, const double lineHeightScale)
	{
		FontFaceRecord& font = record(id);
		IGlyphCache* cache = font.getGlyphCache();
		// The false is the only difference from regionBase, which passes true; a change to one
		// call belongs in the other too.
		return cache ? cache->region(font, text, clusters, false, pos, fontSize, lineHeightScale) : RectF{ 0, 0, 0, 0 };
	}

	RectF FontComponentCommon::regionBase(const FontID id, const StringView text, const Array<ShapedGlyph>& clusters,
		const Vec2& pos, const double fontSize, const double lineHeightScale)
	{
		FontFaceRecord& font = record(id);
		IGlyphCache* cache = font.getGlyphCache();
		return cache ? cache->region(font, text, clusters, true, pos, fontSize, lineHeightScale) : RectF{ 0, 0, 0, 0 };
	}

	RectF FontComponentCommon::regionFallback(const FontID id, const ShapedGlyph& cluster, const Vec2& pos,
		const double fontSize, const double lineHeightScale)
	{
		FontFaceRecord& font = record(id);
		IGlyphCache* cache = font.getGlyphCache();
		return cache ? cache->regionFallback(font, cluster, false, pos, fontSize, lineHeightScale)
					 : RectF{ 0, 0, 0, 0 };
	}

	RectF FontComponentCommon::regionBaseFallback(const FontID id, const ShapedGlyph& cluster, const Vec2& pos,
		const double fontSize, const double lineHeightScale)
	{
		FontFaceRecord& font = record(id);
		IGlyphCache* cache = font.getGlyphCache();
		return cache ? cache->regionFallback(font, cluster, true, pos, fontSize, lineHeightScale) : RectF{ 0, 0, 0, 0 };
	}

	double FontComponentCommon::xAdvanceFallback(const FontID id, const ShapedGlyph& cluster, const double fontSize)
	{
		FontFaceRecord& font = record(id);
		IGlyphCache* cache = font.getGlyphCache();
		return cache ? cache->xAdvanceFallback(font, cluster, fontSize) : 0.0;
	}

	bool FontComponentCommon::isTypefaceAvailable(const Typeface typeface)
	{
		// Asks about the typeface alone, so true does not promise that create succeeds: the
		// method, the size and the loading are tested there.
		return TypefaceFileExists(typeface);
	}

	bool FontComponentCommon::hasColorEmoji(const StringView emoji)
	{
		// The order matters: the emoji pointer may be null, and emojiLoaded() stops the expression
		// before it is dereferenced.
		return m_faces->emojiLoaded() && m_faces->emoji->hasGlyph(emoji);
	}

	GlyphIndex FontComponentCommon::getColorEmojiGlyphIndex(const StringView emoji)
	{
		return m_faces->emojiLoaded() ? m_faces->emoji->getGlyphIndex(emoji) : 0;
	}

	Image FontComponentCommon::renderColorEmoji(const GlyphIndex glyphIndex)
	{
		// The index must come from getColorEmojiGlyphIndex, as it counts within the emoji face.
		// Without that face the image is empty.
		return m_faces->emojiLoaded() ? std::move(m_faces->emoji->renderBitmap(glyphIndex).image) : Image{};
	}

	bool FontComponentCommon::hasIconGlyph(const uint8 iconType, const char32 code)
	{
		return m_faces->find(iconType, code).second != 0;
	}

	GlyphIndex FontComponentCommon::getIconGlyphIndex(const uint8 iconType, const char32 code)
	{
		return m_faces->find(iconType, code).second;
	}

	Image FontComponentCommon::renderIcon(const uint8 iconType, const char32 code, const int32 size)
	{
		// Searches by code again instead of taking an index, since for type 0 an index alone would
		// not tell whether it belongs to solid or brands. The size is chosen per call, unlike the
		// emoji's.
		const auto [face, index] = m_faces->find(iconType, code);
		return face ? std::move(face->renderBitmap(index, size).image) : Image{};
	}

	Image FontComponentCommon::renderIconSDF(
		const uint8 iconType, const char32 code, const int32 size, const int32 buffer)
	{
		const auto [face, index] = m_faces->find(iconType, code);
		return face ? std::move(face->renderSDF(index, size, buffer).image) : Image{};
	}

	Image FontComponentCommon::renderIconMSDF(
		const uint8 iconType, const char32 code, const int32 size, const int32 buffer)
	{
		const auto [face, index] = m_faces->find(iconType, code);
		// A code that no searched face has gives an empty image, as in the other two icon
		// renderers, so callers can test the image itself.
		return face ? std::move(face->renderMSDF(index, size, buffer).image) : Image{};
	}
}
