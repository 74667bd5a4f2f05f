#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <hb.h>
#include "engine/core/Types.hpp"
#include "engine/font/FontFaceInfo.hpp"
#include "engine/font/FontMethod.hpp"
#include "engine/font/FontStyle.hpp"
#include "engine/text/StringView.hpp"

struct FT_FaceRec_;

namespace vlk::detail
{
	class FreeTypeLibrary;

	/// The ascender of 26.6 size metrics in whole pixels, truncated toward zero.
	[[nodiscard]] int16 AscenderPixels(long ascender26_6) noexcept;

	/// The descender of 26.6 size metrics as a positive pixel count below the baseline (truncated toward zero).
	[[nodiscard]] int16 DescenderPixels(long descender26_6) noexcept;

	/// The colour strike whose width lies nearest to `size`; the earlier one on a tie. 0 for no strikes.
	[[nodiscard]] std::size_t ChooseStrike(std::span<const int32> widths, int32 size) noexcept;

	/// A FreeType face with a HarfBuzz font and one reused HarfBuzz buffer over it, set up for one pixel size.
	/// Calls on one face must not overlap.
	class ShapingFace
	{
	public:
		ShapingFace() = default;

		~ShapingFace();

		ShapingFace(const ShapingFace&) = delete;
		ShapingFace& operator=(const ShapingFace&) = delete;

		/// Opens face `faceIndex` of the bytes in place (they must outlive the face) and sets it up. False on any
		/// failure, with loadError() telling FreeType's error.
		[[nodiscard]] bool load(FreeTypeLibrary& library, const uint8* data, std::size_t size, std::size_t faceIndex,
			int32 fontSize, FontStyle style, FontMethod method);

		/// Opens face `faceIndex` of a file (a UTF-8 path) and sets it up.
		[[nodiscard]] bool load(FreeTypeLibrary& library, StringView path, std::size_t faceIndex, int32 fontSize,
			FontStyle style, FontMethod method);

		/// Resets the info and frees the buffer, the HarfBuzz font and the face. Harmless when nothing is open.
		void release();

		/// The FreeType error of the last failed load; a set-up failure FreeType does not report gives
		/// FT_Err_Invalid_Argument's code.
		[[nodiscard]] int loadError() const noexcept { return m_loadError; }

		/// Shapes `text` with the face's default features, or with the four ligature features off. The glyph
		/// records (glyph index in `codepoint`, `cluster`) stay valid until the next shaping call on this face;
		/// empty when nothing is open.
		[[nodiscard]] std::span<const hb_glyph_info_t> shape(StringView text, bool ligatures);

		[[nodiscard]] const FontFaceInfo& info() const noexcept { return m_info; }

		[[nodiscard]] FontFaceInfo& info() noexcept { return m_info; }

		[[nodiscard]] FT_FaceRec_* ftFace() const noexcept { return m_face; }

		[[nodiscard]] hb_font_t* hbFont() const noexcept { return m_font; }

	private:
		[[nodiscard]] bool setUp(int32 fontSize, FontStyle style, FontMethod method);

		[[nodiscard]] bool fail(int error);

		FreeTypeLibrary* m_library = nullptr;

		FT_FaceRec_* m_face = nullptr;

		hb_font_t* m_font = nullptr;

		hb_buffer_t* m_buffer = nullptr;

		/// "liga", "rlig", "dlig" and "calt" at value 0 over the whole text.
		std::array<hb_feature_t, 4> m_ligatureSwitches{};

		FontFaceInfo m_info;

		int m_loadError = 0;
	};
}
