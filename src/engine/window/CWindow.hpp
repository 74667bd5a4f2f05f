// velkor: internal
#pragma once
#include <atomic>
#include <memory>
#include "engine/render/ResizeMode.hpp"
#include "engine/window/IVelkorWindow.hpp"

namespace vlk
{
	namespace detail
	{
		class SDLWindow;
	}

	/// The window on SDL2. The window lives on the main thread; the engine thread's calls go through the call
	/// queue and return once the main thread has handled the window events they cause.
	class CWindow : public IVelkorWindow
	{
	public:
		CWindow();

		/// Asks the main thread to destroy the window and waits for it (100 polls, 2 ms apart).
		~CWindow() override;

		void init() override;

		void update() override;

		void SetTitle(const String& title) override;

		[[nodiscard]] const String& GetTitle() const override { return m_title; }

		[[nodiscard]] void* getHandle() const override;

		[[nodiscard]] WindowState getState() const override;

		[[nodiscard]] bool isFocused() const override;

		void SetStyle(WindowStyle style) override;

		void setPos(const Point& pos) override;

		void Maximize() override;

		void Restore() override;

		void Minimize() override;

		bool resizeToVirtualSize(const Point& size) override;

		bool resizeToFrameBuffer(const Point& size) override;

		void SetMinimumFrameBufferSize(const Point& size) override;

		void SetFullscreen(bool fullscreen, std::size_t monitorIndex) override;

		void SetToggleFullscreenEnabled(bool enabled) override;

		[[nodiscard]] bool IsToggleFullscreenEnabled() const override;

		void show() override;

		void hide() override;

		/// No taskbar object exists on this platform: nothing to show.
		void setTaskbarProgress(double) override {}

	private:
		std::shared_ptr<detail::SDLWindow> m_window;

		String m_title{ U"Velkor App" };

		/// The resize mode saved by the Alt+Enter toggle (engine thread only).
		ResizeMode m_savedResizeMode = ResizeMode::Actual;

		bool m_hasSavedResizeMode = false;

		/// The embedded icon is looked for once, on the first show (engine thread only).
		bool m_iconLoaded = false;

		std::atomic<bool> m_toggleFullscreenEnabled{ true };

		void switchFullscreen(bool fullscreen, std::size_t monitorIndex, bool skipSceneUpdate);
	};
}
