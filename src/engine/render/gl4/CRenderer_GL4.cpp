// The OpenGL renderer's frame on the engine thread, which holds the context from `init` to the destructor: the scene
// buffer follows the window's size (as the resize mode says) at each frame's start, `flush` draws 3D, then 2D, then
// composes the scene into the window, and `present` swaps and paces. Once an X error has closed the window nothing
// more is drawn into it, yet frames keep their period, so the frame loop ends in its own time.
#include "engine/render/gl4/CRenderer_GL4.hpp"
#include <GL/glew.h>
#include <SDL2/SDL_video.h>
#include "engine/core/engine/System.hpp"
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/gl/GLFunctions.hpp"
#include "engine/render/gl4/CRenderer2D_GL4.hpp"
#include "engine/render/gl4/CRenderer3D_GL4.hpp"
#include "engine/render/gl4/CShader_GL4.hpp"
#include "engine/render/gl4/CTexture_GL4.hpp"
#include "engine/render/gl4/GL4BackBuffer.hpp"
#include "engine/render/gl4/GL4BlendState.hpp"
#include "engine/render/gl4/GL4DepthStencilState.hpp"
#include "engine/render/gl4/GL4RasterizerState.hpp"
#include "engine/render/gl4/GL4SamplerState.hpp"
#include "engine/render/gl4/GL4TextureUnits.hpp"
#include "engine/window/IVelkorWindow.hpp"
#include "engine/window/XErrorGuard.hpp"

namespace vlk
{
	namespace
	{
		const Image EmptyImage;
	}

	CRenderer_GL4::CRenderer_GL4() = default;

	CRenderer_GL4::~CRenderer_GL4()
	{
		// The renderer's own objects go while the context is still current, so they really are freed; the
		// components before it in the engine's order already deleted theirs.
		if (m_context.exists())
		{
			m_samplerState.reset();
			m_depthStencilState.reset();
			m_rasterizerState.reset();
			m_blendState.reset();
			m_backBuffer.reset();
		}
		m_context.release();
	}

	GL4StateObjects CRenderer_GL4::stateObjects() const noexcept
	{
		return GL4StateObjects{ m_blendState.get(), m_rasterizerState.get(), m_depthStencilState.get(),
			m_samplerState.get() };
	}

	void CRenderer_GL4::connect(const GL4Backend& backend) noexcept
	{
		m_backend = backend;
		m_backend.renderer = this;
		if (m_backend.renderer2D)
		{
			m_backend.renderer2D->attach(m_backend);
		}
		if (m_backend.renderer3D)
		{
			m_backend.renderer3D->attach(m_backend);
		}
	}

	void CRenderer_GL4::init()
	{
		m_renderer3D = detail::EngineComponent<IVelkorRenderer3D>();
		m_window = detail::EngineComponent<IVelkorWindow>();

		m_context.create(m_window ? static_cast<SDL_Window*>(m_window->getHandle()) : nullptr);
		// The engine's 3D matrices give z/w from 1 (near) to 0 (far), Direct3D's range: on GL's default -1..1 they
		// would use half the depth buffer and keep what lies behind the far plane.
		if (GLEW_VERSION_4_5 || GLEW_ARB_clip_control)
		{
			detail::GL().ClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
		}
		else
		{
			WriteEngineLog(LogSeverity::Info, U"ℹ️ No clip control: depth keeps the range -1 to 1");
		}
		// A new context binds nothing yet, whatever a context before it left in the unit cache.
		detail::TextureUnits().invalidate();
		readRefreshRate();
		// vsync counts as on from the start, yet no swap interval is set: the driver's default decides whether the
		// swap waits.
		m_swapWaits = (detail::GL().GetSwapInterval() != 0);

		m_backBuffer = std::make_unique<GL4BackBuffer>(m_backend.renderer2D, m_window, GL4StateObjects{});
		m_blendState = std::make_unique<GL4BlendState>();
		m_rasterizerState = std::make_unique<GL4RasterizerState>();
		m_depthStencilState = std::make_unique<GL4DepthStencilState>();
		m_samplerState = std::make_unique<GL4SamplerState>();
		m_backBuffer->setStateObjects(stateObjects());

		if (CTexture_GL4* texture = m_backend.texture)
		{
			texture->setStateObjects(stateObjects());
			texture->init();
		}

		if (auto* shader = detail::EngineComponent<IVelkorShader>())
		{
			shader->init();
		}
		if (auto* mesh = detail::EngineComponent<IVelkorMesh>())
		{
			mesh->init();
		}

		beginFrame();
	}

	void CRenderer_GL4::readRefreshRate()
	{
		m_refreshRate = 0.0;
		SDL_Window* window = m_context.window();
		SDL_DisplayMode mode{};
		if (window && (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0))
		{
			m_refreshRate = double(mode.refresh_rate);
		}
	}

