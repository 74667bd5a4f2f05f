#include "engine/font/detail/FreeTypeLibrary.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace vlk::detail
{
	FreeTypeLibrary::FreeTypeLibrary()
	{
		// HarfBuzz reads the locale with setlocale, which is not thread-safe, the first time shaping guesses a
		// language: do it here, before faces of this library are shaped on several threads.
		(void)hb_language_get_default();
		FT_Library library = nullptr;
		if (FT_Init_FreeType(&library) == 0)
		{
			m_library = library;
		}
	}

	FreeTypeLibrary::~FreeTypeLibrary()
	{
		if (m_library)
		{
			FT_Done_FreeType(m_library);
		}
	}
}
