#include "engine/font/detail/FreeTypeLibrary.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vlk::detail
{
	FreeTypeLibrary::FreeTypeLibrary()
	{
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
