/*
 * Implements the window functions as thin forwards to the engine's window component, fetched on
 * each call. The resize overloads all end in ResizeVirtual or ResizeActual, which check the range,
 * ask the component to resize and, only when it accepts, let FinishResize adapt the scene and
 * centre the window.
 */
#include "engine/window/Window.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/window/IVelkorWindow.hpp"
#include "engine/window/Monitor.hpp"

namespace vlk
{
	namespace
	{
		[[nodiscard]] IVelkorWindow& EngineWindow()
		{
			return *VELKOR_ENGINE(Window);
		}

		[[nodiscard]] bool InRange(const Point size) noexcept
		{
			// Both ends are allowed and each axis must pass: 1 and 8192 are accepted, while 800 ×
			// 0 or 8193 × 600 is not.
			return (1 <= size.x) && (size.x <= 8192) && (1 <= size.y) && (size.y <= 8192);
		}

		/// The scene follows the resize by its mode, then the window is centred when asked.
		bool FinishResize(const Point requested, const vlk::Centering centering)
		{
			switch (Scene::GetResizeMode())
			{
			case ResizeMode::Actual:
				// The state is read after the resize call, so the scene takes the frame buffer
				// size the component reports, not the requested one.
				Scene::Resize(EngineWindow().getState().frameBufferSize);
				break;
			case ResizeMode::Virtual:
				Scene::Resize(requested);
				break;
			case ResizeMode::Keep:
				break;
			}
			if (centering)
			{
				// Qualified, because plain Centering names the yes/no type in this scope.
				Window::Centering();
			}
			return true;
		}
	}

	namespace Window
	{
		void SetTitle(const String& title)
		{
			EngineWindow().SetTitle(title);
		}

		const String& GetTitle()
		{
			return EngineWindow().GetTitle();
		}

		WindowState GetState()
		{
			return EngineWindow().getState();
		}

		void SetStyle(const WindowStyle style)
		{
			EngineWindow().SetStyle(style);
		}

		WindowStyle GetStyle()
		{
			return GetState().style;
		}

		void SetPos(const Point& pos)
		{
			EngineWindow().setPos(pos);
		}

		void SetPos(const int32 x, const int32 y)
		{
			SetPos(Point{ x, y });
		}

		Point GetPos()
		{
			// Each call takes a new snapshot; a caller that needs position and style from the same
			// moment should read both from one GetState.
			return GetState().bounds.pos;
		}

		void Centering()
		{
			IVelkorWindow& window = EngineWindow();
			window.show();
			try
			{
				const Rect work = System::GetCurrentMonitor().workArea;
				const Rect bounds = window.getState().bounds;
				// A work area of 1920 × 1040 at (0, 40) and bounds of 800 × 640 give (560, 240).
				// Bounds taller than the work area make the offset negative, so the result lies
				// above the area's top.
				window.setPos(Point{ (work.w - bounds.w) / 2 + work.x, (work.h - bounds.h) / 2 + work.y });
			}
			catch (const Error&)
			{
				// No monitor: the window stays where it is.
			}
		}

		void Maximize()
		{
			EngineWindow().Maximize();
		}

		void Restore()
		{
			EngineWindow().Restore();
		}

		void Minimize()
		{
			EngineWindow().Minimize();
		}

		void Hide()
		{
			EngineWindow().hide();
		}

		bool Resize(const Point size, const vlk::Centering centering)
		{
			return ResizeVirtual(size, centering);
		}

		bool Resize(const int32 width, const int32 height, const vlk::Centering centering)
		{
			return ResizeVirtual(Point{ width, height }, centering);
		}

		bool ResizeVirtual(const Point size, const vlk::Centering centering)
		{
			if (!InRange(size))
			{
				throw Error{ U"Window::ResizeVirtual(): width and height must be in the range [1, 8192]" };
			}
			if (!EngineWindow().resizeToVirtualSize(size))
			{
				// A refused resize leaves before FinishResize, so the scene keeps its size and the
				// window is not centred.
				return false;
			}
			return FinishResize(size, centering);
		}

		bool ResizeVirtual(const int32 width, const int32 height, const vlk::Centering centering)
		{
			return ResizeVirtual(Point{ width, height }, centering);
		}

		bool ResizeActual(const Point size, const vlk::Centering centering)
		{
			if (!InRange(size))
			{
				throw Error{ U"Window::ResizeActual(): width and height must be in the range [1, 8192]" };
			}
			if (!EngineWindow().resizeToFrameBuffer(size))
			{
				return false;
			}
			return FinishResize(size, centering);
		}

		bool ResizeActual(const int32 width, const int32 height, const vlk::Centering centering)
		{
			return ResizeActual(Point{ width, height }, centering);
		}

		void SetMinimumFrameBufferSize(const Point& size)
		{
			EngineWindow().SetMinimumFrameBufferSize(size);
		}

		void SetFullscreen(const bool fullscreen, const std::size_t monitorIndex)
		{
			EngineWindow().SetFullscreen(fullscreen, monitorIndex);
		}

		void SetFullscreen(const bool fullscreen)
		{
			// The current monitor is looked up at the time of the call, even when leaving full
			// screen.
			SetFullscreen(fullscreen, System::GetCurrentMonitorIndex());
		}

		void SetToggleFullscreenEnabled(const bool enabled)
		{
			EngineWindow().SetToggleFullscreenEnabled(enabled);
		}

		bool IsToggleFullscreenEnabled()
		{
			return EngineWindow().IsToggleFullscreenEnabled();
		}
	}
}
