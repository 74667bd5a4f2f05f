/*
 * Brings the engine up through GLTestEngine while a LogCapture listens, then compares the
 * renderer, texture and shader components with their expected startup state and scans the captured
 * lines for wanted messages and for error prefixes.
 */
#include <gtest/gtest.h>
#include <GL/glew.h>
#include "engine/core/EngineLog.hpp"
#include "engine/render/gl4/CRenderer2D_GL4.hpp"
#include "engine/render/gl4/CRenderer_GL4.hpp"
#include "engine/render/gl4/CShader_GL4.hpp"
#include "engine/render/gl4/CTexture_GL4.hpp"
#include "gl4/GLTestEngine.hpp"
#include "support/LogCapture.hpp"

namespace vlk
{
	TEST(GLStartup, ContextStatesAndComponentsComeUp)
	{
		// Must come before Get(): a capture made later would miss the lines logged during startup.
		test::LogCapture log;
		auto& gl = test::GLTestEngine::Get();
		EXPECT_EQ(gl.renderer().rendererKind(), 2);
		EXPECT_EQ(gl.renderer().getName(), U"OpenGL");
		EXPECT_TRUE(gl.renderer().context().exists());
		EXPECT_EQ(gl.renderer().sceneBufferSize(), (Point{ 800, 600 }));
		EXPECT_EQ(gl.texture().getTextureCount(), 2u) << "the null texture and the box-shadow texture";
		EXPECT_NE(gl.shader().pipeline(), 0u);

		bool rendererLine = false;
		for (const auto& line : log.lines())
		{
			// One match anywhere sets the flag, so neither the position nor the severity of the
			// line matters here.
			rendererLine |= line.text.starts_with(U"renderer: llvmpipe");
		}
		EXPECT_TRUE(rendererLine);
		EXPECT_TRUE(log.contains(LogSeverity::Info, U"📦 Loading vertex shaders for CRenderer2D_GL4:"));
		EXPECT_TRUE(log.contains(LogSeverity::Info, U"📦 Loading pixel shaders for CRenderer2D_GL4:"));
		for (const auto& line : log.lines())
		{
			EXPECT_FALSE(line.text.starts_with(U"❌")) << line.text.toUTF8();
			EXPECT_FALSE(line.text.starts_with(U"OpenGL Error")) << line.text.toUTF8();
		}
	}
}
