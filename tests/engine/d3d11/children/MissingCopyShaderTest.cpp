// A Direct3D 11 build whose resources lack copy.ps: the renderer's second stage stops at the shader component, with
// the component's message.
#include <gtest/gtest.h>
#include "LogCapture.hpp"
#include "d3d11/D3D11TestEngine.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/fs/EmbeddedFiles.hpp"
#include "engine/render/d3d11/CRenderer_D3D11.hpp"
#include "engine/window/IVelkorWindow.hpp"

namespace vlk::test
{
	TEST(D3D11MissingCopyShader, TheShaderComponentsStartThrowsItsMessage)
	{
		// Both checks come before any engine work: without the second one, a build with no shaders
		// embedded at all could pass for the case meant here.
		ASSERT_FALSE(detail::FindEmbeddedFile(U"/engine/shader/d3d11/copy.ps"));
		ASSERT_TRUE(detail::FindEmbeddedFile(U"/engine/shader/d3d11/quad_warp.ps"))
			<< "only the one program is left out";
		PrepareD3D11Display();
		VelkorEngine::FactoryTable factories = detail::MakeFactoryTable(3);
		factories[IVelkorWindow::EngineSlot] = []() -> IVelkorComponent* { return new D3D11TestWindow; };
		VelkorEngine engine{ factories };
		// The window starts before the renderer.
		engine.get<IVelkorWindow>()->init();
		auto* renderer = static_cast<CRenderer_D3D11*>(engine.get<IVelkorRenderer>());
		renderer->init();
		// Capturing begins after the first stage, so the log checked below comes from the second
		// stage alone.
		LogCapture log;
		try
		{
			renderer->init2();
			// Reached only when nothing was thrown; without it a successful start would skip the
			// check in the handler.
			ADD_FAILURE() << "the renderer started without copy.ps";
		}
		catch (const EngineError& error)
		{
			EXPECT_EQ(error.what(), U"CShader_D3D11::m_enginePSs initialization failed");
		}
		// The exception names only the shader set, so the missing file is looked for in the log.
		EXPECT_TRUE(log.contains(LogSeverity::Fail,
			U"CShader_D3D11::createPSFromFile(): failed to load data from `/engine/shader/d3d11/copy.ps`"));
	}
}
