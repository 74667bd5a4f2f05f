// The engine-thread half of the window component. Each call becomes a closure on the main-thread call queue, most
// with a settle test (the flag, the size or the shown event the call causes), so that the state read right after a
// call already shows its effect. The closures hold the SDL window by shared pointer, so one that runs late still
// finds it alive. `update` serves the close after a lost X connection and the Alt+Enter toggle, once a frame.
#include "engine/window/CWindow.hpp"
#include <chrono>
#include <thread>
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/UserAction.hpp"
#include "engine/core/component/IVelkorUserAction.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/StartupHandOver.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/input/IVelkorMouse.hpp"
#include "engine/input/IVelkorTextInput.hpp"
#include "engine/render/BackendChoice.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/window/MainThreadQueue.hpp"
#include "engine/window/Monitor.hpp"
#include "engine/window/SDLWindow.hpp"
#include "engine/window/WindowEventTranslator.hpp"
#include "engine/window/WindowIcon.hpp"
#include "engine/window/XErrorGuard.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] detail::MainThreadQueue& Queue()
		{
			return detail::MainThreadQueue::Get();
		}

		/// Settles after one pass of events: for calls whose events carry nothing the state still waits for.
		[[nodiscard]] bool OnePass()
		{
			return true;
		}
	}

	CWindow::CWindow()
		: m_window{ std::make_shared<detail::SDLWindow>() }
	{}

	CWindow::~CWindow()
	{
		if (!m_window->exists())
		{
			return;
		}
		if (detail::IsMainThread() || !Queue().isOpen())
		{
			detail::AttachWindow(nullptr);
			m_window->destroy();
			return;
		}
		detail::DestroyWindowRequest.exchange(1, std::memory_order_acq_rel);
		for (int i = 0; (i < 100) && (detail::DestroyWindowRequest.load(std::memory_order_acquire) != 0); ++i)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
	}

	void CWindow::init()
	{
		m_window->create(detail::WindowNeedsGLAttributes());
		detail::AttachWindow(m_window);
		VELKOR_ENGINE(Mouse)->setTouchAvailable(m_window->touchAvailable());
		VELKOR_ENGINE(TextInput)->init();
	}

	// Alt+Enter into full screen saves the scene's resize mode and sets Keep, so that the scene keeps its size and
	// is letterboxed on the display; Alt+Enter back puts the saved mode back. A full-screen switch the program asks
	// for in between (SetFullscreen, or a resize that leaves full screen) puts it back as well.
	void CWindow::update()
	{
		if (detail::TakeLostConnectionClose())
		{
			VELKOR_ENGINE(UserAction)->report(UserAction::CloseButtonClicked);
		}
		// Taken in every case, so that a press while toggling is off does not linger into a later enabling.
		const bool requested = m_window->toggleFullscreenRequest.exchange(false, std::memory_order_acq_rel);
		if (!requested || !m_toggleFullscreenEnabled.load(std::memory_order_acquire))
		{
			return;
		}
		if (!m_hasSavedResizeMode)
		{
			m_savedResizeMode = Scene::GetResizeMode();
			m_hasSavedResizeMode = true;
		}
		const bool wasFullscreen = m_window->state.fullscreen.load();
		switchFullscreen(!wasFullscreen, System::GetCurrentMonitorIndex(), true);
		if (!wasFullscreen)
		{
			Scene::SetResizeMode(ResizeMode::Keep);
		}
		else if (m_hasSavedResizeMode)
		{
			Scene::SetResizeMode(m_savedResizeMode);
			m_hasSavedResizeMode = false;
		}
	}

	void CWindow::SetTitle(const String& title)
	{
		m_title = title;
		Queue().run([window = m_window, title] { window->setTitle(title); });
	}

	void* CWindow::getHandle() const
	{
		return m_window->handle();
	}

	WindowState CWindow::getState() const
	{
		return m_window->state.snapshot();
	}

	bool CWindow::isFocused() const
	{
		return m_window->state.focused.load(std::memory_order_acquire);
	}

	void CWindow::SetStyle(const WindowStyle style)
	{
		Queue().run([window = m_window, style] { window->setStyle(style); }, &OnePass);
	}

	void CWindow::setPos(const Point& pos)
	{
		Queue().run([window = m_window, pos] { window->setPos(pos); }, &OnePass);
	}

	void CWindow::Maximize()
	{
		if (m_window->state.style.load() == WindowStyle::Fixed)
		{
			WriteEngineLog(LogSeverity::Fail, U"A window with WindowStyle::Fixed cannot be maximized");
			return;
		}
		auto window = m_window;
		Queue().run([window] { window->maximize(); }, [window] { return window->state.maximized.load(); });
	}

	void CWindow::Restore()
	{
		auto window = m_window;
		Queue().run([window] { window->restore(); },
			[window] { return !window->state.minimized.load() && !window->state.maximized.load(); });
	}

	void CWindow::Minimize()
	{
		auto window = m_window;
		Queue().run([window] { window->minimize(); }, [window] { return window->state.minimized.load(); });
	}

	bool CWindow::resizeToVirtualSize(const Point& size)
	{
		const double scale = m_window->dpi.load() / 96.0;
		return resizeToFrameBuffer(Point{ static_cast<int32>(size.x * scale), static_cast<int32>(size.y * scale) });
	}

	bool CWindow::resizeToFrameBuffer(const Point& size)
	{
		if (size == m_window->state.frameBufferSize.load())
		{
			return true;
		}
		if (m_window->state.fullscreen.load())
		{
			switchFullscreen(false, System::GetCurrentMonitorIndex(), false);
		}
		if (m_window->state.maximized.load())
		{
			Restore();
		}
		const Point minimum = m_window->state.minFrameBufferSize.load();
		if ((size.x < minimum.x) || (size.y < minimum.y))
		{
			return false;
		}
		auto window = m_window;
		Queue().run([window, size] { window->resizeClient(size); },
			[window, size] { return (window->state.frameBufferSize.load() == size) && window->shownHandled(); });
		return true;
	}

	void CWindow::SetMinimumFrameBufferSize(const Point& size)
	{
		Queue().run([window = m_window, size] { window->setMinimumSize(size); });
	}

	void CWindow::SetFullscreen(const bool fullscreen, const std::size_t monitorIndex)
	{
		switchFullscreen(fullscreen, monitorIndex, false);
	}

	void CWindow::SetToggleFullscreenEnabled(const bool enabled)
	{
		m_toggleFullscreenEnabled.store(enabled, std::memory_order_release);
	}

	bool CWindow::IsToggleFullscreenEnabled() const
	{
		return m_toggleFullscreenEnabled.load(std::memory_order_acquire);
	}

	void CWindow::show()
	{
		auto window = m_window;
		// The window is made before the image decoders start; the engine shows it once they are up.
		if (!m_iconLoaded)
		{
			m_iconLoaded = true;
			if (Image icon = detail::LoadWindowIcon())
			{
				Queue().run([window, icon = std::move(icon)] { window->setIcon(icon); });
			}
		}
		Queue().run([window] { window->show(); }, [window] { return window->shownHandled(); });
	}

	void CWindow::hide()
	{
		// SDL has the server's unmap before the call returns; one pass takes the hidden event into the state.
		Queue().run([window = m_window] { window->hide(); }, &OnePass);
	}

	void CWindow::switchFullscreen(const bool fullscreen, const std::size_t monitorIndex, const bool skipSceneUpdate)
	{
		if (m_window->state.fullscreen.load() == fullscreen)
		{
			return;
		}
		auto window = m_window;
		auto target = std::make_shared<Point>(0, 0);
		Queue().run(
			[window, target, fullscreen, monitorIndex] {
				*target = window->fullscreenTargetSize(fullscreen, monitorIndex);
				window->switchFullscreen(fullscreen, monitorIndex);
			},
			[window, target] { return window->state.frameBufferSize.load() == *target; });

		if (skipSceneUpdate)
		{
			return;
		}
		if (m_hasSavedResizeMode)
		{
			Scene::SetResizeMode(m_savedResizeMode);
			m_hasSavedResizeMode = false;
		}
		if (Scene::GetResizeMode() != ResizeMode::Keep)
		{
			VELKOR_ENGINE(Renderer)->updateSceneSize();
		}
	}
}