	void CRenderer_GL4::beginFrame()
	{
		if (!m_backBuffer)
		{
			return;
		}
		// The window is written whole by the composition, bars included.
		m_backBuffer->clear(GL4BackBuffer::ClearScene);

		if (m_window)
		{
			const WindowState state = m_window->getState();
			if (state.frameBufferSize != m_backBuffer->windowFrameBufferSize())
			{
				m_backBuffer->onWindowResized(state.frameBufferSize);
				if (state.sizeMove)
				{
					System::Sleep(100);
				}
			}
		}

		if (m_backend.renderer2D)
		{
			m_backend.renderer2D->resetStat();
		}
	}

	void CRenderer_GL4::flush()
	{
		if (!m_backBuffer)
		{
			return;
		}
		// 3D first, so that the frame's 2D lies on top.
		if (m_renderer3D)
		{
			m_renderer3D->flush();
		}
		if (m_backend.renderer2D)
		{
			m_backend.renderer2D->flush();
		}
		// After an X error the window is closing and may be gone already: nothing more goes into its buffers
		// (llvmpipe's rasteriser wrote into those of a window another client had destroyed, and crashed).
		if (detail::XWindowClosedByError())
		{
			return;
		}
		m_backBuffer->bindDefaultFramebuffer();
		m_backBuffer->drawSceneToWindow();
	}

	// With vertical sync on but a swap that returns at once (no vblank, as under Xvfb, or a driver whose default
	// interval is 0), the frame loop would run as fast as the CPU allows, and a simulation that counts frames with it:
	// the frame is finished (glFinish), the pacer sleeps to the next deadline and only then swaps, so that frames
	// appear at even periods however long each took to draw. Otherwise (vertical sync off, or a swap that waits for
	// the display by itself) the swap is all, and the pacer forgets its deadline.
	bool CRenderer_GL4::present()
	{
		if (detail::XWindowClosedByError())
		{
			// Nothing is shown, but the frame takes its period: the loop does not spin until the close lands.
			m_pacer.pace(true, m_refreshRate);
			return true;
		}
		if (m_vSyncEnabled && (!m_swapWaits))
		{
			// As a vblank would: the frame is finished first and shown at the deadline, so the time it takes to
			// draw does not move the moment it appears.
			detail::GL().Finish();
			m_pacer.pace(true, m_refreshRate);
			m_context.swap();
			return true;
		}
		m_context.swap();
		m_pacer.pace(false, m_refreshRate);
		return true;
	}

	void CRenderer_GL4::SetVSyncEnabled(const bool enabled)
	{
		if (enabled == m_vSyncEnabled)
		{
			return;
		}
		m_vSyncEnabled = enabled;
		const bool set = (detail::GL().SetSwapInterval(enabled ? 1 : 0) == 0);
		m_swapWaits = (enabled && set && (detail::GL().GetSwapInterval() != 0));
		readRefreshRate();
	}

	bool CRenderer_GL4::requestCapture()
	{
		if (m_backBuffer)
		{
			m_backBuffer->capture();
		}
		return true;
	}

	const Image& CRenderer_GL4::capturedImage() const
	{
		return (m_backBuffer ? m_backBuffer->captureImage() : EmptyImage);
	}

	void CRenderer_GL4::SetResizeMode(const ResizeMode mode)
	{
		if (m_backBuffer)
		{
			m_backBuffer->setResizeMode(mode);
		}
	}

	ResizeMode CRenderer_GL4::GetResizeMode() const
	{
		return (m_backBuffer ? m_backBuffer->getResizeMode() : ResizeMode::Virtual);
	}

	void CRenderer_GL4::Resize(const Point& size)
	{
		if (m_backBuffer)
		{
			m_backBuffer->resizeScene(size);
		}
	}

	Point CRenderer_GL4::sceneBufferSize() const
	{
		return (m_backBuffer ? m_backBuffer->sceneBufferSize() : Point{ 800, 600 });
	}

	void CRenderer_GL4::SetSceneTextureFilter(const TextureFilter filter)
	{
		if (m_backBuffer)
		{
			m_backBuffer->setSceneTextureFilter(filter);
		}
	}

	TextureFilter CRenderer_GL4::GetSceneTextureFilter() const
	{
		return (m_backBuffer ? m_backBuffer->getSceneTextureFilter() : TextureFilter::Linear);
	}

	void CRenderer_GL4::SetBackground(const ColorF& color)
	{
		if (m_backBuffer)
		{
			m_backBuffer->setBackgroundColor(color);
		}
	}

	const ColorF& CRenderer_GL4::GetBackground() const
	{
		return (m_backBuffer ? m_backBuffer->getBackgroundColor() : detail::DefaultBackgroundColor);
	}

	void CRenderer_GL4::SetLetterbox(const ColorF& color)
	{
		if (m_backBuffer)
		{
			m_backBuffer->setLetterboxColor(color);
		}
	}

	const ColorF& CRenderer_GL4::GetLetterBox() const
	{
		return (m_backBuffer ? m_backBuffer->getLetterboxColor() : detail::DefaultLetterboxColor);
	}

	LetterboxComposition CRenderer_GL4::getLetterboxComposition() const
	{
		return (m_backBuffer ? m_backBuffer->getLetterboxComposition() : LetterboxComposition{});
	}

	void CRenderer_GL4::updateSceneSize()
	{
		if (m_backBuffer)
		{
			m_backBuffer->updateSceneSize();
		}
	}
}
