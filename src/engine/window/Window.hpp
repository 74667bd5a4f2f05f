#pragma once
#include <cstddef>
#include "engine/core/Types.hpp"
#include "engine/core/YesNo.hpp"
#include "engine/text/String.hpp"
#include "engine/window/WindowState.hpp"

namespace vlk
{
	/// Whether a resize centres the window on its monitor afterwards.
	using Centering = YesNo<struct Centering_tag>;

	namespace Window
	{
		/// The initial client size in virtual pixels.
		inline constexpr Point DefaultClientSize{ 800, 600 };

		void SetTitle(const String& title);

		[[nodiscard]] const String& GetTitle();

		/// A snapshot of the window state.
		[[nodiscard]] WindowState GetState();

		void SetStyle(WindowStyle style);

		[[nodiscard]] WindowStyle GetStyle();

		/// Puts the client area's top-left corner at `pos`.
		void SetPos(const Point& pos);

		void SetPos(int32 x, int32 y);

		/// The top-left corner of the window frame.
		[[nodiscard]] Point GetPos();

		/// Shows the window and centres it in the work area of its monitor.
		void Centering();

		void Maximize();

		void Restore();

		void Minimize();

		/// Takes the window off the screen at once, for work that follows the last frame (a program's save at exit);
		/// Centering or a resize shows it again.
		void Hide();

		/// The same as ResizeVirtual.
		bool Resize(Point size, vlk::Centering centering = vlk::Centering::Yes);

		bool Resize(int32 width, int32 height, vlk::Centering centering = vlk::Centering::Yes);

		/// Resizes the client area to a size in virtual pixels, keeps the scene in step with the resize mode and
		/// centres the window when asked. Throws Error outside [1, 8192]; false below the minimum size.
		bool ResizeVirtual(Point size, vlk::Centering centering = vlk::Centering::Yes);

		bool ResizeVirtual(int32 width, int32 height, vlk::Centering centering = vlk::Centering::Yes);

		/// As ResizeVirtual, for a size in pixels.
		bool ResizeActual(Point size, vlk::Centering centering = vlk::Centering::Yes);

		bool ResizeActual(int32 width, int32 height, vlk::Centering centering = vlk::Centering::Yes);

		void SetMinimumFrameBufferSize(const Point& size);

		/// Enters full screen on a monitor (the current one by default) or leaves it.
		void SetFullscreen(bool fullscreen, std::size_t monitorIndex);

		void SetFullscreen(bool fullscreen);

		void SetToggleFullscreenEnabled(bool enabled);

		[[nodiscard]] bool IsToggleFullscreenEnabled();
	}
}
