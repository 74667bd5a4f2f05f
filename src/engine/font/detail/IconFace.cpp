/*
 * Opens one icon font, turns code points into glyph indices, and turns indices into bitmaps or
 * distance fields. The constructor leaves the face null on any failure, and the later calls test
 * that pointer. Each render first goes through setSize, which sizes the face and refreshes the
 * shared info, then passes both to the renderer. The library must outlive the object, since the
 * destructor locks its mutex.
 */
#include "engine/font/detail/IconFace.hpp"

#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/font/detail/DistanceField.hpp"
#include "engine/font/detail/FreeTypeLibrary.hpp"
#include "engine/font/detail/GlyphRender.hpp"
#include "engine/font/detail/ShapingFace.hpp"
#include "engine/fs/EmbeddedFiles.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	IconFace::IconFace(FreeTypeLibrary& library, const StringView path, const std::size_t faceIndex)
		: m_library{ library }
	{
		if (!library.isOpen() || path.empty())
		{
			return;
		}
		FT_Face face = nullptr;
		FT_Error error = 0;
		if (FileSystem::IsResource(path))
		{
			const auto bytes = FindEmbeddedFile(path);
			if (!bytes)
			{
				return;
			}
			// FreeType reads the bytes in place without copying them, so the embedded data must
			// outlive the face.
			std::lock_guard lock{ library.mutex() };
			error = FT_New_Memory_Face(library.get(), bytes->data(), FT_Long(bytes->size()), FT_Long(faceIndex), &face);
		}
		else
		{
			const std::string bytes = TextCodec::ToANSI(path);
			std::lock_guard lock{ library.mutex() };
			error = FT_New_Face(library.get(), bytes.c_str(), FT_Long(faceIndex), &face);
		}
		if (error != 0)
		{
			return;
		}
		m_face = face;
		m_info.familyName = face->family_name ? TextCodec::FromANSI(face->family_name) : String{};
		m_info.styleName = face->style_name ? TextCodec::FromANSI(face->style_name) : String{};
		m_info.num_glyphs = uint32(face->num_glyphs);
	}

	IconFace::~IconFace()
	{
		if (m_face)
		{
			std::lock_guard lock{ m_library.mutex() };
			FT_Done_Face(m_face);
		}
	}

	GlyphIndex IconFace::getGlyphIndex(const char32 code) const
	{
		// 0 is FreeType's missing glyph, so an unopened face answers like a font without the
		// character.
		return m_face ? GlyphIndex(FT_Get_Char_Index(m_face, FT_ULong(code))) : 0;
	}

	bool IconFace::setSize(const int32 size)
	{
		// A negative size is turned away before the cast, which would wrap -1 to 4294967295. The
		// info changes only after FreeType accepts, so a rejected size leaves the earlier values.
		if (!m_face || size < 0 || FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(size)) != 0)
		{
			return false;
		}
		m_info.fontSize = size;
		m_info.ascender = AscenderPixels(m_face->size->metrics.ascender);
		m_info.descender = DescenderPixels(m_face->size->metrics.descender);
		return true;
	}

	GlyphBitmap IconFace::renderBitmap(const GlyphIndex glyphIndex, const int32 size)
	{
		return setSize(size) ? RenderBitmapGlyph(m_face, glyphIndex, m_info) : GlyphBitmap{};
	}

	GlyphSDF IconFace::renderSDF(const GlyphIndex glyphIndex, const int32 size, const int32 buffer)
	{
		return setSize(size) ? RenderSDFGlyph(m_face, glyphIndex, buffer, m_info) : GlyphSDF{};
	}

	GlyphMSDF IconFace::renderMSDF(const GlyphIndex glyphIndex, const int32 size, const int32 buffer)
	{
		return setSize(size) ? RenderMSDFGlyph(m_face, glyphIndex, buffer, m_info) : GlyphMSDF{};
	}
}
