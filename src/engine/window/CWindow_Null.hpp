// velkor: internal
#pragma once
#include "engine/window/IVelkorWindow.hpp"

namespace vlk
{
	/// Headless window: no window at all, only its state (title, style, position, size, flags) as a window keeps
	/// it, so that code reads back what it set; one virtual pixel is one pixel.
	class CWindow_Null : public IVelkorWindow
	{
	public:
		void init() override {}

		void update() override {}

		void SetTitle(const String& title) override { m_title = title; }

		[[nodiscard]] const String& GetTitle() const override { return m_title; }

		[[nodiscard]] void* getHandle() const override { return nullptr; }

		[[nodiscard]] WindowState getState() const override { return m_state; }

		void SetStyle(const WindowStyle style) override { m_state.style = style; }

		void setPos(const Point& pos) override { m_state.bounds.pos = pos; }

		void Maximize() override
		{
			m_state.maximized = true;
			m_state.minimized = false;
		}

		void Restore() override
		{
			m_state.maximized = false;
			m_state.minimized = false;
		}

		void Minimize() override { m_state.minimized = true; }

		bool resizeToVirtualSize(const Point& size) override { return resize(size); }

		bool resizeToFrameBuffer(const Point& size) override { return resize(size); }

		void SetMinimumFrameBufferSize(const Point& size) override { m_state.minFrameBufferSize = size; }

		void SetFullscreen(const bool fullscreen, std::size_t) override { m_state.fullscreen = fullscreen; }

		void SetToggleFullscreenEnabled(const bool enabled) override { m_toggleFullscreenEnabled = enabled; }

		[[nodiscard]] bool IsToggleFullscreenEnabled() const override { return m_toggleFullscreenEnabled; }

		void show() override {}

		void hide() override {}

		void setTaskbarProgress(double) override {}

	private:
		String m_title{ U"Velkor App" };

		WindowState m_state = [] {
			WindowState state;
			state.bounds.size = state.frameBufferSize;
			return state;
		}();

		bool m_toggleFullscreenEnabled = true;

		bool resize(const Point& size)
		{
			if ((size.x < m_state.minFrameBufferSize.x) || (size.y < m_state.minFrameBufferSize.y))
			{
				return false;
			}
			m_state.virtualSize = size;
			m_state.frameBufferSize = size;
			m_state.bounds.size = size;
			return true;
		}
	};
}
