// An OpenGL build whose resources lack sdffont.frag: the start stops at the font component, with its message.
#include <gtest/gtest.h>
#include "engine/core/Error.hpp"
#include "engine/fs/EmbeddedFiles.hpp"
#include "gl4/GLTestEngine.hpp"

namespace vlk::test
{
	TEST(GLMissingFontShader, TheStartThrowsTheFontComponentsMessage)
	{
		ASSERT_FALSE(detail::FindEmbeddedFile(U"/engine/shader/glsl/sdffont.frag"));
		ASSERT_TRUE(detail::FindEmbeddedFile(U"/engine/shader/glsl/bitmapfont.frag"))
			<< "only the one program is left out";
		try
		{
			(void)GLTestEngine::Get();
			ADD_FAILURE() << "the engine started without sdffont.frag";
		}
		catch (const EngineError& error)
		{
			EXPECT_EQ(error.what(), U"CFont::init(): Failed to load font shaders");
		}
	}
}
