// A font face's set-up and shaping, for the font records and the emoji face: FreeType opens the face (from bytes in
// place or from a file) and closes it under the library's mutex, as FreeType needs; the face is sized to the pixel
// size (a colour bitmap font without scalable sizes takes its nearest strike), and HarfBuzz shapes over it into one
// buffer reused for every call, guessing script, language and direction from the text.
#include "engine/font/detail/ShapingFace.hpp"

#include <climits>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <hb-ft.h>

#include "engine/font/detail/FreeTypeLibrary.hpp"
#include "engine/font/detail/GlyphLoad.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	namespace
	{
		// Face indices above 16 bits select named instances of variable fonts in FreeType.
		constexpr std::size_t MaxFaceIndex = 0xFFFF;

		[[nodiscard]] String DecodeName(const char* name)
		{
			return name ? TextCodec::FromANSI(name) : String{};
		}
	}

	int16 AscenderPixels(const long ascender26_6) noexcept
	{
		// For example, 1234 / 64 gives 19 and drops the remaining 18 units.
		return static_cast<int16>(ascender26_6 / 64);
	}

	int16 DescenderPixels(const long descender26_6) noexcept
	{
		// FreeType gives a descender below the baseline as negative: -300 / 64 truncates to -4, so
		// the result is 4.
		return static_cast<int16>(-(descender26_6 / 64));
	}

	std::size_t ChooseStrike(const std::span<const int32> widths, const int32 size) noexcept
	{
		std::size_t best = 0;
		long long bestDistance = LLONG_MAX;
		for (std::size_t i = 0; i < widths.size(); ++i)
		{
			// Widened before subtracting, since the difference of two int32 values can overflow.
			const long long distance = std::llabs(static_cast<long long>(widths[i]) - size);
			// The strict comparison settles ties: widths 96 and 128 both lie 16 from size 112, so
			// index 0 stays.
			if (distance < bestDistance)
			{
				best = i;
				bestDistance = distance;
			}
		}
		return best;
	}

	ShapingFace::~ShapingFace()
	{
		release();
	}

	bool ShapingFace::fail(const int error)
	{
		// A zero error is replaced so that loadError() cannot read as success after a failed load.
		// release() leaves m_loadError alone, so the code survives the clean-up.
		m_loadError = (error != 0) ? error : FT_Err_Invalid_Argument;
		release();
		return false;
	}

	bool ShapingFace::load(FreeTypeLibrary& library, const uint8* data, const std::size_t size,
		const std::size_t faceIndex, const int32 fontSize, const FontStyle style, const FontMethod method)
	{
		// Must come before m_library changes: the old face has to be closed under the mutex of the
		// library that opened it.
		release();
		m_library = &library;
		if (!library.isOpen() || faceIndex > MaxFaceIndex || size > std::size_t(LONG_MAX))
		{
			return fail(FT_Err_Invalid_Argument);
		}
		FT_Face face = nullptr;
		int error;
		{
			// The lock ends with this block because fail() calls release(), which takes the same
			// non-recursive mutex and would deadlock if it were still held.
			std::lock_guard lock{ library.mutex() };
			error = FT_New_Memory_Face(library.get(), data, FT_Long(size), FT_Long(faceIndex), &face);
		}
		if (error != 0)
		{
			return fail(error);
		}
		// Stored before setUp so that a failure there lets release() close the face.
		m_face = face;
		return setUp(fontSize, style, method);
	}

	bool ShapingFace::load(FreeTypeLibrary& library, const StringView path, const std::size_t faceIndex,
		const int32 fontSize, const FontStyle style, const FontMethod method)
	{
		release();
		m_library = &library;
		if (!library.isOpen() || faceIndex > MaxFaceIndex)
		{
			return fail(FT_Err_Invalid_Argument);
		}
		const std::string bytes = TextCodec::ToANSI(path);
		FT_Face face = nullptr;
		int error;
		{
			std::lock_guard lock{ library.mutex() };
			error = FT_New_Face(library.get(), bytes.c_str(), FT_Long(faceIndex), &face);
		}
		if (error != 0)
		{
			return fail(error);
		}
		m_face = face;
		return setUp(fontSize, style, method);
	}

	// Needs an open m_face. Each step builds on the one before: the size, the HarfBuzz objects,
	// the info, then a trial shaping of a space to measure its width. Any failure closes
	// everything through fail().
	bool ShapingFace::setUp(const int32 fontSize, const FontStyle style, const FontMethod method)
	{
		int32 size = fontSize;
		const int sizeError = FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(fontSize));
		if (sizeError != 0)
		{
			// Only colour bitmap faces may lack a scalable size: take their nearest strike.
			FT_ULong length = 0;
			// With a null buffer and length 0, FreeType only reports the table's length, so this
			// tests for colour bitmap data without loading it.
			if (FT_Load_Sfnt_Table(m_face, TTAG_CBDT, 0, nullptr, &length) != 0 || length == 0 ||
				m_face->num_fixed_sizes <= 0)
			{
				return fail(sizeError);
			}
			std::vector<int32> widths;
			for (int i = 0; i < m_face->num_fixed_sizes; ++i)
			{
				widths.push_back(m_face->available_sizes[i].width);
			}
			const std::size_t strike = ChooseStrike(widths, fontSize);
			if (const int error = FT_Select_Size(m_face, FT_Int(strike)); error != 0)
			{
				return fail(error);
			}
			// The info then carries the strike's real width: a request for 40 met by a strike 109
			// wide records 109.
			size = widths[strike];
		}

		// Created after sizing because HarfBuzz takes its scale from the face's current size. The
		// font holds its own reference to the face, so the face is freed only once both are let
		// go.
		m_font = hb_ft_font_create_referenced(m_face);
		m_buffer = hb_buffer_create();
		if (!m_font || !hb_buffer_allocation_successful(m_buffer))
		{
			return fail(FT_Err_Out_Of_Memory);
		}
		constexpr const char* Tags[] = { "liga", "rlig", "dlig", "calt" };
		for (std::size_t i = 0; i < m_ligatureSwitches.size(); ++i)
		{
			m_ligatureSwitches[i] = { hb_tag_from_string(Tags[i], 4), 0, 0, 0xFFFFFFFFu };
		}

		m_info.familyName = DecodeName(m_face->family_name);
		m_info.styleName = DecodeName(m_face->style_name);
		m_info.num_glyphs = uint32(m_face->num_glyphs);
		m_info.hasColor = FT_HAS_COLOR(m_face);
		m_info.fontSize = size;
		m_info.style = static_cast<uint8>(style);
		m_info.ascender = AscenderPixels(m_face->size->metrics.ascender);
		m_info.descender = DescenderPixels(m_face->size->metrics.descender);

		// The info's size and style are already filled in, as the measuring below reads them. A
		// font that yields no glyph for a space is refused, with 0 becoming the invalid-argument
		// code.
		const auto space = shape(U" ", true);
		if (space.empty())
		{
			return fail(0);
		}
		const bool scalable = FT_IS_SCALABLE(m_face);
		// A face without outlines cannot give a distance field, so its space is measured as a
		// bitmap glyph.
		const FontMethod measuring =
			((method == FontMethod::SDF || method == FontMethod::MSDF) && !scalable) ? FontMethod::Bitmap : method;
		m_info.spaceWidth = GlyphXAdvance(m_face, space.front().codepoint, m_info, measuring);
		m_loadError = 0;
		return true;
	}

	void ShapingFace::release()
	{
		m_info = FontFaceInfo{};
		if (m_buffer)
		{
			hb_buffer_destroy(m_buffer);
			m_buffer = nullptr;
		}
		if (!m_font && !m_face)
		{
			return;
		}
		// Stays unlocked when no library was set. Otherwise it covers both calls below, since
		// destroying the HarfBuzz font also drops a FreeType face reference.
		std::unique_lock<std::mutex> lock;
		if (m_library)
		{
			lock = std::unique_lock{ m_library->mutex() };
		}
		if (m_font)
		{
			hb_font_destroy(m_font);
			m_font = nullptr;
		}
		if (m_face)
		{
			FT_Done_Face(m_face);
			m_face = nullptr;
		}
	}

	std::span<const hb_glyph_info_t> ShapingFace::shape(const StringView text, const bool ligatures)
	{
		if (!m_buffer || !m_font)
		{
			return {};
		}
		// Clearing also resets the script, language and direction guessed for the previous text,
		// so the guess below starts afresh. It ends the life of the span returned earlier, even
		// when this call returns empty.
		hb_buffer_clear_contents(m_buffer);
		// HarfBuzz counts characters in an int; longer texts are not shaped at all.
		if (text.size() > std::size_t(INT_MAX))
		{
			return {};
		}
		const int length = int(text.size());
		// Each character's cluster starts as its index in the text, so a ligature of characters 2
		// and 3 reports cluster 2.
		hb_buffer_add_utf32(m_buffer, reinterpret_cast<const uint32_t*>(text.data()), length, 0, length);
		hb_buffer_guess_segment_properties(m_buffer);
		if (ligatures)
		{
			hb_shape(m_font, m_buffer, nullptr, 0);
		}
		else
		{
			hb_shape(m_font, m_buffer, m_ligatureSwitches.data(), unsigned(m_ligatureSwitches.size()));
		}
		unsigned int count = 0;
		const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(m_buffer, &count);
		return { infos, infos ? count : 0u };
	}
}
