// velkor: internal
#pragma once
#include "engine/window/IVelkorWindow.hpp"

namespace vlk
{
	/// Headless window: no window at all, a title and the default window state. Only the title is kept; every
	/// other setter does nothing and the state stays the default one, so that code written for a window runs
	/// unchanged and reads the same state every run.
	class CWindow_Null : public IVelkorWindow
	{
	public:
		void init() override {}

		void update() override {}

		void SetTitle(const String& title) override { m_title = title; }

		[[nodiscard]] const String& GetTitle() const override { return m_title; }

		[[nodiscard]] void* getHandle() const override { return nullptr; }

		[[nodiscard]] WindowState getState() const override { return m_state; }

		void SetStyle(WindowStyle) override {}

		void setPos(const Point&) override {}

		void Maximize() override {}

		void Restore() override {}

		void Minimize() override {}

		bool resizeToVirtualSize(const Point&) override { return true; }

		bool resizeToFrameBuffer(const Point&) override { return true; }

		void SetMinimumFrameBufferSize(const Point&) override {}

		void SetFullscreen(bool, std::size_t) override {}

		void SetToggleFullscreenEnabled(bool) override {}

		[[nodiscard]] bool IsToggleFullscreenEnabled() const override { return false; }

		void show() override {}

		void hide() override {}

		void setTaskbarProgress(double) override {}

	private:
		String m_title{ U"Velkor App" };

		const WindowState m_state{};
	};
}
