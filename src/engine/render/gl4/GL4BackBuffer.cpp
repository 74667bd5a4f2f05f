// How the OpenGL scene buffer is kept and shown: CRenderer_GL4 clears it at a frame's start and composes it into the
// window after the 2D flush, the 2D and 3D renderers bind it to draw. Device work only; where the scene lies in the
// window comes from the neutral letterbox composition, so every back end puts its bars on the same pixels. Engine
// thread, with the renderer's context current.
#include "engine/render/gl4/GL4BackBuffer.hpp"
#include <GL/glew.h>
#include "engine/render/gl4/CRenderer2D_GL4.hpp"
#include "engine/render/gl/GLFunctions.hpp"
#include "engine/render/gl4/GL4TextureUnits.hpp"
#include "engine/window/IVelkorWindow.hpp"

namespace vlk
{
	GL4BackBuffer::GL4BackBuffer(
		CRenderer2D_GL4* renderer2D, const IVelkorWindow* window, const GL4StateObjects& states)
		: m_renderer2D{ renderer2D },
		  m_window{ window },
		  m_states{ states }
	{
		if (m_window)
		{
			const Point virtualSize = m_window->getState().virtualSize;
			if ((virtualSize.x >= 1) && (virtualSize.y >= 1))
			{
				m_sceneSize = virtualSize;
			}
		}
		createTargets();
		clear(ClearWindow | ClearScene);
	}

	GL4BackBuffer::~GL4BackBuffer() = default;

	void GL4BackBuffer::createTargets()
	{
		m_sceneTarget = GL4RenderTarget::Create(m_sceneSize, SampleCount, true);
		m_resolveTarget = ((SampleCount > 1) ? GL4RenderTarget::Create(m_sceneSize, 1) : nullptr);
		if ((SampleCount > 1) && (!m_resolveTarget))
		{
			// A scene that cannot be resolved cannot be shown either.
			m_sceneTarget.reset();
		}
		m_resolveCurrent = false;
		m_depthCleared = false;
		m_sceneClearPending = false;
	}

	const GL4RenderTarget* GL4BackBuffer::resolvedTarget() const noexcept
	{
		return ((SampleCount > 1) ? m_resolveTarget.get() : m_sceneTarget.get());
	}

	void GL4BackBuffer::clear(const uint32 flags)
	{
		if (flags & ClearWindow)
		{
			detail::PrepareFullTargetWrite(m_states);
			auto& gl = detail::GL();
			gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
			gl.ClearColor(float(m_letterboxColor.r), float(m_letterboxColor.g), float(m_letterboxColor.b), 1.0f);
			gl.Clear(GL_COLOR_BUFFER_BIT);
		}
		if ((flags & ClearScene) && m_sceneTarget)
		{
			m_sceneClearPending = true;
			m_sceneClearColor = m_backgroundColor;
			m_depthCleared = false;
		}
	}

	void GL4BackBuffer::applyPendingSceneClear()
	{
		if ((!m_sceneClearPending) || (!m_sceneTarget))
		{
			return;
		}
		m_sceneClearPending = false;
		detail::PrepareFullTargetWrite(m_states);
		m_sceneTarget->clearColor(m_sceneClearColor);
	}

	void GL4BackBuffer::prepareSceneDepth()
	{
		applyPendingSceneClear();
		if ((!m_sceneTarget) || m_depthCleared)
		{
			return;
		}
		// The clear obeys the scissor test.
		detail::PrepareFullTargetWrite(m_states);
		m_sceneTarget->clearDepth(m_states.depthStencil);
		m_depthCleared = true;
	}

	void GL4BackBuffer::bindSceneFramebuffer()
	{
		applyPendingSceneClear();
		// Without a scene target the draws go nowhere visible rather than into the window.
		detail::GL().BindFramebuffer(GL_FRAMEBUFFER, (m_sceneTarget ? m_sceneTarget->framebuffer() : 0));
	}

	void GL4BackBuffer::bindFramebuffer(const uint32 framebuffer)
	{
		detail::GL().BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
	}

	void GL4BackBuffer::bindDefaultFramebuffer()
	{
		detail::GL().BindFramebuffer(GL_FRAMEBUFFER, 0);
	}

	void GL4BackBuffer::onWindowResized(const Point& frameBufferSize)
	{
		m_windowFrameBufferSize = frameBufferSize;
		applyResizeMode();
	}

	void GL4BackBuffer::setResizeMode(const ResizeMode mode)
	{
		m_resizeMode = mode;
		applyResizeMode();
	}

