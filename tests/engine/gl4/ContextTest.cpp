/*
 * Checks that creating a context for a null window throws the GetDC() error and leaves no context,
 * and that neither this nor a later release or swap calls OpenGL.
 */
#include <gtest/gtest.h>
#include "engine/core/Error.hpp"
#include "engine/render/gl/GLContext.hpp"
#include "gl4/GLCallCounter.hpp"

namespace vlk
{
	TEST(GLContext, NullWindowThrowsBeforeAnyCall)
	{
		test::GLCallCounter gl;
		GLContext context;
		try
		{
			context.create(nullptr);
			FAIL() << "no exception";
		}
		catch (const EngineError& error)
		{
			EXPECT_EQ(error.what(), U"GetDC() failed");
		}
		EXPECT_FALSE(context.exists());
		EXPECT_EQ(gl.total(), 0u);
		context.release();
		context.swap();
		EXPECT_EQ(gl.total(), 0u) << "release and swap without a context do nothing";
	}
}
