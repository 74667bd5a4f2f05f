// velkor: internal
#pragma once
#include <cstddef>
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/text/String.hpp"
#include "engine/window/WindowState.hpp"

namespace vlk
{
	/// Window component (engine slot 39). `init` and the window's event handling run on the main thread; every
	/// other operation is called on the engine thread.
	class IVelkorWindow : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Window;

		/// Creates the window, hidden; main thread.
		virtual void init() = 0;

		/// Applies a pending Alt+Enter full-screen toggle; once per frame.
		virtual void update() = 0;

		virtual void SetTitle(const String& title) = 0;

		[[nodiscard]] virtual const String& GetTitle() const = 0;

		/// The native window: the SDL_Window*, or null without a window.
		[[nodiscard]] virtual void* getHandle() const = 0;

		/// A field-by-field snapshot of the window state.
		[[nodiscard]] virtual WindowState getState() const = 0;

		/// getState().focused, without copying the rest (the keyboard asks it every frame).
		[[nodiscard]] virtual bool isFocused() const
		{
			return getState().focused;
		}

		virtual void SetStyle(WindowStyle style) = 0;

		/// Puts the client area's top-left corner at `pos`.
		virtual void setPos(const Point& pos) = 0;

		virtual void Maximize() = 0;

		virtual void Restore() = 0;

		virtual void Minimize() = 0;

		/// Resizes the client area to a size in virtual pixels; false below the minimum size.
		virtual bool resizeToVirtualSize(const Point& size) = 0;

		/// Resizes the client area to a size in pixels; false below the minimum size.
		virtual bool resizeToFrameBuffer(const Point& size) = 0;

		virtual void SetMinimumFrameBufferSize(const Point& size) = 0;

		/// Enters full screen on a monitor (beyond the list: the monitor that holds the window) or leaves it.
		virtual void SetFullscreen(bool fullscreen, std::size_t monitorIndex) = 0;

		virtual void SetToggleFullscreenEnabled(bool enabled) = 0;

		[[nodiscard]] virtual bool IsToggleFullscreenEnabled() const = 0;

		/// Shows and activates the window; called by the first System::Update.
		virtual void show() = 0;

		/// Takes the window off the screen; it keeps its size, position and state until it is shown again.
		virtual void hide() = 0;

		virtual void setTaskbarProgress(double progress) = 0;
	};
}