	void GL4BackBuffer::updateSceneSize()
	{
		applyResizeMode();
	}

	void GL4BackBuffer::applyResizeMode()
	{
		if ((!m_window) || (m_resizeMode == ResizeMode::Keep))
		{
			return;
		}
		const WindowState state = m_window->getState();
		resizeScene((m_resizeMode == ResizeMode::Actual) ? state.frameBufferSize : state.virtualSize);
	}

	void GL4BackBuffer::resizeScene(const Point& size)
	{
		// A side below 1 has no target to draw into (a minimised window reports 0 x 0).
		if ((size == m_sceneSize) || (size.x < 1) || (size.y < 1))
		{
			return;
		}
		m_sceneSize = size;
		m_sceneTarget.reset();
		m_resolveTarget.reset();
		createTargets();
		clear(ClearWindow | ClearScene);
	}

	LetterboxComposition GL4BackBuffer::getLetterboxComposition() const noexcept
	{
		return m_composition.get(m_windowFrameBufferSize, m_sceneSize);
	}

	bool GL4BackBuffer::resolvesIntoWindow() const noexcept
	{
		return ((SampleCount > 1) && (m_windowFrameBufferSize == m_sceneSize));
	}

	void GL4BackBuffer::resolveScene()
	{
		applyPendingSceneClear();
		auto& gl = detail::GL();
		// The blit obeys the scissor test.
		detail::PrepareFullTargetWrite(m_states);
		gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_sceneTarget->framebuffer());
		gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveTarget->framebuffer());
		gl.BlitFramebuffer(
			0, 0, m_sceneSize.x, m_sceneSize.y, 0, 0, m_sceneSize.x, m_sceneSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
		gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
		gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
		m_resolveCurrent = true;
	}

	// Two ways into the window. A scene of the window's size is blitted from the multisampled target straight into
	// the default framebuffer, upside down so that it shows upright: the resolve writes every pixel, so there are no
	// bars to clear and no second pass. Any other size is resolved into the one-sample target, the window is cleared
	// to the letterbox colour, and the 2D renderer draws the resolved texture as one full-screen triangle into the
	// letterbox viewport, with the scene's filter. The pending clear goes first in both, so that a frame that drew
	// nothing still shows the background.
	void GL4BackBuffer::drawSceneToWindow()
	{
		const GL4RenderTarget* resolved = resolvedTarget();
		if ((!m_sceneTarget) || (!resolved))
		{
			return;
		}

		applyPendingSceneClear();
		auto& gl = detail::GL();
		if (resolvesIntoWindow())
		{
			// At scale 1 every window pixel is one scene pixel, whatever the filter: the resolve writes them all,
			// turning the picture upright, and leaves neither bars to clear nor a second pass.
			detail::PrepareFullTargetWrite(m_states);
			gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_sceneTarget->framebuffer());
			gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
			gl.BlitFramebuffer(0, 0, m_sceneSize.x, m_sceneSize.y, 0, m_sceneSize.y, m_sceneSize.x, 0,
				GL_COLOR_BUFFER_BIT, GL_NEAREST);
			gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
			m_resolveCurrent = false;
			if (m_renderer2D)
			{
				m_renderer2D->applyCompositionStates(m_sceneFilter);
				m_renderer2D->countSceneComposition();
			}
			return;
		}

		if (SampleCount > 1)
		{
			resolveScene();
		}
		clear(ClearWindow);
		detail::GL4TextureUnits& units = detail::TextureUnits();
		units.bind(0, resolved->texture());

		if (m_renderer2D)
		{
			m_renderer2D->drawFullScreenTriangle(m_sceneFilter);
		}

		units.bind(0, 0);
		detail::GL4TextureUnits::selectScratch();
	}

	void GL4BackBuffer::capture()
	{
		const GL4RenderTarget* resolved = resolvedTarget();
		if (!resolved)
		{
			m_captureImage.clear();
			return;
		}

		if (m_captureImage.size() != m_sceneSize)
		{
			m_captureImage.resize(m_sceneSize);
		}

		if ((SampleCount > 1) && (!m_resolveCurrent))
		{
			resolveScene();
		}
		auto& gl = detail::GL();
		gl.BindFramebuffer(GL_FRAMEBUFFER, resolved->framebuffer());
		gl.ReadPixels(0, 0, m_sceneSize.x, m_sceneSize.y, GL_RGBA, GL_UNSIGNED_BYTE, m_captureImage.data());
		gl.BindFramebuffer(GL_FRAMEBUFFER, 0);

		for (Color& pixel : m_captureImage)
		{
			pixel.a = 255;
		}
	}
}
