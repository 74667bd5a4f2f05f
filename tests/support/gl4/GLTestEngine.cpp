/*
 * Runs one process-wide engine with the OpenGL 4 components in a real SDL window on an X server,
 * drawn by Mesa's software rasteriser. Get creates it on first use and Shutdown destroys it. Each
 * frame helper flushes, optionally obtains an image, presents and begins the next frame, so the
 * engine is left ready to draw again. Images come either from the renderer's own capture or
 * straight from the window's back buffer.
 */
#include "gl4/GLTestEngine.hpp"
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <cstdlib>
#include <stdexcept>
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/render/gl4/CRenderer2D_GL4.hpp"
#include "engine/render/gl4/CRenderer_GL4.hpp"
#include "engine/render/gl4/CShader_GL4.hpp"
#include "engine/render/gl4/CTexture_GL4.hpp"
#include "engine/window/SDLWindow.hpp"
#include "xvfb/XvfbServer.hpp"

namespace vlk::test
{
	namespace
	{
		std::unique_ptr<GLTestEngine>& Instance()
		{
			static std::unique_ptr<GLTestEngine> instance;
			return instance;
		}

		void PumpEvents()
		{
			SDL_Event event;
			// Events are discarded; polling them is what lets SDL take in the X server's window
			// changes.
			while (SDL_PollEvent(&event))
			{}
		}
	}

	GLTestWindow::~GLTestWindow()
	{
		// The window is null when init never ran or failed to create it.
		if (m_window)
		{
			SDL_DestroyWindow(m_window);
		}
	}

	void GLTestWindow::init()
	{
		// The engine window's own visual.
		vlk::detail::SetWindowGLAttributes();
		m_window = SDL_CreateWindow(
			"Velkor GL test", 0, 0, InitialSize.x, InitialSize.y, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
		if (!m_window)
		{
			throw std::runtime_error(std::string("SDL_CreateWindow failed: ") + SDL_GetError());
		}
		PumpEvents();
	}

	WindowState GLTestWindow::getState() const
	{
		WindowState state;
		int w = 0;
		int h = 0;
		// Without a window the reported size stays 0 x 0.
		if (m_window)
		{
			SDL_GL_GetDrawableSize(m_window, &w, &h);
		}
		state.frameBufferSize = Point{ w, h };
		state.virtualSize = state.frameBufferSize;
		state.sizeMove = m_sizeMove;
		return state;
	}

	bool GLTestWindow::resizeToFrameBuffer(const Point& size)
	{
		if (!m_window)
		{
			return false;
		}
		SDL_SetWindowSize(m_window, size.x, size.y);
		// The X server applies a resize asynchronously, so the size is polled up to 500 times with
		// 2 ms pauses, about one second, before giving up with false.
		for (int i = 0; i < 500; ++i)
		{
			PumpEvents();
			if (getState().frameBufferSize == size)
			{
				return true;
			}
			SDL_Delay(2);
		}
		return false;
	}

	GLTestEngine& GLTestEngine::Get()
	{
		auto& instance = Instance();
		if (!instance)
		{
			instance.reset(new GLTestEngine);
		}
		return *instance;
	}

	void GLTestEngine::Shutdown()
	{
		Instance().reset();
	}

	GLTestEngine::GLTestEngine()
	{
		SharedXvfb();
		::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
		::setenv("GALLIUM_DRIVER", "llvmpipe", 1);
		// A program found in Mesa's disk cache comes back without its compile log: every test compiles afresh.
		::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
		::setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);
		// One llvmpipe thread per core of a two-core machine is plenty for test-sized frames.
		::setenv("LP_NUM_THREADS", "2", 0);
		// SDL picks its video driver during initialisation, so the hint has to be set before it.
		SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
		if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
		{
			throw std::runtime_error(std::string("SDL_InitSubSystem failed: ") + SDL_GetError());
		}

		VelkorEngine::FactoryTable factories = detail::MakeFactoryTable(2);
		// Replaced before the engine is built, since window() casts the slot's component to
		// GLTestWindow.
		factories[IVelkorWindow::EngineSlot] = []() -> IVelkorComponent* { return new GLTestWindow; };
		m_engine = std::make_unique<VelkorEngine>(factories);
		detail::InitializeEngine();
	}

	GLTestEngine::~GLTestEngine()
	{
		// Destroying the engine destroys its SDL window, which needs the video subsystem still
		// running.
		m_engine.reset();
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}

	CRenderer_GL4& GLTestEngine::renderer() const
	{
		return *static_cast<CRenderer_GL4*>(m_engine->get<IVelkorRenderer>());
	}

	CRenderer2D_GL4& GLTestEngine::renderer2D() const
	{
		return *static_cast<CRenderer2D_GL4*>(m_engine->get<IVelkorRenderer2D>());
	}

	CTexture_GL4& GLTestEngine::texture() const
	{
		return *static_cast<CTexture_GL4*>(m_engine->get<IVelkorTexture>());
	}

	CShader_GL4& GLTestEngine::shader() const
	{
		return *static_cast<CShader_GL4*>(m_engine->get<IVelkorShader>());
	}

	GLTestWindow& GLTestEngine::window() const
	{
		return *static_cast<GLTestWindow*>(m_engine->get<IVelkorWindow>());
	}

	void GLTestEngine::endFrame()
	{
		renderer().flush();
		renderer().present();
		renderer().beginFrame();
	}

	Image GLTestEngine::captureFrame()
	{
		renderer().flush();
		renderer().requestCapture();
		Image frame = renderer().capturedImage();
		renderer().present();
		renderer().beginFrame();
		return frame;
	}

	Image GLTestEngine::readWindowFrame()
	{
		renderer().flush();
		// Read before present, because the back buffer's contents are undefined after a swap.
		Image frame = ReadDefaultFramebuffer(window().getState().frameBufferSize);
		renderer().present();
		renderer().beginFrame();
		return frame;
	}

	Image ReadDefaultFramebuffer(const Point& size)
	{
		Image bottomUp{ size };
		// Selects the window's own framebuffer and its back buffer; both bindings stay changed on
		// return.
		glBindFramebuffer(GL_FRAMEBUFFER, 0);
		glReadBuffer(GL_BACK);
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
		glPixelStorei(GL_PACK_ALIGNMENT, 4);

		// The window's framebuffer holds its bottom row first.
		Image image{ size };
		// Copies rows in reverse order: with a height of 3, output rows 0, 1 and 2 come from read
		// rows 2, 1 and 0.
		for (int32 y = 0; y < size.y; ++y)
		{
			std::copy(bottomUp[std::size_t(size.y - 1 - y)], (bottomUp[std::size_t(size.y - 1 - y)] + size.x),
				image[std::size_t(y)]);
		}
		return image;
	}
}
