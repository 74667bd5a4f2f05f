/*
 * Keeps one engine with the Direct3D 11 components for the whole process and hands its parts to
 * the tests. Get builds it on first use: the display and SDL's video subsystem come up first, then
 * the engine is made from a factory table whose window slot is replaced, then start-up runs. The
 * accessors downcast whatever fills a slot, so the table and the casts must agree.
 */
#include "d3d11/D3D11TestEngine.hpp"
#include <SDL2/SDL.h>
#include <cstdlib>
#include <stdexcept>
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/render/d3d11/CMesh_D3D11.hpp"
#include "engine/render/d3d11/CRenderer_D3D11.hpp"
#include "engine/render/d3d11/CShader_D3D11.hpp"
#include "engine/render/d3d11/CTexture_D3D11.hpp"
#include "xvfb/XvfbServer.hpp"

namespace vlk::test
{
	namespace
	{
		std::unique_ptr<D3D11TestEngine>& Instance()
		{
			static std::unique_ptr<D3D11TestEngine> instance;
			return instance;
		}
	}

	WindowState D3D11TestWindow::getState() const
	{
		WindowState state = GLTestWindow::getState();
		if (m_bounds)
		{
			state.bounds = *m_bounds;
		}
		return state;
	}

	void PrepareD3D11Display()
	{
		// Comes first because SDL's x11 driver connects to a display when the video subsystem
		// starts.
		SharedXvfb();
		::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
		::setenv("GALLIUM_DRIVER", "llvmpipe", 1);
		::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
		::setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);
		::setenv("LP_NUM_THREADS", "2", 0);
		SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
		if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
		{
			throw std::runtime_error(std::string("SDL_InitSubSystem failed: ") + SDL_GetError());
		}
	}

	D3D11TestEngine& D3D11TestEngine::Get()
	{
		auto& instance = Instance();
		if (!instance)
		{
			// If the constructor throws, the holder stays empty and the next Get tries again.
			instance.reset(new D3D11TestEngine);
		}
		return *instance;
	}

	void D3D11TestEngine::Shutdown()
	{
		Instance().reset();
	}

	D3D11TestEngine::D3D11TestEngine()
	{
		PrepareD3D11Display();
		VelkorEngine::FactoryTable factories = detail::MakeFactoryTable(3);
		// Must be replaced before the engine is built from the table; window() relies on this
		// exact type.
		factories[IVelkorWindow::EngineSlot] = []() -> IVelkorComponent* { return new D3D11TestWindow; };
		m_engine = std::make_unique<VelkorEngine>(factories);
		detail::InitializeEngine();
	}

	D3D11TestEngine::~D3D11TestEngine()
	{
		// The window's destructor calls SDL, so the engine goes before the video subsystem.
		m_engine.reset();
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}

	CRenderer_D3D11& D3D11TestEngine::renderer() const
	{
		return *static_cast<CRenderer_D3D11*>(m_engine->get<IVelkorRenderer>());
	}

	CTexture_D3D11& D3D11TestEngine::texture() const
	{
		return *static_cast<CTexture_D3D11*>(m_engine->get<IVelkorTexture>());
	}

	CShader_D3D11& D3D11TestEngine::shader() const
	{
		return *static_cast<CShader_D3D11*>(m_engine->get<IVelkorShader>());
	}

	CMesh_D3D11& D3D11TestEngine::mesh() const
	{
		return *static_cast<CMesh_D3D11*>(m_engine->get<IVelkorMesh>());
	}

	D3D11TestWindow& D3D11TestEngine::window() const
	{
		return *static_cast<D3D11TestWindow*>(m_engine->get<IVelkorWindow>());
	}

	void D3D11TestEngine::endFrame()
	{
		renderer().flush();
		renderer().present();
		renderer().beginFrame();
	}

	Image D3D11TestEngine::captureFrame()
	{
		renderer().flush();
		renderer().requestCapture();
		// Fetched before present, so the image belongs to the frame just flushed.
		Image frame = renderer().capturedImage();
		renderer().present();
		renderer().beginFrame();
		return frame;
	}
}
